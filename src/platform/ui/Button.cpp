/*
 * Turns a down and an up over the same button into one click, and copies the colour for the
 * current state to the Image on its object at enable and at each late update.
 */
#include "platform/ui/Button.h"

#include "platform/ui/Image.h"

namespace gs {

GS_METHODS(Button, GS_METHOD(click))

void Button::click() {
    if (!interactable) return;
    if (onClick) onClick(*this);
    // Read after onClick has run, so a target or method that the callback sets is used for this
    // same click.
    GameObject* t = target.get();
    if (!t || method.empty()) return;
    switch (argument) {
        case ButtonArgument::None:
            t->sendMessage(method);
            break;
        case ButtonArgument::Int:
            t->sendMessage(method, intArgument);
            break;
        case ButtonArgument::Self:
            t->sendMessage(method, static_cast<Widget*>(this));
            break;
    }
}

Color Button::currentColor() const {
    if (!interactable) return disabledColor;
    // Pressing darkens the refused tint by multiplying: with the default colours, green goes from
    // 0.35 to 0.245.
    if (refused) return pressed_ ? refusedColor * pressedColor : refusedColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::onPointerDown(const PointerEvent&) {
    pressed_ = interactable;
}

void Button::onPointerUp(const PointerEvent& e) {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && containsScreenPoint(e.position)) click();
}

void Button::onEnable() {
    tint();
}

void Button::lateUpdate() {
    tint();
}

void Button::tint() {
    if (auto* img = gameObject()->getComponent<Image>()) {
        const Color c = currentColor();
        img->color = {c.x, c.y, c.z, c.w};
    }
}

}  // namespace gs
