/*
 * Runs a UI tree from its root object: placing widgets, drawing them and finding the one under a
 * point. buildOverlay() lays out first, then sets an orthographic view in canvas units and walks
 * the tree to draw. Layout, drawing and hit testing are separate recursive walks over the same
 * children, and hit testing goes in the reverse of draw order. Enabling registers the canvas with
 * the render and UI systems, and disabling takes it out of both.
 */
#include "platform/ui/Canvas.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"

namespace gs {

GS_METHODS(Canvas)

namespace {
bool underAnyCanvas(const GameObject& o) {
    return o.getComponentInParent<Canvas>() != nullptr;
}

void layOutTree(GameObject& o, glm::vec2 parentMin, glm::vec2 parentSize) {
    for (GameObject* child : o.children()) {
        if (!child->activeSelf()) continue;
        // An object without a widget hands its parent's rectangle on unchanged, so plain grouping
        // objects don't disturb the layout.
        glm::vec2 cmin = parentMin, csize = parentSize;
        // Every widget on the object is placed (a button shares its object with its picture); the first
        // one gives the children their rectangle.
        bool first = true;
        for (const auto& c : child->components())
            if (auto* w = dynamic_cast<Widget*>(c.get())) {
                w->layOut(parentMin, parentSize);
                if (first) cmin = w->rectMin(), csize = w->size();
                first = false;
            }
        layOutTree(*child, cmin, csize);
    }
}

void drawTree(GameObject& o, DrawList& list, const CameraView& view) {
    for (const auto& c : o.components()) {
        // Only this component is skipped; the children are still visited, since they depend on
        // their object being active.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* w = dynamic_cast<Widget*>(c.get()))
            w->draw(list);
        else if (auto* r = dynamic_cast<Renderer*>(c.get()))
            r->collect(list, view);
    }
    for (GameObject* child : o.children())
        if (child->activeInHierarchy()) drawTree(*child, list, view);
}

Widget* hitTree(GameObject& o, const glm::vec2& screen) {
    // Later siblings draw on top, so they are asked first; a child lies above its parent.
    const auto& kids = o.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->activeInHierarchy())
            if (Widget* hit = hitTree(**it, screen)) return hit;
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get());
            w && w->isActiveAndEnabled() && w->takesPointer() && w->containsScreenPoint(screen))
            return w;
    return nullptr;
}
}  // namespace

Canvas::Canvas() {
    // Installs the shared hook that answers whether an object sits under a canvas; each canvas
    // sets the same function, so repeating it is harmless.
    CanvasProbe::isUnderCanvas = &underAnyCanvas;
}

void Canvas::onEnable() {
    world()->system<RenderSystem>().addOverlay(this);
    world()->system<UiSystem>().addCanvas(this);
}

void Canvas::onDisable() {
    // Uses the lookup that can give null, so a missing system is simply passed over here.
    if (auto* rs = world()->findSystem<RenderSystem>()) rs->removeOverlay(this);
    if (auto* ui = world()->findSystem<UiSystem>()) ui->removeCanvas(this);
}

float Canvas::scaleFactor() const {
    // The smaller ratio wins so the reference area fits whole. A 1600x720 screen gives min(1.25,
    // 1) = 1 and a canvas of 1600x720 units. The floor keeps the divisions by this factor finite
    // when the screen size is zero.
    return std::max(1e-6f,
                    std::min(Screen::width / referenceResolution.x, Screen::height / referenceResolution.y));
}

glm::vec2 Canvas::size() const {
    return glm::vec2(Screen::width, Screen::height) / scaleFactor();
}

glm::vec2 Canvas::screenToCanvas(glm::vec2 screen) const {
    // The canvas origin is the screen's centre: at 1920x1080 the factor is 1.5, so (960, 540)
    // becomes (0, 0) and (1920, 1080) becomes (640, 360).
    return (screen - glm::vec2(Screen::width, Screen::height) * 0.5f) / scaleFactor();
}

glm::vec2 Canvas::canvasToScreen(glm::vec2 p) const {
    return p * scaleFactor() + glm::vec2(Screen::width, Screen::height) * 0.5f;
}

void Canvas::layOut() {
    const glm::vec2 s = size();
    layOutTree(*gameObject(), -s * 0.5f, s);
}

Widget* Canvas::hitTest(glm::vec2 screen) {
    // Does not call layOut() itself, so widgets are tested where the last layout put them.
    return hitTree(*gameObject(), screen);
}

void Canvas::buildOverlay(CameraView& view, DrawList& list) {
    // Must come before drawTree(), whose widgets draw from the rectangles set here.
    layOut();
    const glm::vec2 half = size() * 0.5f;
    // Canvas space to GL view space: z flipped, like the cameras.
    view.view = glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * transform().worldToLocalMatrix();
    view.projection = glm::ortho(-half.x, half.x, -half.y, half.y, -1000.f, 1000.f);
    view.position = transform().transformPoint({0, 0, -500});
    view.right = transform().right();
    view.up = transform().up();
    view.forward = transform().forward();
    view.clear = ClearFlags::DepthOnly;
    drawTree(*gameObject(), list, view);
}

}  // namespace gs
