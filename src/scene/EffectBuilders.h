#pragma once
// The pieces the scene's ships, bosses, items and effects are put together from: glowing sparks, flat glows,
// the burning explosion sheet and the arrival portal. A boss template takes its portal and its death here.

#include <glm/glm.hpp>

#include "platform/core/Mathf.h"
#include "platform/render/Texture.h"

namespace gs {
class GameObject;
class ParticleSystem;
class SphereCollider;
class SpriteRenderer;
}  // namespace gs

namespace scene {

// A child of `parent` named `name`, placed at `at` in its parent's frame and turned `yaw` degrees about y.
gs::GameObject* child(gs::GameObject& parent, const char* name, glm::vec3 at, float yaw = 0);
// A sphere trigger of `radius` on `o`.
gs::SphereCollider* sphereTrigger(gs::GameObject& o, float radius);

// A one-shot throw of glowing sparks: how many, their ranges of speed, life and size, their drag, and the
// seconds within which all of them are thrown.
struct SparkBurst {
    int count;
    glm::vec2 speed, lifetime, size;
    float drag;
    float duration = 0.1f;
};
// Adds the burst as a child named `name`; it plays when its object first wakes, and again at each
// enabling when `everyEnabling` (a pooled wreck's).
gs::ParticleSystem* addSparks(gs::GameObject& parent, const char* name, const gs::Color& color,
                              const SparkBurst& burst, bool everyEnabling = false);

// A sprite lying on the play plane, additive, in `color`, `scale` units across.
gs::SpriteRenderer* flatGlow(gs::GameObject& parent, const char* name, const gs::TextureRef& texture,
                             const gs::Color& color, float scale);

// The explosion sheet's first frame on `o`, its white tinted by `color` driven by `glow`, for an animator
// to step through the sheet's columns and rows.
gs::SpriteRenderer* addExplosionSprite(gs::GameObject& o, const gs::Color& color, float glow);

// A wreck's blast: child `name` of `parent` lying on the play plane, `size` units across, in `color` driven
// by `glow`. Each time it is switched on it burns through the sheet once, rings the background grid and
// sounds, and switches itself off at the end.
gs::GameObject* buildExplosion(gs::GameObject& parent, const char* name, const gs::Color& color, float size,
                               float glow);

// A boss's death: "Explosion" under the boss's root, inactive, staged for `body` by its
// ExplosionComandante: a blast ("Blast", `size` across, a unit above the plane, the grid ringing at once)
// in the boss's colour, and sparks thrown wide that fly on well after the flash.
gs::GameObject* buildBossExplosion(gs::GameObject& root, gs::GameObject& body, const gs::Color& color,
                                   float size);

// "Portal" under `parent`: the ring an enemy ship or a boss comes through, flat on the play plane, `size`
// units across, in `color` driven by `glow`.
gs::GameObject* buildArrivalPortal(gs::GameObject& parent, const gs::Color& color, float size, float glow);

}  // namespace scene
