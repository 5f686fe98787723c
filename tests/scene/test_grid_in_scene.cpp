// The background grid in the real scene, through one life of the ship: it lies under the arena and covers
// what the play camera sees, ripples at the ship, grows its circle where the ship died and, once the ship
// is back, runs the revival circle and returns to the ripple.

#include "effects/PerlinNoisePlane.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerController.h"
#include "support/GameSceneFixture.h"

namespace gs::test {

namespace {

class GridInScene : public GameSceneTest {};

int movedVertices(const PerlinNoisePlane& grid) {
    int n = 0;
    for (size_t i = 0; i < grid.vertices.size(); ++i) n += grid.vertices[i] != grid.PositionList[i];
    return n;
}

}  // namespace

TEST_F(GridInScene, FollowsALifeOfTheShip) {
    store.setInt("Vidas", 6);  // so the death is not the last one
    loadGame();
    GameObject* pn = world->findWithTag("PN");
    ASSERT_NE(pn, nullptr);
    auto* grid = pn->getComponent<PerlinNoisePlane>();
    // At rest it spans the arena and what the camera sees beyond its walls.
    EXPECT_GE(grid->PositionList.size(), 96u * 48u);
    glm::vec3 lo(0), hi(0);
    for (const glm::vec3& v : grid->PositionList) lo = glm::min(lo, v), hi = glm::max(hi, v);
    EXPECT_LE(lo.x, -185 - 80);
    EXPECT_LE(lo.z, -85 - 40);
    EXPECT_GE(hi.x, 185 + 80);
    EXPECT_GE(hi.z, 85 + 40);

    startLevel(1);
    seconds(1);
    EXPECT_EQ(grid->state, 1);
    EXPECT_EQ(pn->transform().position(), glm::vec3(0, -60, 0));
    EXPECT_TRUE(pn->getComponent<Light>()->enabled());
    EXPECT_GT(movedVertices(*grid), 0);  // the ripple at the ship

    GameObject* ship = world->findWithTag("Player");
    ship->getComponent<PlayerController>()->morir();
    seconds(0.5f);
    EXPECT_EQ(grid->state, 2);
    EXPECT_TRUE(grid->PlayerNull);
    EXPECT_GT(grid->noiseDistanceGover, grid->NDG);  // the death circle grows

    seconds(2.7f);  // revived 3 s after the death: the revival circle
    EXPECT_FALSE(grid->PlayerNull);
    EXPECT_EQ(grid->state, 2);
    EXPECT_LT(grid->noiseDistanceBegin, grid->NDB);  // shrinking
    seconds(1);
    EXPECT_EQ(grid->state, 1);
    EXPECT_EQ(grid->noiseDistanceGover, grid->NDG);
}

// On the menus the grid's waves show through the menu wave, which draws the grid's own mesh as it stands;
// play hides it.
TEST_F(GridInScene, TheMenusShowTheGridsWaveAndPlayHidesIt) {
    store.setInt("Vidas", 6);
    loadGame();
    seconds(0.5f);
    GameObject* wave = world->find("Menu Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE(wave->activeSelf());
    const auto* grid = world->findWithTag("PN")->getComponent<PerlinNoisePlane>();
    EXPECT_EQ(grid->state, 6);  // the main menu's sideways waves
    EXPECT_EQ(wave->getComponent<MeshRenderer>()->sharedMesh(),
              grid->gameObject()->getComponent<MeshRenderer>()->sharedMesh());
    startLevel(1);
    EXPECT_FALSE(wave->activeSelf());
}

}  // namespace gs::test
