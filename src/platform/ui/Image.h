#pragma once
// A picture on the UI: a sprite (or plain colour), tinted, optionally filled part way.

#include "platform/render/Sprite.h"
#include "platform/ui/Widget.h"

namespace gs {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// An image widget. It takes pointer downs by default, so it shields what lies beneath it.
class Image : public Widget {
    GS_COMPONENT(Image, Widget)
  public:
    Image() { raycastTarget = true; }

    Sprite sprite;  // no texture: a plain rectangle of the colour
    Color color{1, 1, 1, 1};
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1 of the fill
    bool fillClockwise = true;
    float fillOriginDegrees = 0;  // radial fill starts here: 0 is the top, 90 the right

    // Sizes the widget to the sprite's pixels.
    void setNativeSize();
    void setAlpha(float a) { color.w = a; }
    void setFillAmount(float f) { fillAmount = f; }
    void draw(DrawList& list) override;
};

}  // namespace gs
