#pragma once
// The bomb field of bomb levels, with its two bomb pools and the missions it judges.

namespace gs {
class World;
}
class GameController;

namespace scene {

// Builds the field switched off and hands it to the game controller (`spawnBombas`), which shows it for the
// levels whose row asks for bombs.
void buildBombField(gs::World& world, GameController& gc);

}  // namespace scene
