#pragma once
// A rectangle of a texture shown as a sprite: a whole image or one frame of a sheet.

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace gs {

// The texture, the part of it shown (uv offset and scale) and its size in world units.
struct Sprite {
    TextureRef texture;
    glm::vec2 uvOffset{0, 0};
    glm::vec2 uvScale{1, 1};
    float pixelsPerUnit = 100;
    glm::vec2 pivot{0.5f, 0.5f};

    // Frame `index` of a sheet of columns x rows frames, read left to right from the top row.
    static Sprite frame(TextureRef sheet, int columns, int rows, int index, float pixelsPerUnit = 100);
    // Size in pixels of the texture rectangle.
    glm::vec2 pixelSize() const;
    glm::vec2 worldSize() const { return pixelSize() / pixelsPerUnit; }
    glm::vec4 uvRect() const { return {uvOffset, uvScale}; }
};

}  // namespace gs
