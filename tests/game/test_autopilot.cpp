// The autopilot's choices: clear of ships, in range of its target, after the gems, inside the walls, and
// the same every time.

#include <gtest/gtest.h>

#include <cmath>

#include "game/Autopilot.h"

namespace {
using Enemy = Autopilot::Enemy;
using Situation = Autopilot::Situation;
}  // namespace

TEST(Autopilot, SteersClearOfShipsTowardItsTargetAndTheGems) {
    const Autopilot pilot;
    const struct {
        const char* what;
        Situation s;
        glm::vec2 expectSign;  // the sign each component of the stick must have (0: either)
    } cases[] = {
        {"a ship about to touch on the right: go left", {{0, 0}, {0, 0}, {{{4, 0}, {0, 0}, true}}, {}, false}, {-1, 0}},
        {"a ship coming fast from below: get out of its way upward",
         {{0, 0}, {0, 0}, {{{0, -14}, {0, 12}, true}}, {}, false}, {0, 1}},
        {"a lone ship far to the right: close in", {{0, 0}, {0, 0}, {{{70, 0}, {0, 0}, true}}, {}, false}, {1, 0}},
        {"shielded, a ship near: ram it", {{0, 0}, {0, 0}, {{{10, 0}, {0, 0}, true}}, {}, true}, {1, 0}},
        {"gems out of reach above: fetch them", {{0, 0}, {0, 0}, {}, {{{0, 45}}, {{3, 46}}}, false}, {0, 1}},
        {"against the right wall with nothing near: come back in", {{175, 0}, {0, 0}, {}, {}, false}, {-1, 0}},
        {"in the bottom corner: come back in", {{-175, -75}, {0, 0}, {}, {}, false}, {1, 1}},
    };
    for (const auto& c : cases) {
        const Enemy* target = Autopilot::pickTarget(c.s);
        const glm::vec2 v = pilot.steer(c.s, target);
        EXPECT_LE(glm::length(v), 1.0001f) << c.what;
        if (c.expectSign.x != 0) EXPECT_GT(v.x * c.expectSign.x, 0) << c.what;
        if (c.expectSign.y != 0) EXPECT_GT(v.y * c.expectSign.y, 0) << c.what;
        EXPECT_EQ(v, pilot.steer(c.s, target)) << c.what;
    }
    // Between a ship and the wall it slips out sideways, not into the wall or back into the ship.
    const Situation pinned{{170, 0}, {0, 0}, {{{162, 0}, {5, 0}, true}}, {}, false};
    const glm::vec2 v = pilot.steer(pinned, Autopilot::pickTarget(pinned));
    EXPECT_GT(std::fabs(v.y), 0.4f);
}

TEST(Autopilot, AimsWhereItsShotsMeetTheNearestShipThatCanBeHit) {
    const Autopilot pilot;
    // Ships still arriving cannot be hit: the nearer one is passed over.
    const Situation s{{0, 0}, {0, 0}, {{{5, 5}, {0, 0}, false}, {{30, 0}, {0, 0}, true}, {{-50, 0}, {0, 0}, true}}, {}, false};
    const Enemy* target = Autopilot::pickTarget(s);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->pos, glm::vec2(30, 0));
    EXPECT_EQ(Autopilot::pickTarget(Situation{{0, 0}, {0, 0}, {{{5, 5}, {0, 0}, false}}, {}, false}), nullptr);

    // A still ship: straight at it. A ship crossing: ahead of it, by its speed over the shots' speed.
    const glm::vec2 still = pilot.lead({0, 0}, {{30, 0}, {0, 0}, true});
    EXPECT_NEAR(still.x, 1, 1e-5f);
    EXPECT_NEAR(still.y, 0, 1e-5f);
    const glm::vec2 crossing = pilot.lead({0, 0}, {{30, 0}, {0, 10}, true});
    EXPECT_NEAR(glm::length(crossing), 1, 1e-5f);
    EXPECT_NEAR(crossing.y / crossing.x, 10 / std::sqrt(pilot.shotSpeed * pilot.shotSpeed - 100), 1e-4f);
}
