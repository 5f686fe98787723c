#pragma once
// Turns the window's SDL events into the game's input: keys, mouse, fingers, game controllers.

union SDL_Event;

namespace gs {

// Switches off SDL's touch-to-mouse and mouse-to-touch events, so a finger is never counted twice. The
// window code calls it before SDL_Init.
void configureSdlInputHints();

// Called by the window runner for every event it pumps (and by tests with SDL_PushEvent'd events). Game
// controllers open as SDL announces them (at start-up too), so SDL_INIT_GAMECONTROLLER is all it takes.
// While one is open, its rumble is the vibration service (platform/services/Vibration.h), unless the game
// installed one of its own.
void handleSdlInputEvent(const SDL_Event& event);

// Closes the controllers opened so far; the window code calls it before SDL_Quit.
void closeSdlControllers();

// Forgets which SDL fingers hold which pointer ids and what the mouse and controller axes held (tests, and
// a new scene, next to Input::reset).
void resetSdlInput();

}  // namespace gs
