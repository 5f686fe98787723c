// The speed cycle of speed levels on the real scene: when the ship is slowed, when the warning ring flashes,
// and that nothing leaves the ship slow once the cycle is over.

#include <gtest/gtest.h>

#include <vector>

#include "game/VelocityControl.h"
#include "player/PlayerController.h"
#include "support/GameSceneFixture.h"

namespace gs::test {
namespace {

class SpeedCycle : public GameSceneTest {
  protected:
    // A speed level from the level table, with no ship sent to end a life.
    void startSpeedLevel(int level) {
        store.setInt("Vidas", 5);
        loadGame();
        startQuietLevel(level);
        ASSERT_TRUE(gc()->speedController && gc()->speedController->activeSelf()) << "level " << level;
        cycle = gc()->speedController->getComponent<VelocityControl>();
        ship = gc()->Player->getComponent<PlayerController>();
        ASSERT_NE(cycle, nullptr);
        ASSERT_EQ(cycle->m.size(), 1u);
    }
    float elapsed() const { return static_cast<float>(world->time().frameTime) / 1e6f - cycle->t; }
    bool slowed() const { return ship->velocidad == ship->v * 0.5f; }
    Color shown() const { return cycle->m[0]->color(); }
    void until(float s) {
        while (elapsed() < s) frames(1);
    }

    VelocityControl* cycle = nullptr;
    PlayerController* ship = nullptr;
};

struct Sample {
    float at;
    float speed;
    Color color;
};

// What a stretch of the cycle must show, checked one frame inside its ends: the top speed, and either one
// steady colour or a flashing of both.
struct Stretch {
    float from, to;
    bool slow;
    bool flashing;
    bool warningColour;  // the steady colour, when not flashing
};

// A timed level and a hordes level with the speed flag: each kind starts the cycle its own way.
class SpeedLevel : public SpeedCycle, public ::testing::WithParamInterface<int> {};

TEST_P(SpeedLevel, SlowsTheShipFrom15To22SecondsAndFlashesBeforeEachChange) {
    constexpr Stretch kStretches[] = {
        {0, 12, false, false, false},   {12, 15, false, true, false},  {15, 20.5f, true, false, true},
        {20.5f, 22, true, true, false}, {22, 30, false, false, false},
    };
    constexpr float kFrame = 0.021f;  // a change shows in the frame its wait ends in
    startSpeedLevel(GetParam());
    EXPECT_FLOAT_EQ(cycle->velocityFactor, 0.5f);
    EXPECT_EQ(cycle->tiempoRapido, 15);
    EXPECT_EQ(cycle->tiempoLento, 7);
    std::vector<Sample> samples;
    while (elapsed() < 30) {
        samples.push_back({elapsed(), ship->velocidad, shown()});
        frames(1);
    }
    for (const Stretch& s : kStretches) {
        SCOPED_TRACE(s.from);
        int changes = 0;
        bool calmSeen = false, warningSeen = false;
        const Color* previous = nullptr;
        for (const Sample& x : samples) {
            if (x.at < s.from + kFrame || x.at > s.to - kFrame) continue;
            EXPECT_FLOAT_EQ(x.speed, ship->v * (s.slow ? 0.5f : 1)) << "at " << x.at;
            calmSeen |= x.color == cycle->color;
            warningSeen |= x.color == cycle->color2;
            if (previous && !(*previous == x.color)) ++changes;
            previous = &x.color;
        }
        if (s.flashing) {
            EXPECT_TRUE(calmSeen && warningSeen);
            EXPECT_GE(changes, 10);
        } else {
            EXPECT_EQ(changes, 0);
            EXPECT_TRUE(s.warningColour ? warningSeen : calmSeen);
        }
    }
}
INSTANTIATE_TEST_SUITE_P(TimedAndHordes, SpeedLevel, ::testing::Values(36, 24));

TEST_F(SpeedCycle, ARevivedShipIsSlowedInItsFirstFrameAndTheLevelsEndGivesItsSpeedBackAtOnce) {
    startSpeedLevel(36);
    until(16);
    ASSERT_TRUE(slowed());
    ship->morir();
    while (!gc()->Player->activeSelf()) frames(1);
    ASSERT_LT(elapsed(), 20.5f) << "the ship came back in the slow phase";
    EXPECT_TRUE(slowed()) << "a revival's fresh speed is the slow phase's by the end of its frame";

    // A level's end hides the cycle in its slow phase: the ship has its speed back in the same call.
    until(18);
    ASSERT_TRUE(slowed());
    gc()->Win();
    EXPECT_FALSE(gc()->speedController->activeSelf());
    EXPECT_FLOAT_EQ(ship->velocidad, ship->v);
    EXPECT_EQ(shown(), cycle->color);
    seconds(8);
    EXPECT_FLOAT_EQ(ship->speedFactor(SpeedSource::SpeedCycle), 1) << "nothing slows it later";
}

}  // namespace
}  // namespace gs::test
