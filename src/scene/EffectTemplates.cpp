#include "scene/EffectTemplates.h"

#include "effects/DestroyByTime.h"
#include "effects/TiledTextureAnim.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace scene {

namespace {

// The player's ice cyan, whitened for the blast's core.
constexpr gs::Color kBlastColor{0.55f, 0.95f, 1.0f, 1};

void buildPlayerExplosion(gs::GameObject& root) {
    gs::World& w = root.world();
    root.addComponent<DestroyByTime>();

    gs::GameObject* fireball = w.createObject("Fireball", &root);
    fireball->transform().setLocalScale({36, 36, 36});
    auto* sprite = fireball->addComponent<gs::SpriteRenderer>();
    static const gs::TextureRef sheet = gs::TextureKit::explosionSheet(64);
    sprite->sprite = gs::Sprite::frame(sheet, gs::TextureKit::kExplosionColumns, gs::TextureKit::kExplosionRows, 0, 64);
    sprite->setMaterial(gs::ModelKit::neon(kBlastColor, 2.0f));
    auto* anim = fireball->addComponent<tiled_texture_anim>();
    anim->uvAnimationTileX = gs::TextureKit::kExplosionColumns;
    anim->uvAnimationTileY = gs::TextureKit::kExplosionRows;
    // The whole sheet once in the blast's one second.
    anim->framesPerSecond = static_cast<float>(anim->uvAnimationTileX * anim->uvAnimationTileY) / DestroyByTime::kLifeSeconds;

    auto* sparks = w.createObject("Sparks", &root)->addComponent<gs::ParticleSystem>();
    sparks->material().setMainTexture(gs::TextureKit::glowDot(16));
    sparks->material().setColor(kBlastColor);
    sparks->maxParticles = 120;
    sparks->looping = false;
    sparks->duration = 0.1f;
    sparks->rateOverTime = 1000;
    sparks->startSpeed = 25, sparks->startSpeedMax = 80;
    sparks->startLifetime = 0.5f, sparks->startLifetimeMax = 0.9f;
    sparks->startSize = 1.6f, sparks->startSizeMax = 3.2f;
    sparks->endSizeFactor = 0.2f;
    sparks->drag = 2;
}

}  // namespace

gs::TemplateRef playerExplosionTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("PlayerExplosion", buildPlayerExplosion);
    return t;
}

}  // namespace scene
