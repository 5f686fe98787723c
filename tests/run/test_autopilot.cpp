// The autopilot's choices: clear of ships, in range of its target, after the gems, inside the walls, on the
// ship that needs the shots, and the same every time.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

#include "enemies/CreatorManager.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "run/Autopilot.h"
#include "support/GameSceneFixture.h"
#include "support/OwnTextRoot.h"
#include "support/TempDir.h"

namespace {

using Enemy = Autopilot::Enemy;
using Situation = Autopilot::Situation;

Enemy ship(glm::vec2 pos, glm::vec2 vel = {0, 0}, bool hittable = true) {
    Enemy e;
    e.pos = pos;
    e.vel = vel;
    e.hittable = hittable;
    e.health = 7;
    return e;
}

Situation at(glm::vec2 where, std::vector<Enemy> enemies = {}, std::vector<glm::vec2> gems = {},
             bool shielded = false) {
    Situation s;
    s.ship = where;
    s.enemies = std::move(enemies);
    for (glm::vec2 g : gems) s.gems.push_back({g, {0, 0}});
    s.shielded = shielded;
    return s;
}

}  // namespace

TEST(Autopilot, SteersClearOfShipsTowardItsTargetAndTheGems) {
    const Autopilot pilot;
    const struct {
        const char* what;
        Situation s;
        glm::vec2 expectSign;  // the sign each component of the stick must have (0: either)
    } cases[] = {
        {"a ship about to touch on the right: go left", at({0, 0}, {ship({4, 0})}), {-1, 0}},
        {"a lone ship far to the right: close in", at({0, 0}, {ship({70, 0})}), {1, 0}},
        {"shielded, a ship near: ram it", at({0, 0}, {ship({10, 0})}, {}, true), {1, 0}},
        {"gems out of reach above: fetch them", at({0, 0}, {}, {{0, 45}, {3, 46}}), {0, 1}},
        {"against the right wall with nothing near: come back in", at({175, 0}), {-1, 0}},
        {"in the bottom corner: come back in", at({-175, -75}), {1, 1}},
    };
    for (const auto& c : cases) {
        const Enemy* target = Autopilot::pickTarget(c.s);
        const glm::vec2 v = pilot.steer(c.s, target);
        EXPECT_LE(glm::length(v), 1.0001f) << c.what;
        if (c.expectSign.x != 0) {
            EXPECT_GT(v.x * c.expectSign.x, 0) << c.what;
        }
        if (c.expectSign.y != 0) {
            EXPECT_GT(v.y * c.expectSign.y, 0) << c.what;
        }
        EXPECT_EQ(v, pilot.steer(c.s, target)) << c.what;
    }
    // A ship coming straight up at it: the ship steps out of the line of its flight, not toward it.
    const glm::vec2 dodge = pilot.steer(at({0, 0}, {ship({0, -14}, {0, 12})}), nullptr);
    EXPECT_GT(std::fabs(dodge.x), 0.3f);
    EXPECT_GE(dodge.y, 0);
    // Between a ship and the wall it slips out sideways, not into the wall or back into the ship.
    const Situation pinned = at({170, 0}, {ship({162, 0}, {5, 0})});
    EXPECT_GT(std::fabs(pilot.steer(pinned, Autopilot::pickTarget(pinned)).y), 0.4f);
}

TEST(Autopilot, KeepsOutOfASweepersRowAndItsPath) {
    const Autopilot pilot;
    // A sweeper racing along the row the ship sits in, 60 units off: the ship gets out of the row.
    Enemy sweeper = ship({-60, 0}, {200, 0});
    sweeper.sweepAxis = {1, 0};
    for (int k = 1; k <= Autopilot::kSteps * Autopilot::kSub; ++k)
        sweeper.path.push_back({std::min(-60 + 200 * 0.02f * k, 170.0f), 0});
    const glm::vec2 v = pilot.steer(at({0, 0}, {sweeper}), nullptr);
    EXPECT_GT(std::fabs(v.y), 0.7f);
}

TEST(Autopilot, AimsWhereItsShotsMeetTheShipThatNeedsThem) {
    const Autopilot pilot;
    // Ships still arriving cannot be hit, and one already covered by shots in flight needs no more.
    Enemy covered = ship({20, 0});
    covered.health = 0;
    const Situation s = at({0, 0}, {ship({5, 5}, {0, 0}, false), covered, ship({30, 0}), ship({-50, 0})});
    const Enemy* target = Autopilot::pickTarget(s);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->pos, glm::vec2(30, 0));
    EXPECT_EQ(Autopilot::pickTarget(at({0, 0}, {ship({5, 5}, {0, 0}, false)})), nullptr);

    // A shot flying right along the row hits the first ship in its way, not one behind it or beside it.
    const std::vector<Enemy> row{ship({60, 0}), ship({30, 1}), ship({30, 10})};
    EXPECT_EQ(Autopilot::shotTarget({0, 0}, {95, 0}, row), 1);
    EXPECT_EQ(Autopilot::shotTarget({0, 0}, {-95, 0}, row), -1);

    // A still ship: straight at it. A ship crossing: ahead of it, by its speed over the shots' speed.
    const glm::vec2 still = pilot.lead({0, 0}, ship({30, 0}));
    EXPECT_NEAR(still.x, 1, 1e-5f);
    EXPECT_NEAR(still.y, 0, 1e-5f);
    const glm::vec2 crossing = pilot.lead({0, 0}, ship({30, 0}, {0, 10}));
    EXPECT_NEAR(glm::length(crossing), 1, 1e-5f);
    EXPECT_NEAR(crossing.y / crossing.x, 10 / std::sqrt(pilot.shotSpeed * pilot.shotSpeed - 100), 1e-4f);
}

// A candidate stops adding up its cost once past the best so far. Over crowds of every kind the ship meets
// (ships, sweepers on their rows, growing boss parts, gems, a whirlpool, with and without the spawn shield
// and a target) the stick chosen is the very one a full count of every candidate chooses.
TEST(Autopilot, CuttingCandidatesPastTheBestChoosesTheSameStick) {
    Autopilot cut, full;
    full.cutCandidates = false;
    gs::Random r(41);
    int moved = 0;
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        Situation s = at({r.range(-170.0f, 170.0f), r.range(-70.0f, 70.0f)});
        s.shipVel = {r.range(-30.0f, 30.0f), r.range(-30.0f, 30.0f)};
        s.shielded = trial % 7 == 0;
        const int ships = r.range(0, 40);
        for (int i = 0; i < ships; ++i) {
            const glm::vec2 near = s.ship + glm::vec2(r.range(-60.0f, 60.0f), r.range(-60.0f, 60.0f));
            Enemy e = ship(near, {r.range(-40.0f, 40.0f), r.range(-40.0f, 40.0f)}, r.range(0, 3) > 0);
            if (i % 9 == 1) {  // a sweeper, its flight known step by step
                e.sweepAxis = {1, 0};
                for (int k = 1; k <= Autopilot::kSteps * Autopilot::kSub; ++k)
                    e.path.push_back(near + glm::vec2(4.0f * k, 0));
            }
            if (i % 11 == 2) {  // a boss's part, some of them spreading
                e.boss = true;
                e.radius = r.range(2.0f, 14.0f);
                e.growth = i % 2 ? r.range(0.0f, 20.0f) : 0;
            }
            s.enemies.push_back(e);
        }
        const int gems = r.range(0, 12);
        for (int i = 0; i < gems; ++i)
            s.gems.push_back({s.ship + glm::vec2(r.range(-50.0f, 50.0f), r.range(-50.0f, 50.0f)),
                              {r.range(-5.0f, 5.0f), r.range(-5.0f, 5.0f)}});
        if (trial % 5 == 0) s.vortex = {s.ship + glm::vec2(r.range(-40.0f, 40.0f), 10), 45, 1.6f};
        const Enemy* target = trial % 3 ? Autopilot::pickTarget(s) : nullptr;
        const glm::vec2 chosen = full.steer(s, target);
        EXPECT_EQ(cut.steer(s, target), chosen);
        moved += chosen != glm::vec2(0);
    }
    EXPECT_GT(moved, 150) << "the crowds should make the ship move, or the comparison shows little";
}

// A target just past a whirlpool's centre draws the ship toward it; with the whirlpool in play the ship
// backs away from the centre instead of flying into it.
TEST(Autopilot, KeepsOffAWhirlpoolsCentre) {
    const Autopilot pilot;
    Situation s = at({0, 0}, {ship({40, 0})});
    const Enemy* target = Autopilot::pickTarget(s);
    ASSERT_NE(target, nullptr);
    EXPECT_GT(pilot.steer(s, target).x, 0.5f) << "no whirlpool: in range of the target";
    s.vortex = {{20, 0}, 45, 1.6f};
    EXPECT_LT(pilot.steer(s, Autopilot::pickTarget(s)).x, 0) << "clear of the centre first";
}

// A boss: its body (hittable while it can be hurt), and its other parts that kill, some of them growing.
TEST(Autopilot, KeepsClearOfEveryPartOfABossAndShootsItsBodyWhenNoShipIsBetter) {
    const Autopilot pilot;
    const auto bossPart = [](glm::vec2 pos, float radius, bool hittable, float growth = 0) {
        Enemy e = ship(pos, {0, 0}, hittable);
        e.boss = true;
        e.radius = radius;
        e.growth = growth;
        e.health = hittable ? 80 : 0;
        return e;
    };
    // The body alone: shot at, from well outside the distance a plain ship is kept at.
    const Situation alone = at({0, 0}, {bossPart({30, 0}, 5, true)});
    const Enemy* body = Autopilot::pickTarget(alone);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->boss);
    EXPECT_LT(pilot.steer(alone, body).x, 0);  // 30 is too near a boss: back off
    // A ship nearer than the boss comes first; a body that defends, or is killed, is no target.
    EXPECT_FALSE(Autopilot::pickTarget(at({0, 0}, {bossPart({30, 0}, 5, true), ship({12, 4})}))->boss);
    EXPECT_EQ(Autopilot::pickTarget(at({0, 0}, {bossPart({30, 0}, 5, false)})), nullptr);
    // A big part 20 units off reaches to 8 from the ship: it gets out of the way, as from a ship at 8.
    EXPECT_LT(pilot.steer(at({0, 0}, {bossPart({20, 0}, 12, false)}), nullptr).x, 0);
    // A shock wave spreading from 25 units off, its edge still 17 away: the ship flies away from it, not
    // across it.
    EXPECT_LT(pilot.steer(at({0, 0}, {bossPart({25, 0}, 8, false, 40)}), nullptr).x, -0.5f);
    // A shot at a big body counts against it although it passes off its centre.
    EXPECT_EQ(Autopilot::shotTarget({0, 0}, {95, 0}, {bossPart({40, 4}, 5, true)}), 0);
}

namespace {

// Allocations made while a test counts them; the others pass straight through.
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocations{0};

}  // namespace

// Every allocation but the over-aligned ones, which keep the library's own pair, comes through here.
namespace {
void* counted(std::size_t size) noexcept {
    if (countingAllocations.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* countedOrThrow(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) {
    return countedOrThrow(size);
}
void* operator new[](std::size_t size) {
    return countedOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace gs::test {

namespace {

// The autopilot at the stick, counting the frames in which it allocated.
struct CountedPilot : InputSource {
    Autopilot pilot;
    int frames = 0, allocatingFrames = 0;
    bool sample(glm::vec2& move, glm::vec2& aim) override {
        const long before = allocations.load();
        countingAllocations = true;
        const bool steering = pilot.sample(move, aim);
        countingAllocations = false;
        ++frames;
        allocatingFrames += allocations.load() != before;
        return steering;
    }
};

class AutopilotInPlay : public GameSceneTest {
  protected:
    ~AutopilotInPlay() override { Input::setSource(nullptr); }

    // Level 5 played by `pilot` with nothing else deciding it: a timed level of an hour, its director sent
    // away, so nothing ends the level or sends ships but `streamShips`.
    void startLongLevel(InputSource& pilot) {
        {
            std::ofstream levels(table.path / "ManagerNavesV3.txt");
            std::ofstream times(table.path / "TimeAndPoints.txt");
            for (int i = 0; i < 100; ++i) {
                levels << "1,20,20,20,20,20,30,0,0,0,0,0,0\n";
                times << "3600,100\n";
            }
        }
        useOwnTextRoot(table.path);
        store.setInt("Vidas", 6);
        loadGame();
        Input::setSource(&pilot);
        startLevel(5);
        gc()->endDirector();
    }
    // A steady stream of ships of every type, one every 2 s while fewer than six of its type fly, for up to
    // `limit` seconds or until the game is over; the seconds played.
    float streamShips(float limit) {
        CreatorManager* manager = gc()->manager.get();
        int type = 0;
        float t = 0;
        for (; t < limit && Globals::Vidas > 0 && !gc()->GameOver; t += 2) {
            if (manager->CantidadDeNaves()[type] < 6) manager->CrearNave(type + 1, 2, 1, 0, {0, 2, 0}, 0);
            type = (type + 1) % 5;
            seconds(2);
        }
        return t;
    }

    TempDir table;
};

}  // namespace

// The autopilot alone keeps the ship alive.
TEST_F(AutopilotInPlay, SurvivesAMinuteALifeAgainstASteadyStream) {
    Autopilot pilot;
    startLongLevel(pilot);
    const float t = streamShips(240);
    Input::setSource(nullptr);
    const int deaths = gc()->deathsInLevel;
    RecordProperty("seconds", static_cast<int>(t));
    RecordProperty("deaths", deaths);
    EXPECT_GT(Globals::EnemyDestroy, 20);  // it fights, not only flees
    EXPECT_GE(t / std::max(deaths, 1), 60.0f) << deaths << " deaths in " << t << " s";
}

// Once the crowd has stopped growing, the autopilot's looks reuse what the last look kept: a frame of play
// makes it allocate nothing.
TEST_F(AutopilotInPlay, AllocatesNothingFrameByFrameOnceTheCrowdStopsGrowing) {
    CountedPilot counted;
    startLongLevel(counted);
    streamShips(30);  // every type has flown, the sweepers with their paths, and gems have fallen
    counted.frames = counted.allocatingFrames = 0;
    const float t = streamShips(60);
    ASSERT_GT(counted.frames, 40 * t);
    RecordProperty("frames", counted.frames);
    RecordProperty("allocating_frames", counted.allocatingFrames);
    // A look now and then may meet more ships or gems than any before it; hardly any frame allocates.
    EXPECT_LT(counted.allocatingFrames * 100, counted.frames)
        << counted.allocatingFrames << " of " << counted.frames << " frames allocated";
}

}  // namespace gs::test
