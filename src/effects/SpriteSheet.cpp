/*
 * Turns a frame number into a texture offset and scale, and writes them to the material and, for a
 * sprite, to the sprite as well.
 */
#include "effects/SpriteSheet.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace effects {

void showSheetFrame(gs::GameObject& object, int tilesX, int tilesY, int frame) {
    auto* renderer = object.getComponent<gs::Renderer>();
    if (!renderer) return;
    // At least one tile each way, so the divisions below never divide by zero.
    tilesX = std::max(1, tilesX);
    tilesY = std::max(1, tilesY);
    const int index = frame % (tilesX * tilesY);
    const glm::vec2 size(1.0f / tilesX, 1.0f / tilesY);
    const int u = index % tilesX, v = index / tilesX;
    gs::Material& m = renderer->material();
    // Rows count from the top while v offsets count from the bottom. On a 4 x 2 sheet frame 5 is
    // column 1, row 1: offset (0.25, 0).
    m.mainTextureOffset = {u * size.x, 1.0f - size.y - v * size.y};
    m.mainTextureScale = size;
    // A sprite shows its own rectangle of the texture: give it the same frame.
    if (auto* sprite = dynamic_cast<gs::SpriteRenderer*>(renderer)) {
        sprite->sprite.uvOffset = m.mainTextureOffset;
        sprite->sprite.uvScale = size;
    }
}

}  // namespace effects
