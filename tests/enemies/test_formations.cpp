// The ten formations: where each ship of a request enters play, and the side codes of the sweepers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/CreatorManager.h"
#include "enemies/Formations.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"

namespace {

// The usual arena's inner points: x = -180 and 180, z = 80 and -80.
constexpr formations::Walls kArena = {{{-180, 2, 0}, {180, 2, 0}, {0, 2, 80}, {0, 2, -80}}};

// The aggregate takes its fields in another order than these parameters: walls, radius and centre
// come first, then the ship count and the direction.
formations::Request request(int n, int d, int radio, glm::vec3 centre) {
    return {kArena, radio, centre, n, d};
}

// A manager laid out on the usual arena.
struct Layout {
    // Holds the same walls, radius and centre that request() passes, so a manager's layout can be
    // compared with a direct call of the formation.
    CreatorManager m;
    Layout(int radio, glm::vec3 centre) {
        m.wallPosition.assign(kArena.begin(), kArena.end());
        m.Radio = radio;
        m.PosicionCenter = centre;
    }
};

// Height is left out: the table checks a ship's place on the plane alone.
struct Expected {
    float x, z;
};

// Compares the leading ships, since a layout may return more places than the table lists. The
// ASSERT leaves this helper but not the calling test, which goes on with its other checks.
void expectPositions(const std::vector<glm::vec3>& got, const std::vector<Expected>& want,
                     const std::string& label) {
    ASSERT_GE(got.size(), want.size()) << label;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << label << " ship " << i;
        EXPECT_NEAR(got[i].z, want[i].z, 1e-3) << label << " ship " << i;
    }
}

}  // namespace

TEST(Formations, FixedLayoutsMatchTheirTables) {
    struct Case {
        const char* label;
        formations::Formation layout;
        int formation, n, d, radio;
        glm::vec3 centre;
        std::vector<double> script;  // random draws, in order
        std::vector<Expected> positions;
        // An empty list means that the formation must return no codes at all, not that they go
        // unchecked.
        std::vector<int> codes;
    };
    // How some rows come about: a ring of 4 steps by 360 / 4 = 90 degrees and starts one step
    // round, at +z, so its last ship lies at +x. The column from the Up wall starts 5 inside 80,
    // at 75, and goes on by 15 to 60 and 45. Over the whole arena the gap is 160 / 4 = 40 with
    // half a gap at each end: -60, -20, 20, 60. The arrow puts its apex (70, 0) first, and the
    // triangle's places follow.
    const Case cases[] = {
        {"ring of 4",
         formations::ring,
         2,
         4,
         0,
         30,
         {-50, 2, 0},
         {},
         {{-50, 30}, {-80, 0}, {-50, -30}, {-20, 0}},
         {}},
        {"column from the Up wall",
         formations::wallColumn,
         3,
         3,
         0,
         0,
         {10, 2, 0},
         {0},
         {{10, 75}, {10, 60}, {10, 45}},
         {0, 0, 0}},
        {"column over the whole arena",
         formations::wallColumn,
         3,
         4,
         2,
         0,
         {0, 2, 0},
         {2},
         {{0, -60}, {0, -20}, {0, 20}, {0, 60}},
         {2, 2, 2, 2}},
        {"square of 8",
         formations::square,
         8,
         8,
         0,
         20,
         {0, 2, 0},
         {},
         {{20, 0}, {20, 20}, {-20, 20}, {0, 20}, {-20, -20}, {-20, 0}, {0, -20}, {20, -20}},
         {2, 2, 4, 4, 0, 0, 6, 6}},
        {"square of 6",
         formations::square,
         8,
         6,
         0,
         20,
         {0, 2, 0},
         {},
         {{20, 20}, {-20, 20}, {-20, -20}, {20, -20}, {0, 0}, {0, -40}},
         {2, 4, 0, 6, 2, 4}},
        {"square of 3",
         formations::square,
         8,
         3,
         0,
         20,
         {5, 2, 5},
         {},
         {{25, -15}, {25, -15}, {25, -15}},
         {2, 2, 2}},
        {"triangle from the Right",
         formations::triangle,
         9,
         4,
         1,
         9,
         {0, 2, 0},
         {},
         {{165, -81}, {165, 81}, {75, -40.5}, {75, 40.5}},
         {0, 0, 0, 0}},
        {"arrow from the Right",
         formations::arrow,
         10,
         4,
         1,
         9,
         {0, 2, 0},
         {},
         {{70, 0}, {165, -81}, {165, 81}, {75, -40.5}},
         {1, 1, 1, 1}},
        {"staircase", formations::staircase, 4, 3, 0, 0, {0, 2, 0}, {0, 0}, {{2, 2}, {6, 6}, {12, 12}}, {}},
        {"three anchors",
         formations::threeAnchors,
         5,
         3,
         0,
         0,
         {0, 2, 0},
         {10, 10, 5, 15, -5, 5},
         {{-160, 60}, {170, 50}, {-15, -70}},
         {}},
        {"four wall middles",
         formations::fourWallMiddles,
         7,
         4,
         0,
         0,
         {0, 2, 0},
         {2, -2, 2, 17, -2, 2, 17, 17},
         {{-176, -4}, {176, 34}, {-4, 76}, {34, -46}},
         {}},
    };
    for (const Case& c : cases) {
        // A fresh source for each case, so draws that one layout leaves unused cannot shift the
        // next.
        gs::Random random;
        random.script(c.script);
        const formations::Places p = c.layout(request(c.n, c.d, c.radio, c.centre), random);
        expectPositions(p.positions, c.positions, c.label);
        if (!c.codes.empty()) {
            // The min keeps the end iterator inside the returned codes. If too few come back, the
            // shorter copy fails the comparison below instead of reading past the end.
            const std::vector<int> codes(p.codes.begin(),
                                         p.codes.begin() + std::min(p.codes.size(), c.codes.size()));
            EXPECT_EQ(codes, c.codes) << c.label;
        } else {
            EXPECT_TRUE(p.codes.empty()) << c.label;
        }
        EXPECT_EQ(random.scriptedLeft(), 0u) << c.label << ": every scripted draw is used";

        // The manager lays out the request by the formation's number, drawing from the game's source.
        Layout l(c.radio, c.centre);
        // The game's source is shared between cases and tests, so leftover draws are dropped
        // before this case queues its own.
        gs::gameRandom().clearScript();
        gs::gameRandom().script(c.script);
        l.m.CreatePosition(c.formation, c.n, c.d);
        // Here the whole lists must match exactly, heights and ships beyond the table included,
        // because both runs had the same request and the same draws.
        EXPECT_EQ(l.m.posicionNaves, p.positions) << c.label;
        EXPECT_EQ(l.m.ParametroDireccionRojas, p.codes) << c.label;
        EXPECT_EQ(gs::gameRandom().scriptedLeft(), 0u) << c.label;
    }
    gs::gameRandom().clearScript();
}

TEST(Formations, TrianglesMakeWholePairsAndTheArrowOneApexMore) {
    // Odd counts round up to a whole pair: 5 ships give (5 + 1) / 2 = 3 pairs, so 6 places for the
    // triangle and 7 for the arrow. The place list can therefore be longer than the requested
    // count.
    for (int n : {1, 2, 5, 7}) {
        gs::Random random;
        const formations::Places nine = formations::triangle(request(n, 0, 9, {0, 2, 0}), random);
        const formations::Places ten = formations::arrow(request(n, 0, 9, {0, 2, 0}), random);
        const size_t pairs = static_cast<size_t>((n + 1) / 2);
        EXPECT_EQ(nine.positions.size(), 2 * pairs) << n;
        EXPECT_EQ(ten.positions.size(), 2 * pairs + 1) << n;
        EXPECT_EQ(nine.codes.front(), 2);  // direction 0 starts at the Left wall
        EXPECT_NEAR(nine.positions.front().x, -180 + 15, 1e-4);
    }
}

TEST(Formations, RingOfSevenLeavesAGapAndScatteredTurnsCycle) {
    gs::Random random;
    const formations::Places ring = formations::ring(request(7, 0, 10, {0, 2, 0}), random);
    ASSERT_EQ(ring.positions.size(), 7u);
    // 360 div 7 = 51 degrees: the last ship sits at 357 degrees, 3 short of closing the ring.
    const glm::vec3 last = ring.positions.back();
    // atan2 answers between -180 and 180 degrees, so 357 reads as -3.
    EXPECT_NEAR(std::atan2(last.z, last.x) * 180 / gs::kPi, -3.0f, 1e-3);

    const auto p = formations::fourCorners(request(5, 0, 0, {0, 2, 0}), random).positions;
    ASSERT_EQ(p.size(), 5u);
    // The signs of x and z alone name the corner, so the random offset of a ship within its corner
    // doesn't matter.
    auto corner = [](glm::vec3 v) {
        return std::string(v.x < 0 ? "Left" : "Right") + (v.z < 0 ? "-Down" : "-Up");
    };
    EXPECT_EQ(corner(p[0]), "Left-Down");
    EXPECT_EQ(corner(p[1]), "Right-Down");
    EXPECT_EQ(corner(p[2]), "Left-Up");
    EXPECT_EQ(corner(p[3]), "Right-Up");
    EXPECT_EQ(corner(p[4]), "Left-Down");

    // The draws are free here, so fifty ships are held to the bounds instead of to exact places; x
    // stays 10 inside the side walls, 180 - 10 = 170.
    for (const glm::vec3& v : formations::scatter(request(50, 0, 0, {0, 2, 0}), random).positions) {
        EXPECT_GE(v.x, -170.0f);
        EXPECT_LE(v.x, 170.0f);
        EXPECT_LE(std::fabs(v.z), 90.0f);  // z's bounds reach 10 past the Up and Down inner points
    }
}

TEST(Formations, UnknownFormationsAndEmptyRequestsPlaceNothing) {
    // 0 and 11 lie just outside the valid numbers 1 to 10.
    for (int f : {0, 11, -3}) {
        Layout l(5, {0, 2, 0});
        l.m.CreatePosition(f, 4, 0);
        EXPECT_TRUE(l.m.posicionNaves.empty()) << f;
    }
    // A known formation with no ships: the ring's step is 360 div n, which has no value for 0, yet
    // the request must simply place nothing.
    Layout l(5, {0, 2, 0});
    l.m.CreatePosition(2, 0, 0);
    EXPECT_TRUE(l.m.posicionNaves.empty());
}

TEST(Formations, TheManagerKeepsTheWallSpacingOfTheLastFormationThatSetIt) {
    struct Step {
        int formation, n, d;
        float offsetFromWall, offsetPosition;  // after the layout
    };
    // The order of the rows matters, as each one starts from the spacing the row before left
    // behind. The first shows the manager's initial 50 and 100. The second works out 160 / 4 = 40
    // and half of that, 20. Formations 9 and 1 change the wall offset to 15 and 10 while the 40
    // stays, until the last column sets 5 and 15.
    const Step steps[] = {
        {2, 4, 0, 50, 100},  // a ring sets neither
        {3, 4, 2, 20, 40},   // a column over the arena's 160 between Up and Down
        {8, 4, 0, 20, 40},  {9, 4, 0, 15, 40}, {1, 4, 0, 10, 40}, {3, 2, 0, 5, 15},
    };
    Layout l(5, {0, 2, 0});
    for (const Step& s : steps) {
        l.m.CreatePosition(s.formation, s.n, s.d);
        EXPECT_FLOAT_EQ(l.m.offsetFromWall, s.offsetFromWall) << s.formation;
        EXPECT_FLOAT_EQ(l.m.offsetPosition, s.offsetPosition) << s.formation;
    }
}
