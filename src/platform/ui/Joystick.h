#pragma once
// The on-screen stick: a finger held on it steers, wherever the finger slides afterwards.

#include "platform/input/Input.h"
#include "platform/ui/Widget.h"

namespace gs {

// Takes forwarded pointer downs, drags and ups. The drag from the stick's rest position, over `range`
// canvas units, becomes a value in [-1, 1]² (at most length 1) written to its virtual stick; (0, 0) on
// release. A child named "Knob" follows the finger within the range.
class Joystick : public Widget {
    GS_COMPONENT(Joystick, Widget)
  public:
    Joystick() { raycastTarget = true; }
    VirtualStick stick = VirtualStick::Move;
    float range = 100;

    // The centre the stick rests at, in screen pixels.
    glm::vec2 restPosition() const { return screenCenter(); }
    glm::vec2 value() const { return value_; }
    bool held() const { return pointer_ >= 0; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  protected:
    void onDisable() override;

  private:
    void steer(glm::vec2 screen);
    void release();
    glm::vec2 value_{0, 0};
    int pointer_ = -1;
};

}  // namespace gs
