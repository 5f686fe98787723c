/*
 * Keeps one shared state record behind the static Input calls and turns it into axis values,
 * button presses and per-frame event lists. Setters write to it as events come in.
 * InputSystem::input then publishes the arrived events, samples the source and moves the smoothed
 * key axes, so readers see one fixed set until it runs again. Axis reads choose among the stored
 * sticks at the moment of the call. The back key follows its own path through the physics step
 * hooks.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"

namespace gs {

namespace {
struct State {
    glm::vec2 stick[2]{{0, 0}, {0, 0}};
    glm::vec2 sourceStick[2]{{0, 0}, {0, 0}};
    // Stored after the dead zone has been applied, so an exact zero means the stick is at rest.
    glm::vec2 controller[2]{{0, 0}, {0, 0}};
    bool sourceActive = false;
    InputSource* source = nullptr;
    bool keys[4]{};
    glm::vec2 keySmoothed{0, 0};
    glm::vec2 mouse{0, 0};
    glm::vec2 mouseAimPoint{0, 0};  // where the mouse last was off every button
    bool mouseAims = false;
    bool aimOriginSet = false;
    glm::vec2 aimOrigin{0, 0};
    uint32_t fingerMask = 0;     // bit i: finger id i is down
    uint32_t buttonFingers = 0;  // the fingers of fingerMask that went down on a button
    bool backQueued = false;     // pressed, not yet seen by a physics step
    bool backInStep = false;     // seen by the readers of the step that is running
    // Separate from backQueued, so a physics step and a reader outside steps can each see the same
    // press.
    bool backFrameUnread = false;
    // Lists come in pairs: pushes fill the arriving one, readers see the frame one, and input()
    // moves between them.
    std::vector<PointerEvent> arriving;
    std::vector<PointerEvent> frame;
    std::string textArriving, textFrame;
    std::vector<EditKey> editArriving, editFrame;
    bool slotArriving[kItemSlots]{}, slotFrame[kItemSlots]{};
};
State& st() {
    static State s;
    return s;
}

// Held outside State because reset() replaces the whole State.
struct Shield {
    const void* owner = nullptr;
    AimShield onButton;
};
Shield& shield() {
    static Shield s;
    return s;
}
bool onButton(glm::vec2 screenPos) {
    return shield().onButton && shield().onButton(screenPos);
}

// Fingers down that may aim: those that landed on a button do not.
uint32_t aimingFingers() {
    // With fingers 1 and 2 down the mask is 0b110; if 2 landed on a button (0b100), 0b010 is left.
    return st().fingerMask & ~st().buttonFingers;
}

// Opposite keys held together cancel to 0. A diagonal gives (1, 1), which is not shortened to unit
// length.
glm::vec2 keyTarget() {
    const State& s = st();
    auto held = [&](MoveKey k) { return s.keys[static_cast<int>(k)] ? 1.0f : 0.0f; };
    return {held(MoveKey::Right) - held(MoveKey::Left), held(MoveKey::Up) - held(MoveKey::Down)};
}

// Moves by at most maxStep and never overshoots. From 0.5 toward -1 with step 0.05, the value
// drops to 0 and returns -0.05; from 0.02 toward 0 it returns 0.
float smoothToward(float value, float target, float maxStep) {
    if (target != 0 && value * target < 0) value = 0;  // reversing starts from rest
    if (value < target) return std::min(target, value + maxStep);
    return std::max(target, value - maxStep);
}

glm::vec2 mouseAim() {
    const State& s = st();
    const glm::vec2 origin = s.aimOriginSet ? s.aimOrigin : glm::vec2(Screen::width, Screen::height) * 0.5f;
    const glm::vec2 d = s.mouseAimPoint - origin;
    const float len = glm::length(d);
    // A direction only, of length 1 at any distance. The length check avoids dividing by zero when
    // the mouse sits on the origin.
    return len > 1e-3f ? d / len : glm::vec2(0, 0);
}

glm::vec2 stickValue(VirtualStick which, bool raw) {
    const State& s = st();
    const int i = static_cast<int>(which);
    // An active source wins even when its stick is centred, so nothing below mixes with it.
    if (s.sourceActive) return s.sourceStick[i];
    if (s.stick[i] != glm::vec2(0, 0)) return s.stick[i];
    if (s.controller[i] != glm::vec2(0, 0)) return s.controller[i];
    if (which == VirtualStick::Move) return raw ? keyTarget() : s.keySmoothed;
    return s.mouseAims && aimingFingers() == 0 ? mouseAim() : glm::vec2(0, 0);
}

float axisOf(std::string_view axis, bool raw) {
    if (axis == "Horizontal") return stickValue(VirtualStick::Move, raw).x;
    if (axis == "Vertical") return stickValue(VirtualStick::Move, raw).y;
    if (axis == "Mouse X") return stickValue(VirtualStick::Aim, raw).x;
    if (axis == "Mouse Y") return stickValue(VirtualStick::Aim, raw).y;
    logError(cat("Input axis ", std::string(axis), " is not set up"));
    return 0;
}
}  // namespace

float Input::getAxis(std::string_view axis) {
    return axisOf(axis, false);
}
float Input::getAxisRaw(std::string_view axis) {
    return axisOf(axis, true);
}

void Input::setStick(VirtualStick stick, glm::vec2 value) {
    st().stick[static_cast<int>(stick)] = glm::clamp(value, glm::vec2(-1), glm::vec2(1));
}

void Input::pressBack() {
    st().backQueued = true;
    st().backFrameUnread = true;
}

// Inside a step this only looks, so several readers agree; outside one, the first read uses the
// press up.
bool Input::backPressed() {
    State& s = st();
    const World* w = World::current();
    if (w && w->time().inPhysicsStep) return s.backInStep;
    return std::exchange(s.backFrameUnread, false);
}

void Input::pushPointer(const PointerEvent& e) {
    State& s = st();
    s.arriving.push_back(e);
    // The mouse (id 0) is queued but sets no bit, and the upper limit keeps the shift within 32
    // bits.
    if (e.pointerId < 1 || e.pointerId > 31) return;
    const uint32_t bit = 1u << e.pointerId;
    if (e.phase == PointerPhase::Down) {
        s.fingerMask |= bit;
        // Decided once, at touch-down: a finger that later slides off the button still does not
        // aim.
        if (onButton(e.position))
            s.buttonFingers |= bit;
        else
            s.mouseAims = false;  // a touch takes the aim from the mouse until the mouse moves again
    } else if (e.phase == PointerPhase::Up) {
        s.fingerMask &= ~bit;
        s.buttonFingers &= ~bit;
    }
}
const std::vector<PointerEvent>& Input::pointerEvents() {
    return st().frame;
}

int Input::fingersDown() {
    return std::popcount(st().fingerMask);
}

void Input::setSource(InputSource* source) {
    // Only the pointer is kept, so the source must stay alive until it is replaced or reset()
    // runs.
    st().source = source;
}
InputSource* Input::source() {
    return st().source;
}

void Input::setMoveKey(MoveKey key, bool down) {
    st().keys[static_cast<int>(key)] = down;
}

void Input::releaseKeys() {
    for (bool& k : st().keys) k = false;
}

void Input::setControllerStick(VirtualStick stick, glm::vec2 value) {
    value = glm::clamp(value, glm::vec2(-1), glm::vec2(1));
    const float len = glm::length(value);
    glm::vec2 out{0, 0};
    // Length 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5 in the same direction. A corner push of (1, 1) is
    // capped at length 1. Passing this test also means len is not zero.
    if (len > kControllerDeadZone)
        out = value / len * std::min(1.0f, (len - kControllerDeadZone) / (1 - kControllerDeadZone));
    State& s = st();
    s.controller[static_cast<int>(stick)] = out;
    if (stick == VirtualStick::Aim && out != glm::vec2(0, 0)) s.mouseAims = false;
}

void Input::setMousePosition(glm::vec2 screenPos) {
    State& s = st();
    s.mouse = screenPos;
    // The position is already stored, so mousePosition() stays current over buttons while the aim
    // point does not move.
    if (onButton(screenPos)) return;
    s.mouseAimPoint = screenPos;
    if (aimingFingers() == 0) s.mouseAims = true;
}

glm::vec2 Input::mousePosition() {
    return st().mouse;
}

void Input::setAimOrigin(glm::vec2 screenPos) {
    st().aimOrigin = screenPos;
    st().aimOriginSet = true;
}

void Input::setAimShield(const void* owner, AimShield onButton) {
    shield() = {owner, std::move(onButton)};
}

void Input::clearAimShield(const void* owner) {
    if (shield().owner == owner) shield() = {};
}

void Input::pressItemSlot(int slot) {
    if (slot >= 0 && slot < kItemSlots) st().slotArriving[slot] = true;
}

bool Input::itemSlotPressed(int slot) {
    return slot >= 0 && slot < kItemSlots && st().slotFrame[slot];
}

void Input::reset() {
    // This also drops the installed source, the aim origin and events not yet published.
    st() = State();
}

void Input::pushText(const std::string& utf8) {
    st().textArriving += utf8;
}
void Input::pushEditKey(EditKey key) {
    st().editArriving.push_back(key);
}
const std::string& Input::typedText() {
    return st().textFrame;
}
const std::vector<EditKey>& Input::editKeys() {
    return st().editFrame;
}

void InputSystem::input(World& world) {
    State& s = st();
    // Swapping hands over the new events and reuses both buffers; the clear then discards the
    // previous frame's events. References from pointerEvents() stay bound to this list, but its
    // contents change here.
    s.frame.swap(s.arriving);
    s.arriving.clear();
    s.textFrame.swap(s.textArriving);
    s.textArriving.clear();
    s.editFrame.swap(s.editArriving);
    s.editArriving.clear();
    for (int k = 0; k < kItemSlots; ++k) s.slotFrame[k] = std::exchange(s.slotArriving[k], false);
    // When sample returns false, whatever it wrote to sourceStick is ignored, since stickValue
    // checks sourceActive first.
    s.sourceActive = s.source && s.source->sample(s.sourceStick[0], s.sourceStick[1]);
    // Unscaled, so menus shown at time scale 0 still answer the keys.
    const float step = kKeyAxisRate * float(world.time().unscaledDelta) / 1e6f;
    const glm::vec2 target = keyTarget();
    // A delta of 16667 gives a step of about 0.05, so a held key reaches full value in about 20
    // frames.
    s.keySmoothed = {smoothToward(s.keySmoothed.x, target.x, step),
                     smoothToward(s.keySmoothed.y, target.y, step)};
}

void InputSystem::physicsStepBegin(World&) {
    State& s = st();
    // Taking the press out of the queue gives it to one step only; when several steps run in a
    // frame, the later ones do not see it again.
    s.backInStep = std::exchange(s.backQueued, false);
}

void InputSystem::physicsStep(World&) {
    // The step's physics-step callbacks have run: a press they saw is spent; one that came since waits.
    State& s = st();
    s.backInStep = false;
}

void InputSystem::endFrame(World&) {}

}  // namespace gs
