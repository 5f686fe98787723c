#pragma once
// SDL events handed to the input layer as the window loop hands them, for game tests that play through the
// keyboard, the mouse, fingers and controllers. Gameplay code and its tests cannot include SDL themselves.

namespace gs::test::sdl {

// A key of the number row (0 to 9), by position.
void numberKey(int digit, bool down, bool repeat = false);
// The mouse in window pixels (origin top left, y down, as SDL has them).
void mouseMotion(int x, int y);
void mouseButton(bool down, int x, int y);
// A finger at normalised window coordinates (origin top left).
void finger(bool down, long long id, float x, float y);

enum class PadButton { A, X, Y };
void controllerButton(PadButton button, bool down);

}  // namespace gs::test::sdl
