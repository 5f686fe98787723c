/*
 * Assembles reusable effect pieces on or under a given object: sparks, flat glows, the explosion
 * sheet and the portal ring. Sprites are first sized to one unit across, then laid flat and
 * scaled, so a size argument is a width in the parent's units. buildExplosion joins the sheet
 * sprite to the component that steps its frames, and buildBossExplosion wraps that blast, with
 * sparks, in an inactive object.
 */
#include "scene/EffectBuilders.h"

#include "platform/physics/SphereCollider.h"

#include "bosses/CMDAnimationController.h"
#include "effects/DestroyOnEndAnimation.h"
#include "effects/SpriteGenerator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace scene {

namespace {

// Texture sizes in pixels: a spark's dot, a frame of the explosion sheet (one unit across before
// scaling), and the arrival ring.
constexpr int kSparkDot = 16;
constexpr int kSheetFrame = 64;
constexpr int kPortalRing = 64;

// The object lies on the play plane, `size` units across.
void layFlat(gs::GameObject& o, float size) {
    // A sprite stands in its local x-y plane, so a quarter turn about x lays it down. Children
    // inherit both this tilt and the scale below.
    o.transform().setLocalEulerAngles({90, 0, 0});
    o.transform().setLocalScale(glm::vec3(size));
}

}  // namespace

gs::GameObject* child(gs::GameObject& parent, const char* name, glm::vec3 at, float yaw) {
    gs::GameObject* o = parent.world().createObject(name, &parent);
    o->transform().setLocalPosition(at);
    o->transform().setLocalEulerAngles({0, yaw, 0});
    return o;
}

gs::SphereCollider* sphereTrigger(gs::GameObject& o, float radius) {
    auto* c = o.addComponent<gs::SphereCollider>();
    // A trigger reports overlaps without pushing bodies apart.
    c->isTrigger = true;
    c->radius = radius;
    return c;
}

gs::ParticleSystem* addSparks(gs::GameObject& parent, const char* name, const gs::Color& color,
                              const SparkBurst& burst, bool everyEnabling) {
    auto* sparks = parent.world().createObject(name, &parent)->addComponent<gs::ParticleSystem>();
    sparks->material().setMainTexture(gs::TextureKit::glowDot(kSparkDot));
    sparks->material().setColor(color);
    sparks->maxParticles = burst.count;
    sparks->looping = false;
    // Exactly one of these two flags is set: an object wakes once in its life, while a pooled one
    // is enabled again at each reuse.
    sparks->playOnAwake = !everyEnabling;
    sparks->playOnEnable = everyEnabling;
    sparks->duration = burst.duration;
    // A burst of 200 over 0.2 seconds is emitted at 1000 a second, with maxParticles as the
    // ceiling. The duration must be above zero.
    sparks->rateOverTime = burst.count / burst.duration;  // all of them within the duration
    sparks->startSpeed = burst.speed.x, sparks->startSpeedMax = burst.speed.y;
    sparks->startLifetime = burst.lifetime.x, sparks->startLifetimeMax = burst.lifetime.y;
    sparks->startSize = burst.size.x, sparks->startSizeMax = burst.size.y;
    sparks->endSizeFactor = 0.2f;
    sparks->drag = burst.drag;
    return sparks;
}

gs::SpriteRenderer* flatGlow(gs::GameObject& parent, const char* name, const gs::TextureRef& texture,
                             const gs::Color& color, float scale) {
    gs::GameObject* o = parent.world().createObject(name, &parent);
    layFlat(*o, scale);
    auto* sprite = o->addComponent<gs::SpriteRenderer>();
    sprite->sprite.texture = texture;
    // Taken from the texture itself, so any width works: 128 pixels at 128 per unit make one unit,
    // and a scale of 5 draws it 5 across.
    sprite->sprite.pixelsPerUnit = float(texture->width());  // one unit across before scaling
    // The material stays white and the tint goes into sprite->color, which a flash clip can then
    // animate.
    sprite->setMaterial(gs::ModelKit::neon({1, 1, 1, 1}));
    sprite->color = color;
    return sprite;
}

gs::SpriteRenderer* addExplosionSprite(gs::GameObject& o, const gs::Color& color, float glow) {
    auto* sheet = o.addComponent<gs::SpriteRenderer>();
    // Frame 0 alone is a still; the caller adds the component that steps through the rest.
    sheet->sprite =
        gs::Sprite::frame(gs::TextureKit::explosionSheet(kSheetFrame), gs::TextureKit::kExplosionColumns,
                          gs::TextureKit::kExplosionRows, 0, kSheetFrame);
    sheet->setMaterial(gs::ModelKit::neon(color, glow));
    return sheet;
}

gs::GameObject* buildExplosion(gs::GameObject& parent, const char* name, const gs::Color& color, float size,
                               float glow) {
    gs::GameObject* blast = parent.world().createObject(name, &parent);
    layFlat(*blast, size);
    addExplosionSprite(*blast, color, glow);
    auto* frames = blast->addComponent<SpriteGenerator>();
    // These must match the columns and rows the sprite above was cut with, or the steps would not
    // line up with the frames.
    frames->uvAnimationTileX = gs::TextureKit::kExplosionColumns;
    frames->uvAnimationTileY = gs::TextureKit::kExplosionRows;
    blast->addComponent<DestroyOnEndAnimation>()->SendStateToPN = true;
    return blast;
}

gs::GameObject* buildBossExplosion(gs::GameObject& root, gs::GameObject& body, const gs::Color& color,
                                   float size) {
    gs::GameObject* explosion = root.world().createObject("Explosion", &root);
    // Switched off before anything is added, so the blast and sparks built below do not play
    // during construction.
    explosion->setActive(false);
    auto* staging = explosion->addComponent<ExplosionComandante>();
    staging->Comandante = &body;
    gs::GameObject* blast = buildExplosion(*explosion, "Blast", color, size, 2.0f);
    blast->transform().setLocalPosition({0, 1, 0});
    // buildExplosion has just added this component, so the lookup finds it.
    blast->getComponent<DestroyOnEndAnimation>()->TimeToSendPN = 0;
    // Sparks thrown wide, still flying well after the flash (at the world's scale, not the sheet's).
    gs::ParticleSystem* sparks =
        addSparks(*blast, "Chispas", color, {200, {20, 70}, {1.2f, 2.4f}, {2, 4}, 1.5f, 0.2f});
    // Undoes the blast's scale and, on the next line, its tilt: with size 40 the factor is 0.025,
    // and 40 times 0.025 brings the sparks back to 1. The size must not be zero.
    sparks->transform().setLocalScale(glm::vec3(1 / size));
    sparks->transform().setLocalEulerAngles({-90, 0, 0});
    staging->particle1 = blast;
    // The blast's own active flag is still on, so enabling this one object brings up everything
    // below it.
    return explosion;
}

gs::GameObject* buildArrivalPortal(gs::GameObject& parent, const gs::Color& color, float size, float glow) {
    gs::GameObject* portal = parent.world().createObject("Portal", &parent);
    layFlat(*portal, size);
    auto* ring = portal->addComponent<gs::SpriteRenderer>();
    ring->sprite.texture = gs::TextureKit::ring(kPortalRing);
    // Equal to the ring texture's size, so the ring is one unit wide before layFlat's scale
    // applies; kPortalRing keeps the two in step.
    ring->sprite.pixelsPerUnit = kPortalRing;
    ring->setMaterial(gs::ModelKit::neon(color, glow));
    return portal;
}

}  // namespace scene
