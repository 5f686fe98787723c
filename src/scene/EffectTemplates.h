#pragma once
// The scene's explosion templates.

#include "platform/core/Template.h"

namespace gs {
class GameObject;
class World;
}  // namespace gs

namespace scene {

// The player ship's blast where it died: a one-second fireball from the explosion sheet and a ring of
// sparks, which plays its sound and removes itself. Created rotated onto the play plane.
gs::TemplateRef playerExplosionTemplate();

// "Backdrop": a wide soft glow far below the grid whose colour drifts through a few deep hues.
gs::GameObject* buildBackdrop(gs::World& world);

}  // namespace scene
