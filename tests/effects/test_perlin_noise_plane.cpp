// The background grid: its states with and without the ship, its timers, pause, and the few vertex rules
// whose edges a player notices.

#include <vector>

#include "effects/PerlinNoisePlane.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "scene/GridTemplate.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

const glm::vec3 kInGame{0, -60, 0}, kMenu{0, 0, -25}, kMarker{1, 2, 3};

class Grid : public test::WorldTest {
  protected:
    Grid() { build(); }
    ~Grid() override { world.reset(); }

    // A fresh world with the ship (tagged "Player") and the grid, not started yet.
    void build() {
        world = std::make_unique<World>();
        Globals::restoreInitialState();  // a rebuilt world starts afresh too
        ship = make("Ship");
        ship->setTag(links::kPlayerTag);
        ship->transform().setPosition({500, 0, 500});  // off the mesh unless a test brings it over
        grid = make("Grid");
        grid->setTag("PN");
        renderer = grid->addComponent<MeshRenderer>();
        light = grid->addComponent<Light>();
        plane = grid->addComponent<PerlinNoisePlane>();
    }

    // A grid of 4 x 3 vertices 10 apart (x from -15 to 15, z from -10 to 10), or the vertices given.
    void start(bool withShip, std::vector<glm::vec3> vertices = {}) {
        if (vertices.empty()) {
            renderer->setMesh(scene::gridMesh(4, 3, 10));
        } else {
            renderer->mesh().setVertices(std::move(vertices));
        }
        ship->setActive(withShip);
        frames(1);
    }
    const std::vector<glm::vec3>& mesh() const { return renderer->sharedMesh()->vertices(); }

    GameObject* ship;
    GameObject* grid;
    MeshRenderer* renderer;
    Light* light;
    PerlinNoisePlane* plane;
    test::StaticStateGuard guard;
};

}  // namespace

TEST_F(Grid, EachStateWithAndWithoutTheShip) {
    enum class Look { Kept, InGame, Menu };
    struct Case {
        int state;
        bool ship;
        int after;     // the state after one step
        Look look;     // where that step put the grid
        float timer;   // the state timer it started (back to 1 when it ends); 0 for none
        bool calming;  // it started the calm-down's half-second timer
    };
    const Case cases[] = {
        {1, true, 1, Look::Kept, 0, false},    {2, true, 2, Look::Kept, 0.7f, false},
        {3, true, 3, Look::Kept, 1, false},    {4, true, 4, Look::Kept, 1, false},
        {5, true, 5, Look::Kept, 1, false},    {6, true, 6, Look::Kept, 1.5f, false},
        {7, true, 7, Look::Kept, 0, false},    {0, false, 6, Look::Menu, 0, false},
        {1, false, 2, Look::InGame, 0, false}, {2, false, 2, Look::Kept, 0, false},
        {3, false, 3, Look::Kept, 0, false},   {4, false, 7, Look::InGame, 0, true},
        {5, false, 6, Look::Menu, 0, false},   {6, false, 2, Look::Kept, 0, false},
        {7, false, 7, Look::Kept, 0, true},    {9, true, 9, Look::Kept, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "state " << c.state << (c.ship ? " with" : " without") << " the ship");
        build();
        plane->state = 1;
        start(c.ship);  // with the ship this first step is its arrival; the case's step comes next
        plane->vertices.back().x += 30;  // not settled, so the calm-down runs its course
        grid->transform().setPosition(kMarker);
        LogCapture log;
        plane->ChangeState(c.state);
        frames(1);
        EXPECT_EQ(plane->state, c.after);
        const glm::vec3 at = grid->transform().position();
        EXPECT_EQ(at, c.look == Look::Kept ? kMarker : c.look == Look::InGame ? kInGame : kMenu);
        EXPECT_EQ(plane->inCourutine, c.timer > 0 || c.calming);
        if (c.timer > 0) {
            frames(int(c.timer * 50) - 3);
            EXPECT_TRUE(plane->inCourutine);
            frames(4);
            EXPECT_FALSE(plane->inCourutine);
            EXPECT_EQ(plane->state, 1);
            EXPECT_EQ(log.count("statePerlinNoise: 1"), 1);
        }
        if (c.calming) {
            EXPECT_FALSE(plane->OnPosition);
            frames(26);
            EXPECT_TRUE(plane->OnPosition);
            EXPECT_FALSE(light->enabled());
        }
    }
}

TEST_F(Grid, TheLooksSetPlaceShaderAndColour) {
    start(false);
    plane->ChangeState(5);
    frames(1);
    EXPECT_EQ(grid->transform().localScale(), glm::vec3(1, 1, 3));
    EXPECT_NEAR(grid->transform().eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(renderer->material().shaderName(), "Projector/Light");
    EXPECT_EQ(renderer->material().color(), Color(0.28f, 0.28f, 0.28f, 1));
    EXPECT_FALSE(light->enabled());

    ship->setActive(true);  // the ship arrives: the in-game look and its light
    frames(1);
    EXPECT_EQ(grid->transform().position(), kInGame);
    EXPECT_EQ(grid->transform().rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(grid->transform().localScale(), glm::vec3(1));
    EXPECT_EQ(renderer->material().shaderName(), "Legacy Shaders/Transparent/Bumped Diffuse");
    EXPECT_EQ(renderer->material().color(), Color(1, 1, 1, 0.66f));
    EXPECT_TRUE(light->enabled());
}

TEST_F(Grid, FourByMessageIsTheDeathCircleInPlayButTheRippleForAShipJustBack) {
    plane->state = 1;
    start(true);
    grid->sendMessage("ChangeState", 4);
    frames(1);
    EXPECT_EQ(plane->state, 4);
    EXPECT_GT(plane->noiseDistanceGover, 2);  // the death circle grows
    frames(47);
    EXPECT_EQ(plane->state, 4);
    frames(3);
    EXPECT_EQ(plane->state, 1);
    EXPECT_EQ(plane->noiseDistanceGover, 2);  // and the timer's end put the radii back

    // Without the ship, 4 starts the calm-down and its timer; the ship coming back stops that timer
    // and turns 4 into the ripple at once.
    ship->setActive(false);
    plane->vertices.back().x += 30;  // away from home, so the calm-down has to wait for its timer
    grid->sendMessage("ChangeState", 4);
    frames(1);
    ASSERT_EQ(plane->state, 7);
    ASSERT_TRUE(plane->inCourutine);
    ship->setActive(true);
    grid->sendMessage("ChangeState", 4);
    frames(1);
    EXPECT_EQ(plane->state, 1);
    EXPECT_FALSE(plane->inCourutine);
    frames(50);
    EXPECT_FALSE(plane->OnPosition);
    EXPECT_TRUE(light->enabled());
}

TEST_F(Grid, TwoExplosionsHalfASecondApartEndOnTheFirstOnesTimer) {
    plane->state = 1;
    start(true);
    LogCapture log;
    plane->ChangeState(6);
    frames(25);
    plane->ChangeState(6);
    frames(48);  // 1.46 s after the first
    EXPECT_EQ(plane->state, 6);
    frames(3);
    EXPECT_EQ(plane->state, 1);
    frames(50);  // past where a second timer would have ended
    EXPECT_EQ(log.count("statePerlinNoise: 1"), 1);
}

TEST_F(Grid, PauseFreezesTheMeshAndTheLook) {
    start(false);
    plane->vertices[0].x += 30;
    grid->transform().setPosition(kMarker);
    const std::vector<glm::vec3> before = mesh();
    Globals::Pause = true;
    plane->ChangeState(0);
    frames(20);
    EXPECT_EQ(mesh(), before);
    EXPECT_EQ(grid->transform().position(), kMarker);
    EXPECT_EQ(plane->state, 0);
    Globals::Pause = false;
    frames(1);
    EXPECT_EQ(grid->transform().position(), kMenu);
    EXPECT_NE(mesh(), before);
}

TEST_F(Grid, WithoutTheShipStateThreeLeavesTheMeshAsItIs) {
    start(false);
    plane->vertices[2] += glm::vec3(7, 3, -4);
    plane->ChangeState(2);
    frames(1);  // written back once, scattered
    const std::vector<glm::vec3> before = mesh();
    plane->ChangeState(3);
    frames(30);
    EXPECT_EQ(mesh(), before);
}

TEST_F(Grid, TheCalmDownAsksOnlyTheLastVertex) {
    struct Case {
        int displaced;  // which vertex is away from home
        bool ship;
        bool settles;
    };
    const Case cases[] = {{0, true, true}, {0, false, true}, {11, true, false}, {11, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vertex " << c.displaced << (c.ship ? " with" : " without"));
        build();
        plane->state = 1;
        start(c.ship);
        plane->vertices[c.displaced].x += 50;
        LogCapture log;
        plane->ChangeState(c.ship ? 5 : 7);
        frames(1);
        EXPECT_NE(plane->vertices[c.displaced], plane->PositionList[c.displaced]);
        EXPECT_EQ(plane->OnPosition, c.settles);
        EXPECT_EQ(log.count("Player null"), c.settles && c.ship ? 1 : 0);
        EXPECT_EQ(log.count("b"), c.settles && !c.ship ? 1 : 0);
        EXPECT_EQ(plane->state, c.settles && c.ship ? 1 : c.ship ? 5 : 7);
    }
}

TEST_F(Grid, TheRippleSidesBeginAtFive) {
    // The ship sits among four vertices near the mesh's centre line; only those at 5 or beyond move.
    plane->state = 1;
    start(true, {{5, 0, 0}, {4.9f, 0, 0}, {-5, 0, 0}, {-4.9f, 0, 0}});
    ship->transform().setPosition({0, 0, 0});
    plane->noiseDistanceFromPlayer = 10;
    frames(3);
    const bool moved[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plane->vertices[i].x != plane->PositionList[i].x, moved[i]) << plane->PositionList[i].x;
        EXPECT_EQ(plane->vertices[i].z, 0);  // z = 0 is inside both sides' gap: no z offset
    }
    EXPECT_EQ(mesh(), plane->vertices);
}

TEST_F(Grid, TheExplosionRingMovesOnlyWhatLiesInIt) {
    // From the mesh's origin: inside the hole, in the ring near the centre line, in the ring, beyond it.
    plane->state = 1;
    start(true, {{1.5f, 0, 0}, {0.5f, 0, 30}, {30, 0, 0}, {70, 0, 0}});
    plane->ChangeState(6);
    frames(1);
    const std::vector<glm::vec3>& v = plane->vertices;
    EXPECT_EQ(v[0], glm::vec3(1.5f, 0, 0));
    EXPECT_NE(v[1].x, 0.5f);  // drawn toward the centre line
    EXPECT_NE(v[2].x, 30);
    EXPECT_EQ(v[2].y, 0);
    EXPECT_EQ(v[2].z, 0);  // sideways only
    EXPECT_EQ(v[3], glm::vec3(70, 0, 0));
}

TEST_F(Grid, TheDeathCircleGrowsWhereTheShipWasLastSeen) {
    plane->state = 1;
    start(true);
    ship->transform().setPosition({5, 0, 0});
    frames(1);
    ship->setActive(false);
    frames(1);
    EXPECT_EQ(plane->state, 2);
    EXPECT_TRUE(plane->PlayerNull);
    frames(25);
    EXPECT_GT(plane->noiseDistanceGover, 2);
    // Vertex 5 is (-5, 0, 0), 6 is (5, 0, 0) under the ship, 11 is (15, 0, 10): outside the circle.
    EXPECT_NE(plane->vertices[6].y, 0);
    EXPECT_EQ(plane->vertices[11].y, 0);
}

TEST_F(Grid, StateZeroScattersTheGridAtStart) {
    plane->state = 0;
    Globals::Pause = true;  // so no step follows the scatter
    start(false);
    for (const glm::vec3& v : mesh()) {
        EXPECT_EQ(v.x, float(int(v.x)));
        EXPECT_GE(v.x, -10);
        EXPECT_LE(v.x, 9);
        EXPECT_EQ(v.z, 0);
    }
    EXPECT_EQ(plane->PositionList, scene::gridMesh(4, 3, 10)->vertices());
}
