// The autopilot's steering: away from threats, back from the walls, and the same every time.

#include <gtest/gtest.h>

#include "game/Autopilot.h"

TEST(Autopilot, SteersAwayFromThreatsAndBackFromTheWalls) {
    Autopilot pilot;
    const struct {
        glm::vec2 ship;
        std::vector<glm::vec2> enemies;
        glm::vec2 expectSign;  // the sign each component must have (0: either)
    } cases[] = {
        {{0, 0}, {{10, 0}}, {-1, 0}},           // a ship to the right: go left
        {{0, 0}, {{0, -10}}, {0, 1}},           // a ship below: go up
        {{175, 0}, {}, {-1, 0}},                // at the right wall with nothing near: come back in
        {{0, -78}, {}, {0, 1}},                 // at the bottom wall
        {{170, 0}, {{150, 0}}, {0, 0}},         // hemmed in: whatever it does stays within the stick's range
        {{100, 40}, {}, {-1, -1}},              // nothing near: drift toward the middle
    };
    for (const auto& c : cases) {
        const glm::vec2 v = pilot.steer(c.ship, c.enemies);
        EXPECT_LE(glm::length(v), 1.0001f);
        if (c.expectSign.x != 0) EXPECT_GT(v.x * c.expectSign.x, 0) << c.ship.x << "," << c.ship.y;
        if (c.expectSign.y != 0) EXPECT_GT(v.y * c.expectSign.y, 0) << c.ship.x << "," << c.ship.y;
        EXPECT_EQ(v, pilot.steer(c.ship, c.enemies));
    }
}
