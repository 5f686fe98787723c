#pragma once
// The background grid as the scene lays it out: its mesh, its drawing and its tuning.

#include "platform/render/Mesh.h"

namespace gs {
class GameObject;
class World;
}  // namespace gs

namespace scene {

// The scene's grid: vertices across x and along z, and the distance between neighbours on each axis. It
// spans x ±378 and z ±210: what the play camera sees at the edges of its follow, with the boss fights'
// wider view. The mesh is coarse on purpose: the grid's ripples, rings and bends push vertices sideways by
// up to 60 units in x and 40 in z, and neighbours further apart than that never cross, so the mesh never
// folds over itself. The cell texture repeats within each mesh cell, so the lines the player sees are
// kGridCell apart and bend with the mesh.
inline constexpr int kGridColumns = 10;
inline constexpr int kGridRows = 7;
inline constexpr glm::vec2 kGridSpacing{84, 70};
inline constexpr float kGridCell = 7;

// A flat grid of columns x rows vertices `spacing` apart in the mesh's x-z plane, centred on its origin,
// row by row from -z to +z (so the last vertex is the +x, +z corner), two triangles to a cell; `tiles`
// repeats of a texture across each cell.
gs::MeshRef gridMesh(int columns, int rows, glm::vec2 spacing, glm::vec2 tiles = {1, 1});
inline gs::MeshRef gridMesh(int columns, int rows, float spacing) {
    return gridMesh(columns, rows, glm::vec2(spacing), glm::vec2(1));
}

// "Grid", tagged "PN": the mesh above with a tiled neon cell texture, a light for play, and the grid's
// state machine with the scene's tuning.
gs::GameObject* buildGrid(gs::World& world);

// "Menu Wave", the menus' backdrop: the grid's mesh as it stands, with smooth rows eased in between its
// rows, placed as the grid's menu look places it, drawn as glowing edges. On the menus the grid's waves
// fold each row of cells onto one point, which leaves a surface nothing to show; its edges trace the
// wave. The screen manager shows it on the menus only.
gs::GameObject* buildMenuWave(gs::World& world, gs::GameObject& grid);

}  // namespace scene
