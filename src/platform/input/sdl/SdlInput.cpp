#include "platform/input/sdl/SdlInput.h"

#include <SDL.h>

#include <array>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/services/Vibration.h"

namespace gs {

namespace {

constexpr int kMaxFingers = 10;
constexpr int kMaxControllers = 4;

struct SdlState {
    // Slot i holds the SDL finger that has pointer id i + 1, so ids stay small and stable while held.
    std::array<SDL_FingerID, kMaxFingers> finger{};
    std::array<bool, kMaxFingers> fingerHeld{};
    bool mouseHeld = false;
    std::array<SDL_GameController*, kMaxControllers> controllers{};
    float axis[4]{};  // left x, left y, right x, right y, as SDL reports them (y down)
};
SdlState& sdl() {
    static SdlState s;
    return s;
}

glm::vec2 fingerPosition(const SDL_TouchFingerEvent& f) {
    return {f.x * float(Screen::width), (1.0f - f.y) * float(Screen::height)};
}

glm::vec2 mousePosition(int x, int y) {
    return {float(x), float(Screen::height - y)};
}

int fingerSlot(SDL_FingerID id) {
    SdlState& s = sdl();
    for (int i = 0; i < kMaxFingers; ++i)
        if (s.fingerHeld[size_t(i)] && s.finger[size_t(i)] == id) return i;
    return -1;
}

void onFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse: the mouse itself is pointer 0
    SdlState& s = sdl();
    int slot = fingerSlot(f.fingerId);
    if (type == SDL_FINGERDOWN) {
        if (slot < 0)
            for (int i = 0; i < kMaxFingers && slot < 0; ++i)
                if (!s.fingerHeld[size_t(i)]) slot = i;
        if (slot < 0) return;  // more fingers than the game follows
        s.fingerHeld[size_t(slot)] = true;
        s.finger[size_t(slot)] = f.fingerId;
        Input::pushPointer({slot + 1, PointerPhase::Down, fingerPosition(f)});
        return;
    }
    if (slot < 0) return;  // a finger we never saw go down
    if (type == SDL_FINGERMOTION) {
        Input::pushPointer({slot + 1, PointerPhase::Drag, fingerPosition(f)});
    } else {
        Input::pushPointer({slot + 1, PointerPhase::Up, fingerPosition(f)});
        s.fingerHeld[size_t(slot)] = false;
    }
}

void onKey(const SDL_KeyboardEvent& k, bool down) {
    switch (k.keysym.scancode) {  // by position, so WASD sits under the same fingers on any layout
        case SDL_SCANCODE_A:
        case SDL_SCANCODE_LEFT:
            Input::setMoveKey(MoveKey::Left, down);
            break;
        case SDL_SCANCODE_D:
        case SDL_SCANCODE_RIGHT:
            Input::setMoveKey(MoveKey::Right, down);
            break;
        case SDL_SCANCODE_W:
        case SDL_SCANCODE_UP:
            Input::setMoveKey(MoveKey::Up, down);
            break;
        case SDL_SCANCODE_S:
        case SDL_SCANCODE_DOWN:
            Input::setMoveKey(MoveKey::Down, down);
            break;
        default:
            break;
    }
    if (!down || k.repeat) return;
    if (k.keysym.sym == SDLK_ESCAPE || k.keysym.sym == SDLK_AC_BACK) Input::pressBack();
    // The number row by position too, so the item keys are 1, 2 and 3 under any layout.
    if (k.keysym.scancode >= SDL_SCANCODE_1 && k.keysym.scancode <= SDL_SCANCODE_3)
        Input::pressItemSlot(k.keysym.scancode - SDL_SCANCODE_1);
}

// The face buttons left, top and bottom press the item slots in the display's order; B is the back button.
int itemSlotOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_X:
            return 0;
        case SDL_CONTROLLER_BUTTON_Y:
            return 1;
        case SDL_CONTROLLER_BUTTON_A:
            return 2;
        default:
            return -1;
    }
}

float axisUnit(Sint16 v) {
    return v < 0 ? float(v) / 32768.0f : float(v) / 32767.0f;
}

void onControllerAxis(const SDL_ControllerAxisEvent& a) {
    SdlState& s = sdl();
    if (a.axis > SDL_CONTROLLER_AXIS_RIGHTY) return;  // the triggers do nothing in this game
    s.axis[a.axis] = axisUnit(a.value);
    // SDL's sticks read y down; the game's read y up.
    if (a.axis <= SDL_CONTROLLER_AXIS_LEFTY)
        Input::setControllerStick(VirtualStick::Move, {s.axis[0], -s.axis[1]});
    else
        Input::setControllerStick(VirtualStick::Aim, {s.axis[2], -s.axis[3]});
}

// A buzz about as long as a phone's own short one.
constexpr Uint32 kRumbleMs = 400;

// The open controllers' rumble, standing in for the device's vibration while any is open.
class ControllerRumble : public Vibration {
  public:
    void vibrate() override {
        for (SDL_GameController* c : sdl().controllers)
            if (c) SDL_GameControllerRumble(c, 0xFFFF, 0xFFFF, kRumbleMs);
    }
};
ControllerRumble& rumble() {
    static ControllerRumble r;
    return r;
}

// Takes the place of the offline stand-in only: a vibration service the game installed stays.
void updateRumble() {
    bool open = false;
    for (SDL_GameController* c : sdl().controllers) open = open || c != nullptr;
    if (open && &vibration() == &offlineVibration()) setVibration(&rumble());
    if (!open && &vibration() == &rumble()) setVibration(nullptr);
}

void openController(int deviceIndex) {
    SdlState& s = sdl();
    for (SDL_GameController*& c : s.controllers)
        if (!c) {
            c = SDL_GameControllerOpen(deviceIndex);
            if (c) log(cat("Input: game controller ", SDL_GameControllerName(c)));
            updateRumble();
            return;
        }
}

void closeController(SDL_JoystickID instance) {
    SdlState& s = sdl();
    for (SDL_GameController*& c : s.controllers)
        if (c && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance) {
            SDL_GameControllerClose(c);
            c = nullptr;
        }
    updateRumble();
    // A stick held when the controller went away must not stay held.
    for (float& v : s.axis) v = 0;
    Input::setControllerStick(VirtualStick::Move, {0, 0});
    Input::setControllerStick(VirtualStick::Aim, {0, 0});
}

}  // namespace

void configureSdlInputHints() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // On a phone the back key must reach the game (as SDLK_AC_BACK) rather than close it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void handleSdlInputEvent(const SDL_Event& event) {
    SdlState& s = sdl();
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            onKey(event.key, event.type == SDL_KEYDOWN);
            if (event.type == SDL_KEYDOWN) {
                const SDL_Keycode k = event.key.keysym.sym;
                if (k == SDLK_BACKSPACE) Input::pushEditKey(EditKey::Backspace);
                if (k == SDLK_RETURN || k == SDLK_KP_ENTER) Input::pushEditKey(EditKey::Enter);
            }
            break;
        case SDL_TEXTINPUT:
            Input::pushText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Synthetic mouse events made from touches: the fingers already came as fingers.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == s.mouseHeld) break;  // an up without its down (pressed outside the window)
            s.mouseHeld = down;
            const glm::vec2 p = mousePosition(event.button.x, event.button.y);
            Input::setMousePosition(p);
            Input::pushPointer({0, down ? PointerPhase::Down : PointerPhase::Up, p});
            break;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            const glm::vec2 p = mousePosition(event.motion.x, event.motion.y);
            Input::setMousePosition(p);
            if (s.mouseHeld) Input::pushPointer({0, PointerPhase::Drag, p});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            onFinger(event.tfinger, event.type);
            break;
        case SDL_CONTROLLERAXISMOTION:
            onControllerAxis(event.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ||
                event.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                Input::pressBack();
            if (const int slot = itemSlotOfButton(event.cbutton.button); slot >= 0)
                Input::pressItemSlot(slot);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            openController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            closeController(event.cdevice.which);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Releases that happen while another window has the focus never reach us.
                Input::releaseKeys();
                if (s.mouseHeld) {
                    s.mouseHeld = false;
                    Input::pushPointer({0, PointerPhase::Up, Input::mousePosition()});
                }
            }
            break;
        default:
            break;
    }
}

void closeSdlControllers() {
    for (SDL_GameController*& c : sdl().controllers)
        if (c) {
            SDL_GameControllerClose(c);
            c = nullptr;
        }
    updateRumble();
}

void resetSdlInput() {
    SdlState& s = sdl();
    s.fingerHeld = {};
    s.mouseHeld = false;
    for (float& v : s.axis) v = 0;
}

}  // namespace gs
