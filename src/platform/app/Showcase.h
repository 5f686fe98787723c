#pragma once
// What the window shows while the scene has no camera of its own: the arena grid, a few neon models
// from the model kit and the title, so a run (and its screenshot) shows that drawing works.

namespace gs {

class World;

// Adds a camera, the grid, the models and the title to the world; nothing gameplay reads.
void buildShowcase(World& world);

}  // namespace gs
