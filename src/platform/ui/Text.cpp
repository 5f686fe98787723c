/*
 * Lays the string out as glyph quads, places the whole block in the widget's rectangle by the two
 * alignments and draws each quad from the font's atlas.
 */
#include "platform/ui/Text.h"

#include "platform/ui/UiMaterials.h"

namespace gs {

GS_METHODS(Text, GS_METHOD(setText))

void Text::draw(DrawList& list) {
    Font& font = Font::standard();
    if (text.empty() || !font.loaded() || color.w <= 0) return;
    quads_.clear();
    const glm::vec2 block = font.layout(text, fontSize, alignment, quads_);
    const glm::vec2 lo = rectMin(), hi = rectMax();
    // Y grows upwards here. In a rectangle from -50 to 50 both ways, a centred block of 60 by 40
    // gets x = -30 and top = 20, so it reaches down to -20.
    const float x = alignment == TextAlign::Left     ? lo.x
                    : alignment == TextAlign::Center ? (lo.x + hi.x - block.x) * 0.5f
                                                     : hi.x - block.x;
    const float top = verticalAlignment == VerticalAlign::Top      ? hi.y
                      : verticalAlignment == VerticalAlign::Middle ? (lo.y + hi.y + block.y) * 0.5f
                                                                   : lo.y + block.y;
    // The first baseline sits one ascent below the block's top.
    const glm::vec2 origin(x, top - font.ascent() * fontSize);
    // The quads are relative to the origin, and the UV rectangle is passed as corner and size, not
    // as two corners.
    for (const GlyphQuad& q : quads_)
        drawQuad(list, uiTextMaterial(), font.atlas().get(), origin + q.min, origin + q.max,
                 {q.uvMin, q.uvMax - q.uvMin}, color);
}

}  // namespace gs
