#pragma once
// Building blocks of the screens' neon look: dark panels with bright outlines, labels, buttons and bars.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Name.h"

#include "platform/render/Sprite.h"

namespace gs {
class Button;
class GameObject;
class Image;
class Text;
class Widget;
}  // namespace gs

namespace neon {

inline const gs::Color kCyan{0.2f, 0.95f, 1.0f, 1};
inline const gs::Color kWhite{1, 1, 1, 1};
inline const gs::Color kDim{0.55f, 0.75f, 0.85f, 1};
inline const gs::Color kPanel{0.02f, 0.04f, 0.09f, 0.92f};
inline const gs::Color kMagenta{1.0f, 0.3f, 0.85f, 1};

// Makes `o` a plain widget spanning its parent's rectangle, moved by `pos`.
gs::Widget* area(gs::GameObject& o, glm::vec2 pos = {0, 0});
// A shade over the whole screen that dims the grid behind it. It is a grandchild of `screen`, so the
// screen's fades leave its alpha alone.
gs::Image* backdrop(gs::GameObject& screen);
// A centred rectangle at `pos` (canvas units from the parent's centre) with a glowing outline `edge`.
gs::Image* panel(gs::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                 const gs::Color& edge = kCyan, float edgeWidth = 3);
gs::Text* label(gs::GameObject& parent, const std::string& name, const std::string& text, glm::vec2 pos,
                glm::vec2 size, float fontSize, const gs::Color& color = kWhite);
// An outlined button sending `method` to `target` when clicked.
gs::Button* button(gs::GameObject& parent, const std::string& name, const std::string& text, glm::vec2 pos,
                   glm::vec2 size, gs::GameObject* target, gs::Name method, const gs::Color& edge = kCyan);
// A horizontal bar: a dim track and, as its child, the fill image returned (fill amount 0).
gs::Image* bar(gs::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
               const gs::Color& color = kCyan);

// Makes `root` cover the whole canvas.
void fillCanvas(gs::GameObject& root);
// A child "Shade" of `root` covering all of it in `color`: it dims what lies behind a screen.
gs::Image* shade(gs::GameObject& root, const gs::Color& color);
// The frame of a result screen: the root over the whole canvas with the screen's component `Screen`, and its
// shade over the play behind.
template <typename Screen>
Screen* resultScreen(gs::GameObject& root, const gs::Color& shadeColor) {
    fillCanvas(root);
    auto* screen = root.addComponent<Screen>();
    shade(root, shadeColor);
    return screen;
}
// A picture that takes no pointer: `sprite` (or a plain rectangle) tinted `color`.
gs::Image* picture(gs::GameObject& parent, const std::string& name, const gs::Sprite& sprite, glm::vec2 pos,
                   glm::vec2 size, const gs::Color& color = kWhite);

}  // namespace neon
