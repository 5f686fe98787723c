#include "scene/EffectTemplates.h"

#include "effects/DestroyByTime.h"
#include "effects/FondoFinalDegrad.h"
#include "effects/TiledTextureAnim.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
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

gs::GameObject* buildBackdrop(gs::World& world) {
    gs::GameObject* backdrop = world.createObject("Backdrop");
    backdrop->transform().setPosition({0, -260, 0});
    auto* renderer = backdrop->addComponent<gs::MeshRenderer>();
    const float w = 900, d = 520;
    renderer->mesh().setVertices({{-w, 0, -d}, {w, 0, -d}, {w, 0, d}, {-w, 0, d}});
    renderer->mesh().setUvs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    renderer->mesh().setTriangles({0, 2, 1, 0, 3, 2});
    renderer->setMaterial(std::make_shared<gs::Material>("Unlit/Additive"));
    static const gs::TextureRef glow = gs::TextureKit::glowDot(128);
    renderer->material().setMainTexture(glow);
    renderer->material().setColor({0.02f, 0.01f, 0.05f, 1});
    auto* drift = backdrop->addComponent<FondoFinalDegrad>();
    drift->coloresStados = {
        {0.06f, 0.012f, 0.11f, 1},  // violet
        {0.012f, 0.035f, 0.10f, 1},  // deep blue
        {0.008f, 0.06f, 0.075f, 1},  // teal
        {0.075f, 0.008f, 0.06f, 1},  // magenta
    };
    return backdrop;
}

gs::TemplateRef playerExplosionTemplate() {
    static const gs::TemplateRef t = gs::makeTemplate("PlayerExplosion", buildPlayerExplosion);
    return t;
}

}  // namespace scene
