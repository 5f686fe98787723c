// The stars a level's points earn: the one reckoning the won screen keeps and the run's report gives.

#include <gtest/gtest.h>

#include "game/Globals.h"
#include "game/LevelRules.h"

namespace {

TEST(LevelStars, EachThresholdReachedEarnsOneStar) {
    Globals::CargarPuntosHastaEstrellas();  // level 5: 400, 500, 700
    struct Case {
        int level;
        double points;
        int stars;
    };
    const Case cases[] = {
        {5, 0, 0},   {5, 399.9, 0},   {5, 400, 1},     {5, 499, 1}, {5, 500, 2},   {5, 699, 2},  {5, 700, 3},
        {5, 1e9, 3}, {100, 92999, 2}, {100, 93000, 3}, {0, 1e9, 0}, {101, 1e9, 0}, {-3, 1e9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(levels::starsForPoints(c.level, c.points), c.stars) << c.level << " " << c.points;
}

// A table without thresholds (never loaded) gives no star for nothing: points of 0 must not pass a 0.
TEST(LevelStars, AThresholdOfZeroIsNoStar) {
    Globals::restoreInitialState();
    EXPECT_EQ(levels::starsForPoints(5, 0), 0);
    EXPECT_EQ(levels::starsForPoints(5, 5000), 0);
    Globals::CargarPuntosHastaEstrellas();
}

}  // namespace
