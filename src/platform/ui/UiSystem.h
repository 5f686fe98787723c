#pragma once
// Routes this frame's pointer events to widgets: a down goes to the topmost widget that takes it, which then
// keeps that pointer (its drags and its up) wherever it goes.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace gs {

class Canvas;
class Widget;

// Runs in the UI events hook, after the frame updates.
class UiSystem : public EngineSystem {
  public:
    int order() const override { return SystemOrder::Ui; }
    void uiEvents(World& world) override;
    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);

  private:
    struct Capture {
        int pointerId;
        Ref<Widget> widget;
    };
    std::vector<Canvas*> canvases_;
    std::vector<Capture> captures_;
    std::vector<Canvas*> byDepth_;
};

}  // namespace gs
