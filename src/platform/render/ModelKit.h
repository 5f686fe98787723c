#pragma once
// Meshes, materials and textures made by code: the neon look of every ship, boss, shot, gem and item.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace gs {

class GameObject;

// Outlines on the x-z plane (the play plane), counter-clockwise seen from above, not closed (the last
// point joins the first).
namespace Outline {
std::vector<glm::vec2> regular(int sides, float radius, float startDegrees = 0);
std::vector<glm::vec2> star(int points, float outerRadius, float innerRadius);
// A dart (the player's and enemies' ship shapes): nose at +z, swept wings, a notch at the tail.
std::vector<glm::vec2> dart(float length, float width, float notch);
// The outline scaled by (sx, sz).
std::vector<glm::vec2> scaled(std::vector<glm::vec2> outline, glm::vec2 scale);
}  // namespace Outline

namespace ModelKit {
// A prism: the outline (star-shaped around its centroid) extruded along y, centred on y = 0, with flat
// shading (separate vertices per face).
MeshRef extrude(const std::vector<glm::vec2>& outline, float height);
// A flat ring in the x-z plane.
MeshRef ring(float outerRadius, float innerRadius, int segments);
// The outline as a closed loop of line segments at height y (drawn with a line topology).
MeshRef wireOutline(const std::vector<glm::vec2>& outline, float y = 0);
// The outline as a flat band `width` across at height y, one quad per edge running half a width past both
// corners so the joins close: a line that keeps its width in world units, so it scales with the screen.
// Closed unless `open`, then the last point does not join the first.
MeshRef bandOutline(const std::vector<glm::vec2>& outline, float width, float y = 0, bool open = false);

// A glowing material: additive, the colour scaled by glow.
MaterialRef neon(const Color& color, float glow = 1);
// A lit body with a highlight.
MaterialRef solid(const Color& color);

// The width of a model's outline: about 3 px at 720p under the play camera, more on larger screens.
constexpr float kOutlineWidth = 0.45f;

// Adds a neon model under parent: a dark lit body and a bright band along its top edge.
GameObject* neonShape(GameObject& parent, const std::vector<glm::vec2>& outline, float height,
                      const Color& color, float outlineWidth = kOutlineWidth);
}  // namespace ModelKit

// Textures drawn by code. Every one but radial's is made once for each set of parameters and shared by all
// that ask for it, so it is never to be edited.
namespace TextureKit {
// A new white square texture whose alpha depends only on the distance from its centre, in radii (1 at the
// middle of an edge): `alphaAt` maps that distance to an alpha from 0 to 1.
TextureRef radial(int size, const std::function<float(float)>& alphaAt);
// A soft round glow, bright white at the centre fading to transparent at the edge.
const TextureRef& glowDot(int size);
// A soft ring at the given fraction of the radius.
const TextureRef& ring(int size, float radiusFraction = 0.75f, float thickness = 0.12f);
// An explosion in 24 frames (6 columns by 4 rows, read from the top left): a flash, then a spreading
// ring of sparks that fades; white, for a material to tint.
const TextureRef& explosionSheet(int frameSize);
constexpr int kExplosionColumns = 6, kExplosionRows = 4, kExplosionFrames = 24;
// One cell of a neon grid, to be tiled (it repeats): a thin bright line along each border with a soft
// glow either side, in `color`, and nothing in between.
const TextureRef& gridCell(int size, const Color& color);
}  // namespace TextureKit

}  // namespace gs
