// Boss 6 on the real scene at level 60: the chase, the beams every seven seconds and the rush they bring,
// the defence in the middle with its volleys, its death, and the pause.

#include <gtest/gtest.h>

#include <vector>

#include "bosses/BossLevelFixture.h"
#include "bosses/CMD6.h"
#include "bosses/Laser.h"
#include "platform/physics/BoxCollider.h"

namespace gs::test {
namespace {

class BossSix : public BossLevelTest {
  protected:
    BossSix() : BossLevelTest(60) {}
    CMD6* lancer() const { return root()->getComponent<CMD6>(); }
    // Steps until the beams next fire, at most `within` seconds; the frames it took.
    int untilBeams(float within = 10) {
        for (int f = 1; f <= within * 50; ++f) {
            const bool before = lancer()->IsLaserShoting;
            frames(1);
            if (!before && lancer()->IsLaserShoting) return f;
        }
        return -1;
    }
};

TEST_F(BossSix, FiresItsBeamsFirstThirteenSecondsAfterItsCreationThenEverySeven) {
    startBossLevel();
    shield();
    std::vector<double> at;
    double t = 0;
    for (int k = 0; k < 3; ++k) {
        const int f = untilBeams(15);
        ASSERT_GT(f, 0);
        t += f / 50.0;
        at.push_back(t);
    }
    for (const Ref<Laser>& beam : lancer()->lasers) {
        EXPECT_TRUE(beam->firing());
        EXPECT_GT(beam->length(), 50);  // measured to the walls
    }
    // The call at 6 s comes before the fight's start at 6.2 s and does nothing.
    EXPECT_NEAR(at[0], 13, 0.03);
    EXPECT_NEAR(at[1], 20, 0.03);
    EXPECT_NEAR(at[2], 27, 0.03);
}

TEST_F(BossSix, DuringTheBeamsItRushesAtHalfSpeedTowardWhatLiesAheadThenChasesAgain) {
    toTheFight();
    const float chase = agent()->speed;
    ASSERT_GT(untilBeams(), 0);
    EXPECT_FLOAT_EQ(agent()->speed, chase / 2);
    int held = 0;
    while (lancer()->IsLaserShoting && held < 50 * 3) {
        frames(1);
        ++held;
        if (!lancer()->IsLaserShoting) break;
        // Its destination is where its forward ray meets the walls, at the play height.
        const glm::vec3 d = agent()->destination();
        const glm::vec3 ahead = root()->transform().forward();
        const glm::vec3 to = d - where();
        EXPECT_GT(
            glm::dot(glm::normalize(glm::vec2(to.x, to.z)), glm::normalize(glm::vec2(ahead.x, ahead.z))),
            0.99f);
        EXPECT_TRUE(std::abs(d.x) > 170 || std::abs(d.z) > 70) << d.x << " " << d.z;
    }
    EXPECT_NEAR(held / 50.0, CMD6::kBeamSeconds, 0.03);
    EXPECT_FLOAT_EQ(agent()->speed, chase);
    frames(1);
    const glm::vec3 ship = gc()->Player->transform().position();
    EXPECT_NEAR(agent()->destination().x, ship.x, 1e-3);
    EXPECT_NEAR(agent()->destination().z, ship.z, 1e-3);
}

TEST_F(BossSix, ADefenceSpinsInTheMiddleForFifteenSecondsAndSkipsTheBeamsThatFallInIt) {
    toTheFight();
    ASSERT_GT(untilBeams(), 0);  // 13 s after creation
    seconds(3);
    provokeDefence();  // about 16 s: the calls at 20 and 27 fall in it
    ASSERT_TRUE(lancer()->defensa);
    EXPECT_TRUE(life()->DEFENSA);
    BulletCount count(*bullets());
    int frame = 0, beamsInDefence = 0, volleys = 0, firstAt = -1, lastAt = -1;
    float nearest = 1e9f;
    for (; lancer()->defensa && frame < 50 * 16; ++frame) {
        frames(1);
        beamsInDefence += lancer()->IsLaserShoting;
        nearest = std::min(nearest, flatDistance(where(), glm::vec3(0)));
        const int n = count.fired();
        if (n == 0) continue;
        EXPECT_EQ(n, static_cast<int>(lancer()->spawnPosition.size()));  // every muzzle at once
        ++volleys;
        if (firstAt < 0) firstAt = frame + 1;
        lastAt = frame + 1;
    }
    EXPECT_NEAR(frame / 50.0, CMD6::kDefenceSeconds, 0.03);
    // Every quarter second from 4 s: the one due at 15 s falls due with the end of the wait, and the wait,
    // scheduled first, ends the volleys first.
    EXPECT_EQ(volleys, 44);
    EXPECT_NEAR(firstAt / 50.0, CMD6::kVolleysFrom, 0.03);
    EXPECT_NEAR(lastAt / 50.0, 14.75, 0.03);
    EXPECT_EQ(beamsInDefence, 0);
    EXPECT_LE(nearest, CMD6::kArrived);
    EXPECT_FALSE(life()->DEFENSA);
    EXPECT_FALSE(lancer()->isInvoking("dispararBalas"));
    // The next beams come at 34 s, on the seven-second beat.
    const int f = untilBeams(8);
    EXPECT_GT(f, 0);
}

TEST_F(BossSix, ItsKillLeavesNothingRunning) {
    enum class When { Chasing, Beaming, Defending };
    struct Case {
        const char* name;
        When when;
    };
    const Case cases[] = {
        {"mid-chase", When::Chasing}, {"mid-beam", When::Beaming}, {"mid-defence", When::Defending}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toTheFight();
        const float chase = agent()->speed;
        if (c.when == When::Beaming) {
            ASSERT_GT(untilBeams(), 0);
            seconds(0.5f);
        }
        if (c.when == When::Defending) {
            provokeDefence();
            seconds(6);
            life()->DEFENSA = false;  // a kill through the defence, as only a test can make
        }
        kill();
        BulletCount count(*bullets());
        EXPECT_TRUE(lancer()->dead());
        for (const Ref<Laser>& beam : lancer()->lasers) {
            EXPECT_FALSE(beam->firing());
            EXPECT_FALSE(beam->reach->enabled());  // the beam kills nothing
        }
        EXPECT_FALSE(pending(*lancer()));
        EXPECT_FALSE(lancer()->IsLaserShoting);
        EXPECT_FALSE(lancer()->defensa);
        EXPECT_FLOAT_EQ(agent()->speed, chase);
        EXPECT_FALSE(agent()->enabled());
        EXPECT_TRUE(gc()->win);
        const glm::vec3 p = where();
        const glm::quat q = root()->transform().rotation();
        EXPECT_EQ(firedOver(count, 3), 0);
        EXPECT_EQ(where(), p);
        EXPECT_EQ(root()->transform().rotation(), q);
        seconds(7.1f);
        EXPECT_FALSE(root()->activeSelf());
        EXPECT_FALSE(pending(*lancer()));
        EXPECT_EQ(findWithTag("Boss"), nullptr);
        freshGame();
    }
}

TEST_F(BossSix, APausedGameHoldsItInTheChaseAndInItsSpin) {
    for (const bool spinning : {false, true}) {
        SCOPED_TRACE(spinning ? "spinning in the middle" : "chasing");
        toTheFight();
        seconds(1);
        if (spinning) {
            provokeDefence();
            for (int f = 0; f < 50 * 12 && flatDistance(where(), glm::vec3(0)) > CMD6::kArrived; ++f)
                frames(1);
            seconds(0.5f);
        }
        expectHeldByThePause();
        freshGame();
    }
}

}  // namespace
}  // namespace gs::test
