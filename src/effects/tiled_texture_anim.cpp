/*
 * Turns the game clock into a sheet tile number on each update and shows that tile on this
 * object's sprite sheet.
 */
#include "effects/tiled_texture_anim.h"

#include <algorithm>
#include <cmath>

#include "effects/SpriteSheet.h"
#include "platform/core/World.h"

GS_METHODS(tiled_texture_anim)

int tiled_texture_anim::frameAt(float t) const {
    const int tiles = std::max(1, uvAnimationTileX) * std::max(1, uvAnimationTileY);
    const double frames = std::floor(static_cast<double>(t) * framesPerSecond);
    // Wraps past the last tile: at 10 frames a second, 2.5 s gives 25 % 24 = 1.
    const long long index = static_cast<long long>(frames) % tiles;
    return static_cast<int>(index < 0 ? index + tiles : index);
}

void tiled_texture_anim::update() {
    effects::showSheetFrame(*gameObject(), uvAnimationTileX, uvAnimationTileY, frameAt(gs::Time::time()));
}
