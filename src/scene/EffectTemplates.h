#pragma once
// The scene's explosion templates.

#include "platform/core/Template.h"

namespace gs {
class Animator;
class GameObject;
class ParticleSystem;
class World;
}  // namespace gs

namespace scene {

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
