#pragma once
// Turns the window's SDL events into the game's input: keys, mouse, fingers, game controllers.

union SDL_Event;

namespace gs {

// Called by the window runner for every event it pumps (and by tests with SDL_PushEvent'd events).
void handleSdlInputEvent(const SDL_Event& event);

}  // namespace gs
