#pragma once
// Routes this frame's pointer events to widgets: a down goes to the topmost widget that takes it, which then
// keeps that pointer (its drags and its up) wherever it goes.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace gs {

class Canvas;
class Widget;

// Runs in the UI events hook, after the frame updates. While it lives it is the input's aim shield: the
// mouse does not aim over a button.
class UiSystem : public EngineSystem {
  public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;
    int order() const override { return SystemOrder::Ui; }
    void uiEvents(World& world) override;
    void addCanvas(Canvas* c);
    void removeCanvas(Canvas* c);
    // Whether the topmost widget under this screen point that takes pointers is a button.
    bool buttonAt(glm::vec2 screen);

  private:
    struct Capture {
        int pointerId;
        Ref<Widget> widget;
    };
    std::vector<Canvas*> canvases_;
    std::vector<Capture> captures_;
    std::vector<Canvas*> byDepth_;
    int64_t laidOutAt_ = -1;  // the frame of the last layout made for buttonAt
    void sortByDepth();
};

}  // namespace gs
