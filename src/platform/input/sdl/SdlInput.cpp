#include "platform/input/sdl/SdlInput.h"

#include <SDL.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"

namespace gs {

void handleSdlInputEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
                Input::pressBack();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            Input::pushPointer({0, event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                {float(event.button.x), float(Screen::height - event.button.y)}});
            break;
        default: break;
    }
}

}  // namespace gs
