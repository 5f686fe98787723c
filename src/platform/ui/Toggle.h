#pragma once
// An on/off switch; a click flips it and sends the new state by name.

#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

namespace gs {

// Shows its state through a child object named "Checkmark" (active when on).
class Toggle : public Widget {
    GS_COMPONENT(Toggle, Widget)
  public:
    Toggle() { raycastTarget = true; }
    Ref<GameObject> target;
    Name method;  // receives the new state as a bool
    bool interactable = true;

    void setIsOn(bool on);
    bool isOn() const { return on_; }

    void onPointerUp(const PointerEvent& e) override;

  private:
    bool on_ = false;
};

}  // namespace gs
