// Levels with their options (the speed cycle, the bomb field, the whirlpool) played from the real scene by
// the autopilot to their end, watched frame by frame; and each of them played again from the same seed with
// its options taken out of its row, which must play out otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "effects/PerlinNoisePlane.h"
#include "enemies/SpawnBombas.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "game/VelocityControl.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TextResources.h"
#include "player/PlayerController.h"
#include "run/Autopilot.h"
#include "run/LevelLaunch.h"
#include "scene/GameScene.h"
#include "support/OwnTextRoot.h"
#include "support/StaticStateGuard.h"
#include "support/TempDir.h"
#include "ui/UIManager.h"

namespace gs::test {

namespace {

constexpr int kFps = 50;

// What one level's play showed.
struct Played {
    std::string outcome;
    double points = 0;
    int kills = 0, deaths = 0, frames = 0;
    // The speed cycle: frames the ship flew slowed, the frames its top speed disagreed with the cycle's
    // phase, and when each slow phase began and ended (seconds of play).
    int slowedFrames = 0, speedOffPhase = 0;
    std::vector<double> slowBegins, slowEnds;
    // The bomb field: the bombs each batch brought.
    std::vector<int> batches;
    // The whirlpool: frames it showed, and the grid's mean offset from rest within its bend and beyond.
    int whirlpoolFrames = 0;
    double gridInside = 0, gridOutside = 0;
    int gridSamples = 0;
    // Ships: the farthest off the play plane, and the farthest out on x and z; shots: the fastest vertical
    // speed.
    float shipOffPlane = 0, shipMaxX = 0, shipMaxZ = 0, shotVertical = 0;
};

std::vector<std::string> tableLines() {
    setTextResourceRoot({});
    return *loadTextResource("ManagerNavesV3");
}

// The level table with `level`'s speed, bombs and whirlpool flags cleared, written into `dir`.
void writeTableWithoutOptions(const std::filesystem::path& dir, int level) {
    std::vector<std::string> lines = tableLines();
    std::string& row = lines.at(static_cast<size_t>(level - 1));
    for (int field = 0; field < 3; ++field) row = row.substr(0, row.rfind(','));
    row += ",0,0,0";
    std::ofstream out(dir / "ManagerNavesV3.txt");
    for (const std::string& l : lines) out << l << "\n";
}

// Plays `level` from a fresh save with six lives, the autopilot flying, for at most `limit` seconds; with
// `withOptions` false, from a level table without the level's options.
Played play(int level, bool withOptions, double limit) {
    TempDir table;
    PreferenceStore store;
    StaticStateGuard guard{&store};
    if (!withOptions) {
        writeTableWithoutOptions(table.path, level);
        useOwnTextRoot(table.path);
    }
    gameRandom().seed(7);
    auto world = std::make_unique<World>();
    auto frame = [&] { world->runFrame(1'000'000 / kFps); };
    world->system<InputSystem>();
    world->system<RenderSystem>().setDrawing(false);
    world->loadScene([](World& w) { buildGameScene(w); });
    frame();
    Globals::Vidas = 6;
    Autopilot pilot;
    Input::setSource(&pilot);
    run::launchLevel(level);
    auto* gc = world->findWithTag(links::kGameControllerTag)->getComponent<GameController>();
    auto* screens = world->find(links::kScreenManagerName)->getComponent<UIManager>();
    for (int f = 0; f < 10 && gc->levelStarted() != level; ++f) frame();
    EXPECT_EQ(gc->levelStarted(), level);
    const int killsBefore = Globals::EnemyDestroy;

    Played p;
    auto* ship = gc->Player->getComponent<PlayerController>();
    VelocityControl* cycle =
        gc->speedController ? gc->speedController->getComponent<VelocityControl>() : nullptr;
    SpawnBombas* field = gc->spawnBombas ? gc->spawnBombas->getComponent<SpawnBombas>() : nullptr;
    auto* grid = world->findWithTag("PN")->getComponent<PerlinNoisePlane>();
    bool wasSlowed = false;
    int bombsBefore = 0;
    static const Name kShip("Nave"), kShot("Shoot");
    for (; p.frames < limit * kFps && screens->outcome.empty(); ++p.frames) {
        frame();
        const double t = (p.frames + 1.0) / kFps;
        if (cycle && cycle->isActiveAndEnabled()) {
            const bool slowed = cycle->slowed();
            if (slowed != wasSlowed) (slowed ? p.slowBegins : p.slowEnds).push_back(t);
            wasSlowed = slowed;
            p.slowedFrames += slowed;
            if (ship->isActiveAndEnabled() && ship->speedFactor(SpeedSource::Dust) == 1 &&
                ship->speedFactor(SpeedSource::Boost) == 1) {
                const float expected = ship->v * (slowed ? cycle->velocityFactor : 1);
                p.speedOffPhase += std::abs(ship->velocidad - expected) > 1e-4f;
            }
        }
        if (field && field->isActiveAndEnabled()) {
            const int bombs = field->cuantasBombas(2);
            if (bombs > bombsBefore) p.batches.push_back(bombs - bombsBefore);
            bombsBefore = bombs;
        }
        if (GameObject* vortex = gc->agujero.get(); vortex && vortex->activeInHierarchy()) {
            ++p.whirlpoolFrames;
            // Sampled in the grid's play state only: a kill's ring moves the whole grid, bend or not.
            if (p.whirlpoolFrames % kFps == 0 && grid->state == 1) {
                const glm::vec3 c = vortex->transform().position();
                const glm::vec3 at = gc->Player->transform().position();
                double in = 0, out = 0;
                int nIn = 0, nOut = 0;
                for (size_t i = 0; i < grid->vertices.size(); ++i) {
                    const glm::vec3& rest = grid->PositionList[i];
                    if (glm::length(glm::vec2(rest.x - at.x, rest.z - at.z)) <
                        grid->noiseDistanceFromPlayer + 20)
                        continue;  // the ship's own ripple
                    const double offset = glm::length(grid->vertices[i] - rest);
                    const float d = glm::length(glm::vec2(rest.x - c.x, rest.z - c.z));
                    if (d <= grid->noiseDistanceFromRemolino) {
                        in += offset;
                        ++nIn;
                    } else if (d > grid->noiseDistanceFromRemolino + 20) {
                        out += offset;
                        ++nOut;
                    }
                }
                if (nIn > 0 && nOut > 0) {
                    p.gridInside += in / nIn;
                    p.gridOutside += out / nOut;
                    ++p.gridSamples;
                }
            }
        }
        for (GameObject* s : world->objectsWithTag(kShip)) {
            const glm::vec3 pos = s->transform().position();
            p.shipOffPlane = std::max(p.shipOffPlane, std::abs(pos.y - 2));
            p.shipMaxX = std::max(p.shipMaxX, std::abs(pos.x));
            p.shipMaxZ = std::max(p.shipMaxZ, std::abs(pos.z));
        }
        for (GameObject* s : world->objectsWithTag(kShot))
            if (auto* body = s->getComponent<Rigidbody>())
                p.shotVertical = std::max(p.shotVertical, std::abs(body->velocity().y));
    }
    p.outcome = screens->outcome;
    p.points = Globals::Puntos;
    p.kills = Globals::EnemyDestroy - killsBefore;
    p.deaths = gc->deathsInLevel;
    if (p.gridSamples > 0) {
        p.gridInside /= p.gridSamples;
        p.gridOutside /= p.gridSamples;
    }
    Input::setSource(nullptr);
    world.reset();
    return p;
}

struct Options {
    int level;
    const char* what;
    bool speed, bombs, whirlpool;
    double limit;  // seconds: past the level's own end
};

class LevelOptions : public ::testing::TestWithParam<Options> {};

std::string describe(const Played& p) {
    char line[200];
    std::snprintf(line, sizeof line, "%s after %.1f s, %.0f points, %d kills, %d deaths", p.outcome.c_str(),
                  p.frames / double(kFps), p.points, p.kills, p.deaths);
    return line;
}

}  // namespace

// Each option shows for as long as its level runs and does what it should frame by frame; the level ends; and
// the same level from the same seed without its options plays out otherwise and shows none of them.
TEST_P(LevelOptions, ShowForTheWholeLevelAndChangeHowItPlays) {
    const Options o = GetParam();
    const Played with = play(o.level, true, o.limit);
    const Played without = play(o.level, false, o.limit);
    std::printf("level %d (%s): %s; without its options: %s\n", o.level, o.what, describe(with).c_str(),
                describe(without).c_str());

    EXPECT_FALSE(with.outcome.empty()) << "level " << o.level << " did not end";
    EXPECT_FALSE(without.outcome.empty()) << "level " << o.level << " without options did not end";
    EXPECT_TRUE(with.outcome != without.outcome || with.frames != without.frames ||
                with.points != without.points || with.kills != without.kills || with.deaths != without.deaths)
        << describe(with);

    // The speed cycle: slowed from 15 s to 22 s of every 22, the ship's top speed with it in the same frame.
    if (o.speed) {
        ASSERT_FALSE(with.slowBegins.empty());
        std::printf("  slowed %d frames, %zu slow phases, top speed off its phase in %d frames\n",
                    with.slowedFrames, with.slowBegins.size(), with.speedOffPhase);
        const double start = with.slowBegins[0] - 15;
        for (size_t k = 0; k < with.slowBegins.size(); ++k)
            EXPECT_NEAR(with.slowBegins[k], start + 15 + 22.0 * k, 1.5 / kFps) << "slow phase " << k;
        for (size_t k = 0; k < with.slowEnds.size(); ++k)
            EXPECT_NEAR(with.slowEnds[k], start + 22 + 22.0 * k, 1.5 / kFps) << "slow phase " << k;
        EXPECT_EQ(with.speedOffPhase, 0);
    } else {
        EXPECT_EQ(with.slowedFrames, 0);
    }
    EXPECT_EQ(without.slowedFrames, 0);

    // The bomb field: batches of ten for as long as the level runs.
    if (o.bombs) {
        std::printf("  %zu bomb batches\n", with.batches.size());
        ASSERT_FALSE(with.batches.empty());
        for (int b : with.batches) EXPECT_EQ(b, SpawnBombas::kBatch);
    } else {
        EXPECT_TRUE(with.batches.empty());
    }
    EXPECT_TRUE(without.batches.empty());

    // The whirlpool: the grid bends around it.
    if (o.whirlpool) {
        ASSERT_GT(with.gridSamples, 0);
        std::printf("  whirlpool %.1f s; grid offset %.2f within its bend, %.2f beyond (%d samples)\n",
                    with.whirlpoolFrames / double(kFps), with.gridInside, with.gridOutside, with.gridSamples);
        EXPECT_GT(with.gridInside, 3 * with.gridOutside);
    } else {
        EXPECT_EQ(with.whirlpoolFrames, 0);
    }
    EXPECT_EQ(without.whirlpoolFrames, 0);

    // Whatever pulls or slows them, ships keep to the play plane inside the arena and shots fly level.
    // (The walkable area reaches x 185 and z 85, under the walls' bodies.)
    for (const Played* p : {&with, &without}) {
        std::printf("  %s: ships %.4f off the plane, out to x %.2f and z %.2f; shots' vertical speed %.4f\n",
                    p == &with ? "with" : "without", p->shipOffPlane, p->shipMaxX, p->shipMaxZ,
                    p->shotVertical);
        EXPECT_LT(p->shipOffPlane, 1e-3f);
        EXPECT_LE(p->shipMaxX, 185.0f);
        EXPECT_LE(p->shipMaxZ, 85.0f);
        EXPECT_LT(p->shotVertical, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(FromTheTable, LevelOptions,
                         ::testing::Values(Options{28, "timed, speed", true, false, false, 200},
                                           Options{41, "timed, bombs", false, true, false, 260},
                                           Options{51, "timed, whirlpool", false, false, true, 700},
                                           Options{45, "timed, bombs and whirlpool", false, true, true, 280}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace gs::test
