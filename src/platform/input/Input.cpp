#include "platform/input/Input.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace gs {

namespace {
struct State {
    glm::vec2 stick[2]{{0, 0}, {0, 0}};
    glm::vec2 sourceStick[2]{{0, 0}, {0, 0}};
    bool sourceActive = false;
    InputSource* source = nullptr;
    bool backQueued = false;    // pressed, not yet seen by a physics step
    bool backInStep = false;    // seen by the readers of the step that is running
    bool backFrameUnread = false;
    std::vector<PointerEvent> arriving;
    std::vector<PointerEvent> frame;
};
State& st() {
    static State s;
    return s;
}

glm::vec2 stickValue(VirtualStick s) {
    const State& x = st();
    const int i = static_cast<int>(s);
    return x.sourceActive ? x.sourceStick[i] : x.stick[i];
}

float axisOf(std::string_view axis) {
    if (axis == "Horizontal") return stickValue(VirtualStick::Move).x;
    if (axis == "Vertical") return stickValue(VirtualStick::Move).y;
    if (axis == "Mouse X") return stickValue(VirtualStick::Aim).x;
    if (axis == "Mouse Y") return stickValue(VirtualStick::Aim).y;
    logError(cat("Input axis ", std::string(axis), " is not set up"));
    return 0;
}
}  // namespace

float Input::getAxis(std::string_view axis) { return axisOf(axis); }
float Input::getAxisRaw(std::string_view axis) { return axisOf(axis); }

void Input::setStick(VirtualStick stick, glm::vec2 value) {
    st().stick[static_cast<int>(stick)] = glm::clamp(value, glm::vec2(-1), glm::vec2(1));
}

void Input::pressBack() {
    st().backQueued = true;
    st().backFrameUnread = true;
}

bool Input::backPressed() {
    State& s = st();
    const World* w = World::current();
    if (w && w->time().inPhysicsStep) return s.backInStep;
    return std::exchange(s.backFrameUnread, false);
}

void Input::pushPointer(const PointerEvent& e) { st().arriving.push_back(e); }
const std::vector<PointerEvent>& Input::pointerEvents() { return st().frame; }

void Input::setSource(InputSource* source) { st().source = source; }
InputSource* Input::source() { return st().source; }

void Input::reset() { st() = State(); }

void InputSystem::input(World&) {
    State& s = st();
    s.frame.swap(s.arriving);
    s.arriving.clear();
    s.sourceActive = s.source && s.source->sample(s.sourceStick[0], s.sourceStick[1]);
}

void InputSystem::physicsStepBegin(World&) {
    State& s = st();
    s.backInStep = std::exchange(s.backQueued, false);
}

void InputSystem::physicsStep(World&) {
    // The step's physics-step callbacks have run: a press they saw is spent; one that came since waits.
    State& s = st();
    s.backInStep = false;
}

void InputSystem::endFrame(World&) {}

}  // namespace gs
