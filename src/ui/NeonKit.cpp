/*
 * Builds the basic neon widgets that the menus are laid out from: stretched areas, outlined
 * panels, labels, buttons, fill bars, shades and pictures. Each helper creates a named child under
 * the given parent and returns the component a caller is likely to adjust. Buttons and bars are
 * built on panel, so a change to its outline or face shows in them too.
 */
#include "ui/NeonKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace neon {

namespace {

gs::GameObject* child(gs::GameObject& parent, const std::string& name) {
    return parent.world().createObject(name, &parent);
}

// Sets position and size only; the anchors keep the component's defaults, so stretched widgets are
// set up by hand instead.
template <typename W>
W* place(gs::GameObject& o, glm::vec2 pos, glm::vec2 size) {
    auto* w = o.addComponent<W>();
    w->anchoredPosition = pos;
    w->sizeDelta = size;
    return w;
}

}  // namespace

gs::Widget* area(gs::GameObject& o, glm::vec2 pos) {
    auto* w = o.addComponent<gs::Widget>();
    w->anchorMin = {0, 0};
    w->anchorMax = {1, 1};
    w->sizeDelta = {0, 0};
    w->anchoredPosition = pos;
    return w;
}

// The shade hangs under a holder and not directly under the screen, so a fade over the screen's
// direct children leaves its alpha alone.
gs::Image* backdrop(gs::GameObject& screen) {
    gs::GameObject* holder = child(screen, "Backdrop");
    area(*holder);
    return shade(*holder, {0.0f, 0.01f, 0.04f, 0.55f});
}

gs::Image* panel(gs::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                 const gs::Color& edge, float edgeWidth) {
    // The outline is the panel's own image; the dark face lies over it, inset by the outline's width.
    gs::GameObject* o = child(parent, name);
    auto* outline = place<gs::Image>(*o, pos, size);
    outline->color = edge;
    outline->raycastTarget = false;
    gs::GameObject* face = child(*o, "Face");
    // Twice the width comes off each dimension, once per side: a 226 x 390 panel with an edge of 3
    // gets a 220 x 384 face.
    auto* inner = place<gs::Image>(*face, {0, 0}, size - glm::vec2(2 * edgeWidth));
    inner->color = kPanel;
    inner->raycastTarget = false;
    return outline;
}

gs::Text* label(gs::GameObject& parent, const std::string& name, const std::string& text, glm::vec2 pos,
                glm::vec2 size, float fontSize, const gs::Color& color) {
    gs::GameObject* o = child(parent, name);
    auto* t = place<gs::Text>(*o, pos, size);
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

// A null target leaves the button unbound, for callers that bind it themselves afterwards. The
// object is the panel's, so the button repeats the panel's position and size to keep the press
// area on the outline.
gs::Button* button(gs::GameObject& parent, const std::string& name, const std::string& text, glm::vec2 pos,
                   glm::vec2 size, gs::GameObject* target, gs::Name method, const gs::Color& edge) {
    gs::Image* outline = panel(parent, name, pos, size, edge, 3);
    gs::GameObject& o = *outline->gameObject();
    auto* b = o.addComponent<gs::Button>();
    b->anchoredPosition = pos;
    b->sizeDelta = size;
    if (target) b->bind(target, method);
    // The button tints its own image, which is the outline here.
    b->normalColor = edge;
    b->pressedColor = glm::vec4(glm::vec3(edge) * 0.6f, 1);
    // The caption's size follows the height: 60 high gives 25.2.
    label(o, "Label", text, {0, 0}, size, size.y * 0.42f, kWhite);
    return b;
}

// Returns the fill, not the track, so the caller drives the bar through fillAmount, which starts
// at 0. The fill is 8 smaller than the track in each direction: 2 per side for the outline and 2
// more as a dark gap.
gs::Image* bar(gs::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
               const gs::Color& color) {
    gs::Image* track = panel(parent, name, pos, size, glm::vec4(glm::vec3(color) * 0.6f, 1), 2);
    gs::GameObject* fillObject = child(*track->gameObject(), "Fill");
    auto* fill = place<gs::Image>(*fillObject, {0, 0}, size - glm::vec2(8));
    fill->color = color;
    fill->raycastTarget = false;
    fill->fillMethod = gs::FillMethod::Horizontal;
    fill->fillAmount = 0;
    return fill;
}

void fillCanvas(gs::GameObject& root) {
    area(root);
}

// Unlike the other images here, raycastTarget stays at its default, so a caller that depends on
// presses being stopped or let through must set it.
gs::Image* shade(gs::GameObject& root, const gs::Color& color) {
    auto* image = child(root, "Shade")->addComponent<gs::Image>();
    image->anchorMin = {0, 0};
    image->anchorMax = {1, 1};
    image->sizeDelta = {0, 0};
    image->color = color;
    return image;
}

// The picture lets presses through to whatever lies beneath it.
gs::Image* picture(gs::GameObject& parent, const std::string& name, const gs::Sprite& sprite, glm::vec2 pos,
                   glm::vec2 size, const gs::Color& color) {
    auto* image = place<gs::Image>(*child(parent, name), pos, size);
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

}  // namespace neon
