/*
 * Turns one finger's position into a stick value. A down claims the pointer id, and steer() and
 * release() keep value_, the virtual stick and the knob in step.
 */
#include "platform/ui/Joystick.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace gs {

GS_METHODS(Joystick)

void Joystick::onPointerDown(const PointerEvent& e) {
    pointer_ = e.pointerId;
    steer(e.position);
}

void Joystick::onPointerDrag(const PointerEvent& e) {
    // Other fingers are ignored.
    if (e.pointerId == pointer_) steer(e.position);
}

void Joystick::onPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) release();
}

void Joystick::onDisable() {
    // Without this, disabling a held stick would leave its last value steering.
    if (held()) release();
}

void Joystick::steer(glm::vec2 screen) {
    const glm::vec2 centre = (rectMin() + rectMax()) * 0.5f;
    glm::vec2 d = (screenToLocal(screen) - centre) / std::max(1e-3f, range);
    const float len = glm::length(d);
    // With range 100, a drag of (300, 400) gives (3, 4), length 5, which shortens to (0.6, 0.8).
    if (len > 1) d /= len;
    value_ = d;
    Input::setStick(stick, value_);
    if (Transform* knob = transform().find("Knob")) knob->setLocalPosition({centre + d * range, 0});
}

void Joystick::release() {
    pointer_ = -1;
    value_ = {0, 0};
    Input::setStick(stick, value_);
    if (Transform* knob = transform().find("Knob"))
        knob->setLocalPosition({(rectMin() + rectMax()) * 0.5f, 0});
}

}  // namespace gs
