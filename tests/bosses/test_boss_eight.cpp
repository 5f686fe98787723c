// Boss 8 on the real scene at level 80: the halt, the aim and the two beams every fifteen seconds, the
// defence's tour of its firing spots with its volleys, what a defence and a beam sequence do to each other,
// its death, and the pause.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bosses/BossLevelFixture.h"
#include "bosses/CMD8.h"
#include "bosses/Laser.h"
#include "game/SceneLinks.h"
#include "platform/physics/BoxCollider.h"
#include "services/AudioManager.h"

namespace gs::test {
namespace {

class BossEight : public BossLevelTest {
  protected:
    BossEight() : BossLevelTest(80) {}
    CMD8* lance() const { return root()->getComponent<CMD8>(); }
    AudioManager* audio() const { return find(links::kAudioManagerName)->getComponent<AudioManager>(); }
    // Steps until the boss next halts for its beams, at most `within` seconds; the frames it took.
    int untilHalt(float within = 16) {
        for (int f = 1; f <= within * 50; ++f) {
            const bool before = lance()->disparo;
            frames(1);
            if (!before && lance()->disparo) return f;
        }
        return -1;
    }
    bool anyBeamFiring() const {
        return std::any_of(lance()->laser.begin(), lance()->laser.end(),
                           [](const Ref<Laser>& b) { return b && b->firing(); });
    }
    static bool shown(const std::array<Ref<GameObject>, 2>& effects) {
        return effects[0]->activeSelf() && effects[1]->activeSelf();
    }
    static bool hidden(const std::array<Ref<GameObject>, 2>& effects) {
        return !effects[0]->activeSelf() && !effects[1]->activeSelf();
    }
    std::vector<std::string> bossClips() const {
        std::vector<std::string> clips;
        for (const std::string& p : audio()->played)
            if (p.rfind("PlayBalaOnShootComandante", 0) == 0) clips.push_back(p);
        return clips;
    }
};

TEST_F(BossEight, HaltsThenFiresBothBeamsAlongTheAimItFrozeAndMovesOnAgain) {
    toTheFight();
    const float acceleration = agent()->acceleration;
    // The first halt comes ten seconds after the boss's creation; the fight began at 6.2 s.
    const int first = untilHalt(5);
    ASSERT_GT(first, 0);
    EXPECT_NEAR(first / 50.0, 10 - 6.2, 0.05);
    audio()->played.clear();
    EXPECT_FLOAT_EQ(agent()->acceleration, 0);
    const glm::vec3 halted = where();
    // The boss stands and turns toward the ship for a second and a half, its charge building up.
    int f = 0, frozenAt = -1, movingAt = -1;
    glm::quat aim{};
    for (; f < 50 * 6 && movingAt < 0; ++f) {
        frames(1);
        const double t = (f + 1) / 50.0;
        if (frozenAt < 0 && !lance()->canRotate) {
            frozenAt = f + 1;
            aim = root()->transform().rotation();
            EXPECT_TRUE(anyBeamFiring());
            EXPECT_TRUE(hidden(lance()->interior));
            EXPECT_TRUE(shown(lance()->together));
        }
        if (t > 1.65 && t < 1.95) {
            EXPECT_TRUE(shown(lance()->interior)) << t;
        }
        if (t > 2.05 && t < 2.7) {
            EXPECT_TRUE(shown(lance()->together)) << t;
        }
        if (t > 2.8) {
            EXPECT_TRUE(hidden(lance()->together)) << t;
        }
        if (frozenAt >= 0 && lance()->disparo) {
            EXPECT_EQ(root()->transform().rotation(), aim) << "the aim stays frozen, " << t;
            EXPECT_LT(flatDistance(where(), halted), 0.05f);
            for (const Ref<Laser>& beam : lance()->laser)
                EXPECT_NEAR(glm::dot(beam->transform().forward(), root()->transform().forward()), 1, 1e-4);
        }
        if (!lance()->disparo) movingAt = f + 1;
    }
    ASSERT_GT(frozenAt, 0);
    EXPECT_NEAR(frozenAt / 50.0, 2.0, 0.03);
    EXPECT_NEAR((movingAt - frozenAt) / 50.0, 3.25, 0.03);
    EXPECT_FLOAT_EQ(agent()->acceleration, acceleration);
    EXPECT_TRUE(lance()->canRotate);
    EXPECT_EQ(bossClips(),
              (std::vector<std::string>{"PlayBalaOnShootComandante 7", "PlayBalaOnShootComandante 8"}));
    seconds(1);
    EXPECT_GT(flatDistance(where(), halted), 1);  // hunting the ship again
    // And again fifteen seconds after the first.
    const int next = untilHalt(16);
    ASSERT_GT(next, 0);
    EXPECT_NEAR((f + 50 + next) / 50.0, 15, 0.05);
}

TEST_F(BossEight, ADefenceToursThreeToFiveSpotsFiringThreeToSixVolleysAtEach) {
    toTheFight();
    for (int defence = 0; defence < 3; ++defence) {
        SCOPED_TRACE(defence);
        seconds(1);
        while (lance()->disparo) frames(1);
        provokeDefence();
        ASSERT_TRUE(lance()->defensa);
        EXPECT_TRUE(life()->DEFENSA);
        BulletCount count(*bullets());
        std::vector<int> spots{lance()->beforeLocation};
        std::vector<std::vector<int>> volleysAt;  // frames of each volley, by spot
        int arrivedAt = 0, frame = 0;
        bool halts = false;
        for (; (lance()->defensa || lance()->volleysRunning()) && frame < 50 * 120; ++frame) {
            const int reached = lance()->visitas;
            frames(1);
            halts |= lance()->disparo && lance()->defensa;
            if (lance()->visitas != reached) {
                spots.push_back(lance()->location);
                volleysAt.emplace_back();
                arrivedAt = frame + 1;
            }
            const int n = count.fired();
            if (n == 0) continue;
            ASSERT_FALSE(volleysAt.empty()) << "a volley before the first spot";
            EXPECT_EQ(n, static_cast<int>(lance()->posiciones.size()));
            volleysAt.back().push_back(frame + 1 - arrivedAt);
        }
        ASSERT_LT(frame, 50 * 120);
        EXPECT_FALSE(halts) << "no beam sequence starts in a defence";
        EXPECT_FALSE(life()->DEFENSA);
        const int reached = static_cast<int>(volleysAt.size());
        EXPECT_EQ(reached, lance()->TotalVisitas);
        EXPECT_GE(reached, 3);
        EXPECT_LE(reached, 5);
        for (size_t k = 1; k < spots.size(); ++k) EXPECT_NE(spots[k], spots[k - 1]);
        for (const std::vector<int>& at : volleysAt) {
            EXPECT_GE(at.size(), 3u);
            EXPECT_LE(at.size(), 6u);
            for (size_t k = 0; k < at.size(); ++k) EXPECT_NEAR(at[k] / 50.0, 0.75 * (k + 1), 0.03);
        }
        // The chase resumes.
        seconds(1);
        EXPECT_FALSE(agent()->isStopped());
        if (!lance()->disparo) {
            const glm::vec3 ship = gc()->Player->transform().position();
            EXPECT_NEAR(agent()->destination().x, ship.x, 1e-3);
        }
    }
}

TEST_F(BossEight, ABeamCallInADefenceIsSkippedAndADefenceBegunInTheBeamsStillEnds) {
    struct Case {
        const char* name;
        float afterHalt;  // when the defence begins; negative: before the halt is due
    };
    const Case cases[] = {
        {"defence over the beam call", -1}, {"defence in the aim", 0.5f}, {"defence in the held beams", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toTheFight();
        if (c.afterHalt < 0) {
            seconds(10 - 6.2f + c.afterHalt);  // a second before the first call
            provokeDefence();
            bool halted = false;
            for (int f = 0; f < 50 * 3; ++f) {
                frames(1);
                halted |= lance()->disparo;
            }
            EXPECT_FALSE(halted);
        } else {
            ASSERT_GT(untilHalt(5), 0);
            seconds(c.afterHalt);
            provokeDefence();
            ASSERT_TRUE(lance()->defensa);
            // The sequence runs on to its end: the beams fire, the halt ends.
            bool fired = anyBeamFiring();
            int f = 0;
            for (; lance()->disparo && f < 50 * 6; ++f) {
                frames(1);
                fired |= anyBeamFiring();
            }
            EXPECT_TRUE(fired);
            EXPECT_FALSE(lance()->disparo);
            EXPECT_GT(agent()->acceleration, 0);
        }
        // The longest tour, five spots with six volleys at each but the last (21 s) and the legs between
        // them, still ends within half a minute.
        int f = 0;
        while (life()->DEFENSA && f < 50 * 30) frames(1), ++f;
        EXPECT_FALSE(life()->DEFENSA) << "the defence never ended";
        RecordProperty(std::string("defence_seconds_") + std::to_string(&c - cases), f / 50);
        EXPECT_FALSE(lance()->defensa);
        freshGame();
    }
}

TEST_F(BossEight, ItsKillLeavesNothingRunning) {
    enum class When { Chasing, Aiming, Beaming, Defending };
    const struct {
        const char* name;
        When when;
    } cases[] = {{"mid-chase", When::Chasing},
                 {"mid-aim", When::Aiming},
                 {"mid-beam", When::Beaming},
                 {"mid-defence", When::Defending}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toTheFight();
        if (c.when == When::Aiming || c.when == When::Beaming) {
            ASSERT_GT(untilHalt(5), 0);
            seconds(c.when == When::Aiming ? 1 : 2.2f);
        }
        if (c.when == When::Defending) {
            provokeDefence();
            for (int f = 0; f < 50 * 20 && !lance()->volleysRunning(); ++f) frames(1);
            life()->DEFENSA = false;  // a kill through the defence, as only a test can make
        }
        kill();
        BulletCount count(*bullets());
        EXPECT_TRUE(lance()->dead());
        EXPECT_FALSE(pending(*lance()));
        for (const Ref<Laser>& beam : lance()->laser) {
            EXPECT_FALSE(beam->firing());
            EXPECT_FALSE(beam->reach->enabled());
        }
        EXPECT_TRUE(hidden(lance()->interior));
        EXPECT_TRUE(hidden(lance()->together));
        EXPECT_FALSE(agent()->enabled());
        EXPECT_TRUE(gc()->win);
        // No halt comes after the kill, though the beat of the beam calls would bring one.
        bool halted = false;
        int fired = 0;
        for (int f = 0; f < 50 * 10 + 5; ++f) {
            frames(1);
            halted |= lance()->disparo;
            fired += count.fired();
        }
        EXPECT_FALSE(halted);
        EXPECT_EQ(fired, 0);
        EXPECT_FALSE(root()->activeSelf());
        EXPECT_EQ(findWithTag("Boss"), nullptr);
        freshGame();
    }
}

TEST_F(BossEight, APausedGameHoldsItInTheChaseAndInItsAim) {
    for (const bool aiming : {false, true}) {
        SCOPED_TRACE(aiming ? "aiming" : "chasing");
        toTheFight();
        seconds(1);
        if (aiming) {
            ASSERT_GT(untilHalt(5), 0);
            // The ship off to its side, for the aim to follow.
            gc()->Player->transform().setPosition(where() + root()->transform().right() * 60.0f);
            frames(1);
        }
        expectHeldByThePause();
        freshGame();
    }
}

}  // namespace
}  // namespace gs::test
