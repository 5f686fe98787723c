#pragma once
// The pickups and targets of the arena: the mystic stone with its crystal, the bonus grid with its bonus
// targets, and the splitting orb and the orbiting target.

#include "platform/core/Template.h"

namespace gs {
class GameObject;
class World;
}  // namespace gs
class GameController;

namespace scene {

// The stone the game controller lays (`piedraMistica`) and the bonus grid it asks for (`objetoX2`, the
// scene object "SpawnX2").
void buildPickupObjects(gs::World& world, GameController& gc);

// "PiedraMistica": the stone, with its light, its break and its crystal ("Cristal") as inactive children.
gs::TemplateRef mysticStoneTemplate();
// "ItemX2": a bonus target, inactive, coloured by the grid.
gs::TemplateRef bonusTargetTemplate();
// "Resistencia": a layer-1 orb that splits into two layer-2 orbs, each splitting into two of layer 3.
gs::TemplateRef splittingOrbTemplate();
// "RotationItem": a target running its ellipse round where it is placed.
gs::TemplateRef orbitingTargetTemplate();

}  // namespace scene
