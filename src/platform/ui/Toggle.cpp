/*
 * Holds an on/off state that a release inside the widget flips through setIsOn().
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Transform.h"

namespace gs {

GS_METHODS(Toggle, GS_METHOD(setIsOn))

void Toggle::setIsOn(bool on) {
    const bool changed = on != on_;
    on_ = on;
    // The mark is set even without a change; only the message needs one.
    if (Transform* mark = transform().find("Checkmark")) mark->gameObject().setActive(on);
    if (changed && target && !method.empty()) target->sendMessage(method, on);
}

void Toggle::onPointerUp(const PointerEvent& e) {
    if (interactable && containsScreenPoint(e.position)) setIsOn(!on_);
}

}  // namespace gs
