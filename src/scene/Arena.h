#pragma once
// The arena's four walls and the enemy manager's pools, as the scene lays them out.

#include <vector>

#include "platform/core/Template.h"

#include <cstdint>

namespace gs {
class GameObject;
class World;
}  // namespace gs
class CreatorManager;
class poolCreator;

namespace scene {

// The layer the walls are on, named "Wall": what a boss's charge aims at.
inline constexpr int kWallLayer = 8;
uint32_t wallMask();

// The walls "Left", "Right", "Up" and "Down" at the arena's edges (x = ±185, z = ±85), in that order; the
// enemy manager moves them to their inner points (x = ±180, z = ±80) once, when it first measures them.
// Each wall's body reaches 10 units outward from where it stands.
std::vector<gs::GameObject*> buildArenaWalls(gs::World& world);
// Gives the manager its walls and six pool holders (ship types 1 to 5, then the gems) of the scene's
// templates, each starting with `amount` copies, as children of `parent` when one is given. Returns the
// pools in that order.
std::vector<poolCreator*> equipEnemyManager(gs::World& world, CreatorManager& manager, int amount = 20,
                                            gs::GameObject* parent = nullptr);
// The enemy manager as the loadout copies it: tag "ManagerNaves", its creation queue and its six pools,
// measuring the scene's walls named "Left", "Right", "Up" and "Down".
gs::TemplateRef enemyManagerTemplate(int amount = 20);

}  // namespace scene
