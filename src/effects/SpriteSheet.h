#pragma once
// Shows one tile of a sprite sheet on an object's renderer.

namespace gs {
class GameObject;
}

namespace effects {

// Frame `frame` of a sheet of tilesX x tilesY tiles, counted left to right and top row first, on the
// renderer's "_MainTex" offset and scale (and on a sprite's own rectangle). Nothing without a renderer.
void showSheetFrame(gs::GameObject& object, int tilesX, int tilesY, int frame);

}  // namespace effects
