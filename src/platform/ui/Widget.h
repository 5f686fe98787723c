#pragma once
// The base of every UI element: a placed rectangle on a canvas that can draw and take pointers.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/input/Input.h"

namespace gs {

class Canvas;
class DrawList;
class Material;
class Texture;

// A rectangle placed inside its parent's: anchors (fractions of the parent's rectangle), a pivot (fraction of
// its own), a position of the pivot from the anchors' reference point and a size added to the anchors' span,
// all in canvas units (reference pixels of 1280x720). A widget with nothing else is a plain panel.
class Widget : public Component {
    GS_COMPONENT(Widget, Component)
  public:
    glm::vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};
    // Whether a pointer's down can land on this widget (and so stop it reaching what lies below).
    bool raycastTarget = false;

    // Anchors both corners to one point of the parent (0..1 each), the usual way to pin to an edge or corner.
    void setAnchor(glm::vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Size in canvas units after the last layout.
    glm::vec2 size() const { return size_; }
    // This widget's rectangle in its own space (the pivot at the origin).
    glm::vec2 rectMin() const { return -pivot * size_; }
    glm::vec2 rectMax() const { return (glm::vec2(1) - pivot) * size_; }
    // The centre and corners in screen pixels (origin bottom left), after the last layout.
    glm::vec2 screenCenter() const;
    Canvas* canvas() const;

    // A point in this widget's space from screen pixels.
    glm::vec2 screenToLocal(glm::vec2 screen) const;
    bool containsScreenPoint(glm::vec2 screen) const;

    // Pointer events; a widget that takes a down keeps that pointer until its up.
    virtual bool takesPointer() const { return raycastTarget; }
    virtual void onPointerDown(const PointerEvent& e) {}
    virtual void onPointerDrag(const PointerEvent& e) {}
    virtual void onPointerUp(const PointerEvent& e) {}

    // Adds this widget's look to the canvas's ordered list.
    virtual void draw(DrawList& list) {}

    // For the canvas's layout.
    void layOut(glm::vec2 parentMin, glm::vec2 parentSize);

  protected:
    // A quad over a part of this widget's rectangle (own space), through the UI material of that kind.
    void drawQuad(DrawList& list, const Material& material, Texture* texture, glm::vec2 lo, glm::vec2 hi,
                  glm::vec4 uvRect, const glm::vec4& color) const;

  private:
    glm::vec2 size_{100, 100};
};

}  // namespace gs
