#pragma once
// A horizontal value picker: a down or a drag sets the value from the pointer's place along it.

#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

namespace gs {

// Moves a child named "Handle" to the value's place and sends each new value (a float) by name.
class Slider : public Widget {
    GS_COMPONENT(Slider, Widget)
  public:
    Slider() { raycastTarget = true; }
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<GameObject> target;
    Name method;

    float value() const { return value_; }
    void setValue(float v);
    float normalizedValue() const;

    void onPointerDown(const PointerEvent& e) override { follow(e); }
    void onPointerDrag(const PointerEvent& e) override { follow(e); }

  private:
    void follow(const PointerEvent& e);
    float value_ = 0;
};

}  // namespace gs
