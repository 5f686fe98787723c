#pragma once
// Pages side by side that the player swipes through; a release snaps to the nearest page.

#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

namespace gs {

// Each child widget is one page, as wide as the carousel, laid out left to right. A drag moves them; on the
// up it eases to the nearest page (a quick flick goes one page on) and sends the page index by name.
class Carousel : public Widget {
    GS_COMPONENT(Carousel, Widget)
  public:
    Carousel() { raycastTarget = true; }
    Ref<GameObject> target;
    Name onPageChanged;    // receives the page index as an int
    float snapSpeed = 12;  // how fast the offset eases to the page, per second

    int page() const { return page_; }
    int pageCount() const;
    void setPage(int page);
    float offset() const { return offset_; }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

  protected:
    void lateUpdate() override;

  private:
    void placePages();
    int page_ = 0;
    float offset_ = 0;  // canvas units the pages are moved left by
    float grabOffset_ = 0;
    float grabX_ = 0;
    bool dragging_ = false;
};

}  // namespace gs
