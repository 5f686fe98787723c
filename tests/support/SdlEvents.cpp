/*
 * Each function fills a zeroed SDL event and hands it straight to handleSdlInputEvent, bypassing
 * SDL's queue, so the handler has run by the time the call returns. Nothing is remembered between
 * calls: a press lasts until the caller sends the matching release.
 */
#include "support/SdlEvents.h"

#include <SDL.h>

#include "platform/input/sdl/SdlInput.h"

namespace gs::test::sdl {

void numberKey(int digit, bool down, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    // SDL's scancodes run 1 to 9 and then 0, so 0 needs its own case: digit 3 gives SDL_SCANCODE_1
    // + 2. Keycodes follow ASCII, where 0 comes first, so the next line needs none.
    e.key.keysym.scancode = digit == 0 ? SDL_SCANCODE_0 : SDL_Scancode(SDL_SCANCODE_1 + digit - 1);
    e.key.keysym.sym = SDLK_0 + digit;
    handleSdlInputEvent(e);
}

void mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    handleSdlInputEvent(e);
}

void mouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    handleSdlInputEvent(e);
}

// All fingers share one touch device, so `id` alone tells them apart; use the same one for down
// and up.
void finger(bool down, long long id, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    handleSdlInputEvent(e);
}

void controllerButton(PadButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    // In the order of PadButton.
    constexpr SDL_GameControllerButton kButtons[] = {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X,
                                                     SDL_CONTROLLER_BUTTON_Y};
    // The table is needed because SDL numbers B between A and X: PadButton::X is 1, which cast
    // directly would press B.
    e.cbutton.button = Uint8(kButtons[static_cast<int>(button)]);
    handleSdlInputEvent(e);
}

}  // namespace gs::test::sdl
