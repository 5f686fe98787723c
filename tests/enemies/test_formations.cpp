// The ten formations: where each ship of a request enters play, and the side codes of the sweepers.

#include <gtest/gtest.h>

#include "enemies/CreatorManager.h"
#include "platform/core/Random.h"

namespace {

struct Expected {
    float x, z;
};

// A manager laid out on the usual arena: inner points at x = -180 and 180, z = 80 and -80.
struct Layout {
    CreatorManager m;
    Layout(int radio, glm::vec3 centre) {
        m.wallPosition = {{-180, 2, 0}, {180, 2, 0}, {0, 2, 80}, {0, 2, -80}};
        m.Radio = radio;
        m.PosicionCenter = centre;
    }
};

void expectPositions(const CreatorManager& m, const std::vector<Expected>& want, const std::string& label) {
    ASSERT_GE(m.posicionNaves.size(), want.size()) << label;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(m.posicionNaves[i].x, want[i].x, 1e-3) << label << " ship " << i;
        EXPECT_NEAR(m.posicionNaves[i].z, want[i].z, 1e-3) << label << " ship " << i;
    }
}

}  // namespace

TEST(Formations, FixedLayoutsMatchTheirTables) {
    struct Case {
        const char* label;
        int formation, n, d, radio;
        glm::vec3 centre;
        std::vector<double> script;  // random draws, in order
        std::vector<Expected> positions;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {"ring of 4", 2, 4, 0, 30, {-50, 2, 0}, {}, {{-50, 30}, {-80, 0}, {-50, -30}, {-20, 0}}, {}},
        {"column from the Up wall", 3, 3, 0, 0, {10, 2, 0}, {0}, {{10, 75}, {10, 60}, {10, 45}}, {0, 0, 0}},
        {"column over the whole arena",
         3,
         4,
         2,
         0,
         {0, 2, 0},
         {2},
         {{0, -60}, {0, -20}, {0, 20}, {0, 60}},
         {2, 2, 2, 2}},
        {"square of 8",
         8,
         8,
         0,
         20,
         {0, 2, 0},
         {},
         {{20, 0}, {20, 20}, {-20, 20}, {0, 20}, {-20, -20}, {-20, 0}, {0, -20}, {20, -20}},
         {2, 2, 4, 4, 0, 0, 6, 6}},
        {"square of 6",
         8,
         6,
         0,
         20,
         {0, 2, 0},
         {},
         {{20, 20}, {-20, 20}, {-20, -20}, {20, -20}, {0, 0}, {0, -40}},
         {2, 4, 0, 6, 2, 4}},
        {"square of 3", 8, 3, 0, 20, {5, 2, 5}, {}, {{25, -15}, {25, -15}, {25, -15}}, {2, 2, 2}},
        {"triangle from the Right",
         9,
         4,
         1,
         9,
         {0, 2, 0},
         {},
         {{165, -81}, {165, 81}, {75, -40.5}, {75, 40.5}},
         {0, 0, 0, 0}},
        {"arrow from the Right",
         10,
         4,
         1,
         9,
         {0, 2, 0},
         {},
         {{70, 0}, {165, -81}, {165, 81}, {75, -40.5}},
         {1, 1, 1, 1}},
        {"staircase", 4, 3, 0, 0, {0, 2, 0}, {0, 0}, {{2, 2}, {6, 6}, {12, 12}}, {}},
        {"three anchors",
         5,
         3,
         0,
         0,
         {0, 2, 0},
         {10, 10, 5, 15, -5, 5},
         {{-160, 60}, {170, 50}, {-15, -70}},
         {}},
        {"four wall middles",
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
        Layout l(c.radio, c.centre);
        gs::gameRandom().clearScript();
        gs::gameRandom().script(c.script);
        l.m.CreatePosition(c.formation, c.n, c.d);
        expectPositions(l.m, c.positions, c.label);
        if (!c.codes.empty()) {
            std::vector<int> codes(l.m.ParametroDireccionRojas.begin(),
                                   l.m.ParametroDireccionRojas.begin() +
                                       std::min(l.m.ParametroDireccionRojas.size(), c.codes.size()));
            EXPECT_EQ(codes, c.codes) << c.label;
        } else {
            EXPECT_TRUE(l.m.ParametroDireccionRojas.empty()) << c.label;
        }
        EXPECT_EQ(gs::gameRandom().scriptedLeft(), 0u) << c.label << ": every scripted draw is used";
    }
    gs::gameRandom().clearScript();
}

TEST(Formations, TrianglesMakeWholePairsAndTheArrowOneApexMore) {
    for (int n : {1, 2, 5, 7}) {
        Layout nine(9, {0, 2, 0}), ten(9, {0, 2, 0});
        nine.m.CreatePosition(9, n, 0);
        ten.m.CreatePosition(10, n, 0);
        const size_t pairs = static_cast<size_t>((n + 1) / 2);
        EXPECT_EQ(nine.m.posicionNaves.size(), 2 * pairs) << n;
        EXPECT_EQ(ten.m.posicionNaves.size(), 2 * pairs + 1) << n;
        EXPECT_EQ(nine.m.ParametroDireccionRojas.front(), 2);  // direction 0 starts at the Left wall
        EXPECT_NEAR(nine.m.posicionNaves.front().x, -180 + 15, 1e-4);
    }
}

TEST(Formations, RingOfSevenLeavesAGapAndScatteredTurnsCycle) {
    Layout ring(10, {0, 2, 0});
    ring.m.CreatePosition(2, 7, 0);
    ASSERT_EQ(ring.m.posicionNaves.size(), 7u);
    // 360 div 7 = 51 degrees: the last ship sits at 357 degrees, 3 short of closing the ring.
    const glm::vec3 last = ring.m.posicionNaves.back();
    EXPECT_NEAR(std::atan2(last.z, last.x) * 180 / 3.14159265f, -3.0f, 1e-3);

    Layout corners(0, {0, 2, 0});
    corners.m.CreatePosition(6, 5, 0);
    const auto& p = corners.m.posicionNaves;
    ASSERT_EQ(p.size(), 5u);
    auto corner = [](glm::vec3 v) {
        return std::string(v.x < 0 ? "Left" : "Right") + (v.z < 0 ? "-Down" : "-Up");
    };
    EXPECT_EQ(corner(p[0]), "Left-Down");
    EXPECT_EQ(corner(p[1]), "Right-Down");
    EXPECT_EQ(corner(p[2]), "Left-Up");
    EXPECT_EQ(corner(p[3]), "Right-Up");
    EXPECT_EQ(corner(p[4]), "Left-Down");

    Layout scatter(0, {0, 2, 0});
    scatter.m.CreatePosition(1, 50, 0);
    for (const glm::vec3& v : scatter.m.posicionNaves) {
        EXPECT_GE(v.x, -170.0f);
        EXPECT_LE(v.x, 170.0f);
        EXPECT_LE(std::fabs(v.z), 90.0f);  // z's bounds reach 10 past the Up and Down inner points
    }
}

TEST(Formations, UnknownFormationsAndEmptyRequestsPlaceNothing) {
    for (int f : {0, 11, -3}) {
        Layout l(5, {0, 2, 0});
        l.m.CreatePosition(f, 4, 0);
        EXPECT_TRUE(l.m.posicionNaves.empty()) << f;
    }
    Layout l(5, {0, 2, 0});
    l.m.CreatePosition(2, 0, 0);
    EXPECT_TRUE(l.m.posicionNaves.empty());
}
