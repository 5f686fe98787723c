#pragma once
// The helpers of play: the helper drone and the mirror clone with their vanishing effects, the power-up
// capsule's template and the explosive projectile's.

#include "platform/core/Template.h"

namespace gs {
class GameObject;
class World;
}  // namespace gs
class GameController;

namespace scene {

// Builds the drone "Ayudante" and the clone "Espejo", both hidden, beside the ship `player`, with their
// vanishing effects, and hands them and their shot pools to the game controller.
void buildAllies(gs::World& world, GameController& gc, gs::GameObject& player);

// A capsule "PowerUp", drifting inside the arena's walls: a shield unless its maker sets its kind before
// its first frame. Nothing in play places one.
gs::TemplateRef powerUpTemplate();

// An explosive projectile "Explosivo": a slug that bursts into a ship-killing blast on the first ship it
// touches, or by itself. Nothing in play fires one.
gs::TemplateRef explosiveShotTemplate();

}  // namespace scene
