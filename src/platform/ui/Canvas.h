#pragma once
// The root of a UI screen: lays out its widgets for the current screen size and draws them in order.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/RenderSystem.h"

namespace gs {

class Widget;

// A canvas object. Its units are reference pixels of 1280x720, scaled uniformly by
// min(W / 1280, H / 720) and centred, so its full rectangle reaches every edge of the screen. It draws
// after the cameras of lower depth and before those of higher depth; widgets and any renderers under them
// draw in sibling order (later ones on top), and later siblings are hit first.
class Canvas : public Component, public RenderOverlay {
    GS_COMPONENT(Canvas, Component)
  public:
    Canvas();
    glm::vec2 referenceResolution{1280, 720};
    float depth = 100;

    float scaleFactor() const;
    // The canvas's full rectangle in canvas units (centred on its origin).
    glm::vec2 size() const;
    glm::vec2 screenToCanvas(glm::vec2 screen) const;
    glm::vec2 canvasToScreen(glm::vec2 canvasPoint) const;

    // Places every widget for the current screen size.
    void layOut();
    // The topmost widget that takes a pointer down at this screen point, or null.
    Widget* hitTest(glm::vec2 screen);

    float overlayDepth() const override { return depth; }
    bool overlayActive() const override { return isActiveAndEnabled(); }
    void buildOverlay(CameraView& view, DrawList& list) override;

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace gs
