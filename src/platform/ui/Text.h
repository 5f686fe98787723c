#pragma once
// A label: UTF-8 text with line breaks, colour and alignment inside its rectangle.

#include <string>
#include <vector>

#include "platform/render/Font.h"
#include "platform/ui/Widget.h"

namespace gs {

enum class VerticalAlign { Top, Middle, Bottom };

// Text drawn from the shared DejaVu Sans atlas; fontSize is the em height in canvas units.
class Text : public Widget {
    GS_COMPONENT(Text, Widget)
  public:
    std::string text;
    float fontSize = 32;
    Color color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;

    void setText(std::string t) { text = std::move(t); }
    void draw(DrawList& list) override;

  private:
    std::vector<GlyphQuad> quads_;
};

}  // namespace gs
