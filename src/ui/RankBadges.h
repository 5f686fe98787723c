#pragma once
// The nine pilot rank badges, drawn by code.

#include <vector>

#include "platform/render/Sprite.h"

namespace ui {

// Badge k (0 to 8): a neon hexagon whose colour climbs with k / 3 and which holds k % 3 + 1 chevrons.
std::vector<gs::Sprite> drawRankBadges(int size = 96);

}  // namespace ui
