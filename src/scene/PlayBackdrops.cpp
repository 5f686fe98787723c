/*
 * Sets up the two ambient layers under the arena as plain scene objects and hands them back for
 * the caller to switch. The web is one object holding the line renderer, the Plexus component and
 * a child sprite for each point, and it starts hidden as a whole. The motes are a single emitter,
 * left active.
 */
#include "scene/PlayBackdrops.h"

#include "effects/Plexus.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "scene/EffectBuilders.h"

namespace scene {

namespace {

// Halfway between the grid in play (60 below the play plane) and the backdrop (260 below it).
constexpr float kPlexusHeight = -150;
constexpr gs::Color kPlexusColor{0.25f, 0.6f, 1.0f, 1};
constexpr float kDotSize = 3.5f;

}  // namespace

gs::GameObject* buildPlexus(gs::World& world) {
    gs::GameObject* plexus = world.createObject("PlexusMain");
    plexus->transform().setPosition({0, kPlexusHeight, 0});
    auto* lines = plexus->addComponent<gs::MeshRenderer>();
    lines->setMaterial(gs::ModelKit::neon({1, 1, 1, 1}, 0.8f));
    auto* web = plexus->addComponent<Plexus>();
    web->color = kPlexusColor;
    // The count comes from the component itself, so dots[i] is the sprite of point i; changing
    // `points` after this loop would put the two out of step.
    for (int i = 0; i < web->points; ++i) {
        gs::SpriteRenderer* dot =
            flatGlow(*plexus, gs::cat("Dot", i).c_str(), gs::TextureKit::glowDot(32), kPlexusColor, kDotSize);
        web->dots.emplace_back(dot->gameObject());
    }
    plexus->setActive(false);
    return plexus;
}

gs::ParticleSystem* buildPlayParticles(gs::World& world) {
    gs::GameObject* o = world.createObject("ParticlesInGame");
    o->transform().setPosition({0, -90, 0});
    auto* motes = o->addComponent<gs::ParticleSystem>();
    // Always on screen: drawing from the shared sequence would shift every other effect's draws.
    motes->useOwnRandom(11);
    motes->material().setMainTexture(gs::TextureKit::glowDot(32));
    // At 14 a second, each living 8 to 14 s, about 14 x 11 = 154 motes are alive at once and at
    // most 196, so this cap does not cut the flow.
    motes->maxParticles = 200;
    motes->shapeRadius = 140;
    motes->startSpeed = 0.5f, motes->startSpeedMax = 2;
    motes->startLifetime = 8, motes->startLifetimeMax = 14;
    motes->startSize = 1.5f, motes->startSizeMax = 3.5f;
    motes->startColor = {0.35f, 0.8f, 1.0f, 0.5f};
    motes->endColor = {0.6f, 0.3f, 1.0f, 0};
    motes->rateOverTime = 14;
    return motes;
}

}  // namespace scene
