/*
 * Counts how many of a level's star thresholds in Globals the points reach, giving none outside
 * levels 1 to 100.
 */
#include "game/LevelRules.h"

#include "game/Globals.h"

namespace levels {

namespace {
constexpr int kLevels = 100;
}

int starsForPoints(int level, double points) {
    if (level < 1 || level > kLevels) return 0;
    int stars = 0;
    for (const int threshold : Globals::PuntosHastaEstrellas[level - 1])
        if (threshold > 0 && points >= threshold) ++stars;
    return stars;
}

}  // namespace levels
