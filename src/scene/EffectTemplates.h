#pragma once
// The scene's explosion templates.

#include <glm/glm.hpp>

#include "platform/core/Mathf.h"
#include "platform/core/Template.h"
#include "platform/render/Texture.h"

namespace gs {
class Animator;
class GameObject;
class ParticleSystem;
class SpriteRenderer;
class World;
}  // namespace gs

namespace scene {

// A one-shot throw of glowing sparks: how many, and their ranges of speed, life and size.
struct SparkBurst {
    int count;
    glm::vec2 speed, lifetime, size;
    float drag;
};
// Adds the burst as a child named `name`; it plays when its object first wakes, and again at each
// enabling when `everyEnabling` (a pooled wreck's).
gs::ParticleSystem* addSparks(gs::GameObject& parent, const char* name, const gs::Color& color,
                              const SparkBurst& burst, bool everyEnabling = false);

// A sprite lying on the play plane, additive, in `color`, `scale` units across.
gs::SpriteRenderer* flatGlow(gs::GameObject& parent, const char* name, const gs::TextureRef& texture,
                             const gs::Color& color, float scale);

// The player ship's blast where it died: a one-second fireball from the explosion sheet and a ring of
// sparks, which plays its sound and removes itself. Created rotated onto the play plane.
gs::TemplateRef playerExplosionTemplate();

// "Backdrop": a wide soft glow far below the grid whose colour drifts through a few deep hues.
gs::GameObject* buildBackdrop(gs::World& world);

// "Portal" at the arena's centre, where a won level's spiral ends: a ring that opens while the player
// ship flies out and closes after, and a flash on its animator's trigger "Activar" when the ship dives in.
struct Portal {
    gs::Animator* animator = nullptr;
    gs::ParticleSystem* burst = nullptr;  // thrown out as the ship reaches it
};
Portal buildPortal(gs::World& world);

// "Win Flare", inactive: a wide white-cyan flash over the arena's centre on its animator's trigger "Win".
gs::GameObject* buildWinFlare(gs::World& world);

}  // namespace scene
