// The background grid in the real scene, through one life of the ship: it lies under the arena and covers
// what the play camera sees, ripples at the ship, grows its circle where the ship died and, once the ship
// is back, runs the revival circle and returns to the ripple.

#include <glm/gtc/type_ptr.hpp>

#include "effects/PerlinNoisePlane.h"
#include "game/SceneLinks.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerController.h"
#include "run/Autopilot.h"
#include "scene/GridTemplate.h"
#include "support/GameSceneFixture.h"
#include "ui/GameWonMenu.h"

namespace gs::test {

namespace {

class GridInScene : public GameSceneTest {};

int movedVertices(const PerlinNoisePlane& grid) {
    int n = 0;
    for (size_t i = 0; i < grid.vertices.size(); ++i) n += grid.vertices[i] != grid.PositionList[i];
    return n;
}

// The grid's triangles as the play camera sees them: the signed area of each on the screen, from its
// vertices as they stand (or at rest), through the grid's transform and the camera's view-projection; and
// whether any of it lies on the screen.
struct ScreenTriangles {
    std::vector<float> areas;
    std::vector<bool> seen;
};
ScreenTriangles onScreen(const PerlinNoisePlane& grid, const Camera& camera, bool atRest) {
    const Mesh& mesh = grid.gameObject()->getComponent<MeshRenderer>()->mesh();
    const std::vector<glm::vec3>& v = atRest ? grid.PositionList : mesh.vertices();
    const glm::mat4 m =
        camera.projectionMatrix() * camera.viewMatrix() * grid.transform().localToWorldMatrix();
    std::vector<glm::vec2> screen(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
        const glm::vec4 c = m * glm::vec4(v[i], 1);
        screen[i] = glm::vec2(c) / c.w;
    }
    const std::vector<uint32_t>& t = mesh.indices();
    ScreenTriangles out;
    for (size_t k = 0; k + 2 < t.size(); k += 3) {
        const glm::vec2 a = screen[t[k]], b = screen[t[k + 1]], c = screen[t[k + 2]];
        const glm::vec2 ab = b - a, ac = c - a;
        out.areas.push_back(ab.x * ac.y - ab.y * ac.x);
        const glm::vec2 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        out.seen.push_back(lo.x <= 1 && lo.y <= 1 && hi.x >= -1 && hi.y >= -1);
    }
    return out;
}

}  // namespace

TEST_F(GridInScene, FollowsALifeOfTheShip) {
    store.setInt("Vidas", 6);  // so the death is not the last one
    loadGame();
    GameObject* pn = world->findWithTag("PN");
    ASSERT_NE(pn, nullptr);
    auto* grid = pn->getComponent<PerlinNoisePlane>();
    // At rest it spans the arena and what the camera sees beyond its walls.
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

    GameObject* ship = world->findWithTag(links::kPlayerTag);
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

// On the menus the grid's waves show through the menu wave, which traces the grid's mesh as it stands;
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
    // Its rows run through the grid's rows as they stand, the wave's sideways sweep and all.
    const auto& traced = wave->getComponent<MeshRenderer>()->sharedMesh()->vertices();
    const auto& rows = grid->gameObject()->getComponent<MeshRenderer>()->sharedMesh()->vertices();
    const size_t columns = scene::kGridColumns,
                 between = (traced.size() / columns - 1) / (scene::kGridRows - 1);
    ASSERT_GT(between, 1u);
    for (size_t j = 0; j < size_t(scene::kGridRows); ++j)
        for (size_t i = 0; i < columns; ++i)
            EXPECT_LT(glm::length(traced[j * between * columns + i] - rows[j * columns + i]), 1e-3f)
                << j << " " << i;
    EXPECT_NE(rows[0].x, grid->PositionList[0].x) << "swept sideways";
    startLevel(1);
    EXPECT_FALSE(wave->activeSelf());
}

// The grid bends without tearing: through a life of the ship as the autopilot flies it, two explosions, a
// death and the revival, no triangle of the grid turns over on the play camera's screen at any frame. And a
// level won, its result screen and the next level's start leave nothing on it: within a second of the
// next level's start every vertex is at rest.
TEST_F(GridInScene, NeverFoldsAsThePlayCameraSeesItAndEachLevelStartsAtRest) {
    store.setInt("Vidas", 6);
    loadGame();
    auto* grid = world->findWithTag("PN")->getComponent<PerlinNoisePlane>();
    const Camera* camera = world->find(links::kCameraName)->getComponent<Camera>();
    Autopilot pilot;
    Input::setSource(&pilot);
    startLevel(1);

    float thinnest = 1e9f;  // the smallest area of a triangle against its area at rest, for the message
    int frame = 0;
    bool swayed = false;  // some vertex moved sideways: the ripple, the ring or the bend showed
    int seenTriangles = 0;
    auto check = [&](const char* when) {
        const ScreenTriangles rest = onScreen(*grid, *camera, true), now = onScreen(*grid, *camera, false);
        ASSERT_EQ(rest.areas.size(), now.areas.size());
        for (size_t k = 0; k < now.areas.size(); ++k) {
            if (!rest.seen[k] && !now.seen[k]) continue;
            ++seenTriangles;
            const float ratio = now.areas[k] / rest.areas[k];
            thinnest = std::min(thinnest, ratio);
            ASSERT_GT(ratio, 0) << "triangle " << k << " folded " << when << ", frame " << frame;
        }
        for (size_t i = 0; i < grid->vertices.size(); ++i)
            swayed |= grid->vertices[i].x != grid->PositionList[i].x ||
                      grid->vertices[i].z != grid->PositionList[i].z;
    };
    auto run = [&](float s, const char* when) {
        for (int f = 0; f < static_cast<int>(s * 60); ++f, ++frame) {
            world->runFrame(16'667);
            check(when);
            if (HasFatalFailure()) return;
        }
    };
    int rings = 0;
    for (int f = 0; f < 60 * 90 && rings < 2; ++f) {
        const int before = grid->state;
        run(1 / 60.f, "in play");
        ASSERT_FALSE(HasFatalFailure());
        rings += before != 6 && grid->state == 6;
    }
    ASSERT_EQ(rings, 2) << "two kills rang the grid";
    run(1.6f, "as the second ring spreads");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(swayed);

    world->findWithTag(links::kPlayerTag)->getComponent<PlayerController>()->morir();
    run(5, "through the death and the revival");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(grid->state, 1) << "back to the ripple";
    EXPECT_GT(seenTriangles, frame * 4) << "the camera sees a few cells of the mesh at every frame";
    RecordProperty("thinnest_triangle", std::to_string(thinnest));
    EXPECT_GT(thinnest, 0.05f);

    // The level won: the fly-out, the won screen, its next-level button, the level map's way on.
    Input::setSource(nullptr);
    gc()->Win();
    GameObject* won = nullptr;
    for (int f = 0; f < 60 * 20 && !won; ++f) {
        frames(1);
        if (GameObject* w = world->find("GameWonMenu(Clone)")) won = w;
    }
    ASSERT_NE(won, nullptr);
    seconds(2);  // the won screen's own time: the menus' waves sweep the grid
    ASSERT_GT(movedVertices(*grid), 0);
    won->getComponent<GameWonMenu>()->NextMission();
    // Next leads to the level map: its first batch, then level 2.
    GameObject* map = nullptr;
    for (int f = 0; f < 60 * 5 && !map; ++f) {
        frames(1);
        map = world->find("MenuNiveles(Clone)");
    }
    ASSERT_NE(map, nullptr);
    seconds(1.5f);
    press(&map->transform().find("Niveles/Pestanas/Pestana0")->gameObject());
    seconds(1);
    press(&map->transform().find("SelectorNiveles/Content/Lote1/Nivel1")->gameObject());
    playFromLoadout();
    ASSERT_EQ(gc()->levelStarted(), 2);
    seconds(1);
    float worst = 0;
    for (size_t i = 0; i < grid->vertices.size(); ++i)
        worst = std::max(worst, glm::length(grid->vertices[i] - grid->PositionList[i]));
    EXPECT_LT(worst, 0.1f) << "the furthest vertex from its rest a second into the next level";
}

}  // namespace gs::test
