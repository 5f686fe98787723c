#include "effects/SpriteGenerator.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

GS_METHODS(SpriteGenerator)

void SpriteGenerator::onEnable() { startSequence(play()); }

void SpriteGenerator::showFrame(int frame) {
    auto* renderer = gameObject()->getComponent<gs::Renderer>();
    const int tilesX = std::max(1, uvAnimationTileX), tilesY = std::max(1, uvAnimationTileY);
    if (!renderer) return;
    const int index = frame % (tilesX * tilesY);
    const glm::vec2 size(1.0f / tilesX, 1.0f / tilesY);
    const int u = index % tilesX, v = index / tilesX;
    gs::Material& m = renderer->material();
    m.mainTextureOffset = {u * size.x, 1.0f - size.y - v * size.y};
    m.mainTextureScale = size;
    // A sprite shows its own rectangle of the texture: give it the same frame.
    if (auto* sprite = dynamic_cast<gs::SpriteRenderer*>(renderer)) {
        sprite->sprite.uvOffset = m.mainTextureOffset;
        sprite->sprite.uvScale = size;
    }
}

gs::Sequence SpriteGenerator::play() {
    for (int f = 0; f < kFrames; ++f) {
        showFrame(f);
        co_await gs::waitSeconds(kFrameSeconds);
    }
    if (gs::GameObject* parent = gameObject()->parent()) parent->sendMessage("Destruir");
}

gs::Sequence SpriteGenerator::prueba() {
    for (int f = kFrames - 1; f >= 0; --f) {
        showFrame(f);
        co_await gs::waitSeconds(0.0333f);
    }
}
