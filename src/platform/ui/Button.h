#pragma once
// A pressable widget bound to a method by name on a target object.

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Name.h"
#include "platform/ui/Widget.h"

namespace gs {

class Image;

// What a button passes to its method.
enum class ButtonArgument { None, Int, Self };

// A click (a down on the button, then the up over it) sends `method` to `target`, with no argument, an int
// or the button itself. It tints the Image on its object: normal, pressed, refused (clickable, but showing
// that the choice is not available) and disabled (not clickable).
class Button : public Widget {
    GS_COMPONENT(Button, Widget)
  public:
    Button() { raycastTarget = true; }

    Ref<GameObject> target;
    Name method;
    ButtonArgument argument = ButtonArgument::None;
    int intArgument = 0;
    bool interactable = true;
    bool refused = false;
    Color normalColor{1, 1, 1, 1}, pressedColor{0.7f, 0.7f, 0.7f, 1}, refusedColor{1, 0.35f, 0.35f, 1},
        disabledColor{0.5f, 0.5f, 0.5f, 0.5f};
    // Code that wants to hear clicks too.
    std::function<void(Button&)> onClick;

    void bind(GameObject* targetObject, Name methodName) { target = targetObject, method = methodName; }
    void bind(GameObject* targetObject, Name methodName, int value) {
        bind(targetObject, methodName);
        argument = ButtonArgument::Int, intArgument = value;
    }
    // Sends the click as if pressed (the menus' tests and the back key use it).
    void click();
    bool pressed() const { return pressed_; }
    // The tint the image shows now.
    Color currentColor() const;

    bool takesPointer() const override { return raycastTarget; }
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  protected:
    // Tints at once as well: a button shown in the middle of a frame has not started by that frame's late
    // update, and would otherwise be drawn once in its picture's own colour.
    void onEnable() override;
    void lateUpdate() override;

  private:
    void tint();
    bool pressed_ = false;
};

}  // namespace gs
