/*
 * Lays text out into glyph quads in text units, shifts them so the anchor sits at the origin, and
 * emits each as a textured quad from the font atlas. All glyphs of one text share a batch and a
 * colour.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/GameObject.h"

namespace gs {

GS_METHODS(TextMesh)

TextMesh::TextMesh() {
    setMaterial(std::make_shared<Material>("Text"));
}

glm::vec2 TextMesh::anchorOffset(TextAnchor anchor, glm::vec2 block, float ascent) {
    // Relies on the enum listing three columns per row from the top: MiddleRight is 5, so column 2
    // and row 1.
    const int a = int(anchor);
    const int col = a % 3, row = a / 3;
    const float x = col == 0 ? 0 : col == 1 ? -block.x * 0.5f : -block.x;
    // The first baseline is at 0; the block spans from ascent above it down to ascent - height.
    const float top = ascent;
    // For a block 3 high with ascent 0.8, the middle row gives 0.7, which moves the span from 0.8
    // down to -2.2 onto 1.5 down to -1.5.
    const float y = row == 0 ? -top : row == 1 ? -top + block.y * 0.5f : -top + block.y;
    return {x, y};
}

void TextMesh::collect(DrawList& list, const CameraView& view) {
    Font& font = Font::standard();
    if (text.empty() || !font.loaded()) return;
    quads_.clear();
    const glm::vec2 block = font.layout(text, characterSize, alignment, quads_);
    const glm::vec2 off = anchorOffset(anchor, block, font.ascent() * characterSize);
    Material& mat = material();
    Batch& b = list.batchFor(mat, MeshTopology::Triangles, sortingOrder, font.atlas().get());
    const Transform& t = transform();
    const glm::mat4 m = t.localToWorldMatrix();
    const glm::vec3 p = t.position(), s = t.lossyScale();
    const auto corner = [&](float x, float y) {
        return billboard ? p + view.right * (x * s.x) + view.up * (y * s.y)
                         : glm::vec3(m * glm::vec4(x, y, 0, 1));
    };
    const Color c = color * mat.color();
    for (const GlyphQuad& q : quads_) {
        const glm::vec2 lo = q.min + off, hi = q.max + off;
        const glm::vec3 corners[4] = {corner(lo.x, lo.y), corner(hi.x, lo.y), corner(hi.x, hi.y),
                                      corner(lo.x, hi.y)};
        // The uv argument is an offset and an extent, so the glyph's upper corner is turned into a
        // size.
        DrawList::addQuad(b, corners, {q.uvMin, q.uvMax - q.uvMin}, c);
    }
}

}  // namespace gs
