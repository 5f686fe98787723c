/*
 * Cuts sheet frames into uv rectangles and turns a sprite into one textured quad in a shared
 * batch. The quad is sized from the sprite's pixels, placed around its pivot and then oriented by
 * the object or the camera.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace gs {

GS_METHODS(SpriteRenderer)

Sprite Sprite::frame(TextureRef sheet, int columns, int rows, int index, float pixelsPerUnit) {
    columns = std::max(1, columns), rows = std::max(1, rows);
    index = std::clamp(index, 0, columns * rows - 1);
    Sprite s;
    s.texture = std::move(sheet);
    s.uvScale = {1.f / columns, 1.f / rows};
    const int col = index % columns, rowFromTop = index / columns;
    // Sheets count from the top while v grows upwards. In a 4 x 2 sheet, index 5 is column 1 of
    // the second row, giving offset (0.25, 0) and scale (0.25, 0.5).
    s.uvOffset = {col * s.uvScale.x, 1.f - (rowFromTop + 1) * s.uvScale.y};
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

glm::vec2 Sprite::pixelSize() const {
    if (!texture) return {0, 0};
    return {texture->width() * uvScale.x, texture->height() * uvScale.y};
}

SpriteRenderer::SpriteRenderer() {
    setMaterial(std::make_shared<Material>("Sprite"));
}

void SpriteRenderer::collect(DrawList& list, const CameraView& view) {
    if (!sprite.texture) return;
    Material& mat = material();
    Batch& b = list.batchFor(mat, MeshTopology::Triangles, sortingOrder, sprite.texture.get());
    const glm::vec2 size = sprite.worldSize();
    // The pivot is a fraction of the size: a 2 x 1 sprite with pivot (0.5, 0.5) spans (-1, -0.5)
    // to (1, 0.5).
    const glm::vec2 lo = -sprite.pivot * size, hi = lo + size;
    glm::vec3 corners[4];
    const Transform& t = transform();
    // Takes position and scale but ignores the object's rotation, as the camera's axes replace it.
    if (billboard) {
        const glm::vec3 p = t.position(), s = t.lossyScale();
        const glm::vec3 r = view.right * s.x, u = view.up * s.y;
        corners[0] = p + r * lo.x + u * lo.y, corners[1] = p + r * hi.x + u * lo.y;
        corners[2] = p + r * hi.x + u * hi.y, corners[3] = p + r * lo.x + u * hi.y;
    } else {
        const glm::mat4 m = t.localToWorldMatrix();
        corners[0] = glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)),
        corners[1] = glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1));
        corners[2] = glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)),
        corners[3] = glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1));
    }
    glm::vec4 uv = sprite.uvRect();
    // The offset must move before the scale is negated: offset 0.25 with scale 0.25 becomes 0.5
    // with -0.25, covering the same texels backwards.
    if (flipX) uv.x += uv.z, uv.z = -uv.z;
    if (flipY) uv.y += uv.w, uv.w = -uv.w;
    DrawList::addQuad(b, corners, uv, color * mat.color());
}

}  // namespace gs
