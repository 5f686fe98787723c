/*
 * Slides a row of child pages by one shared offset_. A drag sets the offset directly, the release
 * picks a page through setPage(), and lateUpdate() then eases the offset toward that page.
 * placePages() turns the offset into widget positions.
 */
#include "platform/ui/Carousel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"

namespace gs {

GS_METHODS(Carousel, GS_METHOD(setPage))

int Carousel::pageCount() const {
    int n = 0;
    for (GameObject* c : gameObject()->children())
        if (c->activeSelf() && c->getComponent<Widget>()) ++n;
    return n;
}

void Carousel::setPage(int page) {
    // With no pages the upper bound is 0 rather than -1, so the page stays 0.
    page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    const bool changed = page != page_;
    page_ = page;
    if (changed && target && !onPageChanged.empty()) target->sendMessage(onPageChanged, page_);
}

void Carousel::onPointerDown(const PointerEvent& e) {
    dragging_ = true;
    grabX_ = screenToLocal(e.position).x;
    grabOffset_ = offset_;
}

void Carousel::onPointerDrag(const PointerEvent& e) {
    // Measured from the grab point, so a finger moving 100 units left raises the offset by 100.
    offset_ = grabOffset_ - (screenToLocal(e.position).x - grabX_);
    placePages();
}

void Carousel::onPointerUp(const PointerEvent& e) {
    onPointerDrag(e);
    dragging_ = false;
    const float w = std::max(1.f, size().x);
    const float moved = offset_ - grabOffset_;
    // With pages 1000 wide, a drag from 0 to 250 rounds to page 0, but 250 exceeds 200, so the
    // next page is chosen.
    int next = int(std::lround(offset_ / w));
    // A swipe of a fifth of a page is enough to turn it.
    if (next == page_ && std::abs(moved) > w * 0.2f) next += moved > 0 ? 1 : -1;
    setPage(next);
}

void Carousel::lateUpdate() {
    if (!dragging_) {
        const float goal = page_ * size().x;
        // The exponential makes the easing independent of frame rate; at speed 12 and 1/60 s, k is
        // about 0.18.
        const float k = 1 - std::exp(-snapSpeed * Time::unscaledDeltaTime());
        offset_ += (goal - offset_) * k;
        if (std::abs(goal - offset_) < 0.5f) offset_ = goal;
    }
    placePages();
}

void Carousel::placePages() {
    int i = 0;
    for (GameObject* c : gameObject()->children()) {
        auto* w = c->getComponent<Widget>();
        // Skips the same children as pageCount(), so page indices and places agree.
        if (!c->activeSelf() || !w) continue;
        w->anchorMin = {0, 0}, w->anchorMax = {1, 1}, w->sizeDelta = {0, 0}, w->pivot = {0.5f, 0.5f};
        w->anchoredPosition = {i * size().x - offset_, 0};
        ++i;
    }
}

}  // namespace gs
