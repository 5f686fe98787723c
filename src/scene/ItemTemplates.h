#pragma once
// The objects of the items in play: the two bombs' templates, the supernova, the freeze blast, the magnetic
// wave and the text that shows over the ship.

namespace gs {
class World;
}
class GameController;

namespace scene {

// Builds them and hands them to the game controller (`items`, `GameItems`, `Onda`, `ItemText`).
void buildItemObjects(gs::World& world, GameController& gc);

}  // namespace scene
