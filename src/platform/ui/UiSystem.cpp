#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Widget.h"

namespace gs {

UiSystem::UiSystem() {
    Input::setAimShield(this, [this](glm::vec2 p) { return buttonAt(p); });
}

UiSystem::~UiSystem() {
    Input::clearAimShield(this);
}

void UiSystem::sortByDepth() {
    byDepth_ = canvases_;
    // The canvas drawn last is on top and is asked first.
    std::stable_sort(byDepth_.begin(), byDepth_.end(),
                     [](Canvas* a, Canvas* b) { return a->depth > b->depth; });
}

bool UiSystem::buttonAt(glm::vec2 screen) {
    if (canvases_.empty()) return false;
    // The mouse can move many times a frame: one sort and one layout a frame serve them all.
    const int64_t frame = canvases_.front()->world()->time().frameCount;
    if (frame != laidOutAt_) {
        sortByDepth();
        for (Canvas* c : byDepth_) c->layOut();
    }
    laidOutAt_ = frame;
    for (Canvas* c : byDepth_)
        if (c->isActiveAndEnabled())
            if (Widget* hit = c->hitTest(screen)) return hit->gameObject()->getComponent<Button>() != nullptr;
    return false;
}

// A canvas that comes or goes also leaves the depth order of the frame (buttonAt keeps it a frame).
void UiSystem::addCanvas(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
    laidOutAt_ = -1;
}
void UiSystem::removeCanvas(Canvas* c) {
    std::erase(canvases_, c);
    std::erase(byDepth_, c);
}

void UiSystem::uiEvents(World&) {
    const auto& events = Input::pointerEvents();
    if (events.empty()) return;
    sortByDepth();
    for (Canvas* c : byDepth_) c->layOut();
    for (const PointerEvent& e : events) {
        auto held = std::find_if(captures_.begin(), captures_.end(),
                                 [&](const Capture& c) { return c.pointerId == e.pointerId; });
        if (e.phase == PointerPhase::Down) {
            if (held != captures_.end()) {  // a down without its up (a lost event): the old holder lets go
                Ref<Widget> old = held->widget;
                captures_.erase(held);
                if (old) old->onPointerUp(e);
            }
            Widget* hit = nullptr;
            for (Canvas* c : byDepth_)
                if (c->isActiveAndEnabled() && (hit = c->hitTest(e.position))) break;
            if (!hit) continue;
            captures_.push_back({e.pointerId, Ref<Widget>(hit)});
            hit->onPointerDown(e);
            continue;
        }
        if (held == captures_.end()) continue;
        Ref<Widget> w = held->widget;
        if (e.phase == PointerPhase::Up) captures_.erase(held);
        if (!w) continue;
        if (e.phase == PointerPhase::Drag)
            w->onPointerDrag(e);
        else
            w->onPointerUp(e);
    }
}

}  // namespace gs
