/*
 * Turns anchors, pivot and offsets into a size and a local position, and converts points between
 * the screen and the widget's own space. layOut comes first: the hit test, the screen centre and
 * the rectangle all read the size_ it stores.
 */
#include "platform/ui/Widget.h"

#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/ui/Canvas.h"

namespace gs {

GS_METHODS(Widget)

Canvas* Widget::canvas() const {
    return gameObject()->getComponentInParent<Canvas>();
}

void Widget::layOut(glm::vec2 parentMin, glm::vec2 parentSize) {
    // With parentMin.x -640, a parent 1280 wide, both anchors at 1 and anchoredPosition.x -20, the
    // span is 0, the pivot lands at x = 620 and the width is sizeDelta.x alone.
    const glm::vec2 boxMin = parentMin + anchorMin * parentSize, boxMax = parentMin + anchorMax * parentSize;
    // A negative sizeDelta larger than the span gives an empty rectangle, not a flipped one.
    size_ = glm::max(glm::vec2(0), boxMax - boxMin + sizeDelta);
    const glm::vec2 at = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
    const glm::vec3 old = transform().localPosition();
    transform().setLocalPosition({at.x, at.y, old.z});
}

glm::vec2 Widget::screenToLocal(glm::vec2 screen) const {
    Canvas* c = canvas();
    if (!c) return {0, 0};
    const glm::vec2 cp = c->screenToCanvas(screen);
    // The canvas point goes through world space, so the rotation and scale of every parent in
    // between are accounted for.
    const glm::vec3 world = c->transform().transformPoint({cp, 0});
    return glm::vec2(transform().inverseTransformPoint(world));
}

bool Widget::containsScreenPoint(glm::vec2 screen) const {
    const glm::vec2 p = screenToLocal(screen), lo = rectMin(), hi = rectMax();
    return p.x >= lo.x && p.y >= lo.y && p.x <= hi.x && p.y <= hi.y;
}

glm::vec2 Widget::screenCenter() const {
    Canvas* c = canvas();
    if (!c) return {0, 0};
    const glm::vec2 mid = (rectMin() + rectMax()) * 0.5f;
    const glm::vec3 world = transform().transformPoint({mid, 0});
    return c->canvasToScreen(glm::vec2(c->transform().inverseTransformPoint(world)));
}

void Widget::drawQuad(DrawList& list, const Material& material, Texture* texture, glm::vec2 lo, glm::vec2 hi,
                      glm::vec4 uvRect, const glm::vec4& color) const {
    Batch& b = list.batchFor(material, MeshTopology::Triangles, 0, texture);
    const glm::mat4 m = transform().localToWorldMatrix();
    // The corners go round the rectangle from lo, in world space.
    const glm::vec3 corners[4] = {
        glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)),
        glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1))};
    DrawList::addQuad(b, corners, uvRect, color);
}

}  // namespace gs
