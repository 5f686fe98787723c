#pragma once
// The nine pilot rank badges, drawn by code.

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"

namespace ui {

// A square sprite of `size` pixels painted by `paint`, which gets each pixel's centre in -1..1 (row 0 at the
// bottom) and gives its colour.
gs::Sprite paintSprite(int size, const std::function<glm::vec4(glm::vec2)>& paint);

// Badge k (0 to 8): a neon hexagon whose colour climbs with k / 3 and which holds k % 3 + 1 chevrons.
std::vector<gs::Sprite> drawRankBadges(int size = 96);

}  // namespace ui
