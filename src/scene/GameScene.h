#pragma once
// The game's one scene: the persistent objects every screen and level stands on.

namespace gs {
class World;
}

// Builds the scene's objects; the world wakes them in start-up priority order afterwards.
void buildGameScene(gs::World& world);
