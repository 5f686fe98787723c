// Boss 5 on the real scene at level 50: the round of the corners and its stops, the defence in the middle
// with the whirlpool, its death, the pause, and the first version that no template uses.

#include <gtest/gtest.h>

#include <vector>

#include "bosses/BossLevelFixture.h"
#include "bosses/CMD5Movement.h"
#include "enemies/CreatorManager.h"
#include "missions/Mission1.h"
#include "missions/MissionManager.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Log.h"
#include "scene/WhirlpoolTemplate.h"

namespace gs::test {
namespace {

class BossFive : public BossLevelTest {
  protected:
    static constexpr int kMuzzles = 5;
    BossFive() : BossLevelTest(50) {}
    CMD5Movement* sentry() const { return root()->getComponent<CMD5Movement>(); }
    GameObject* vortex() const { return gc()->agujero.get(); }
    // Steps until the next stop begins (at most `within` seconds); the corner it stopped at.
    int nextStop(float within = 30) {
        for (int f = 0; f < within * 50; ++f) {
            const bool before = sentry()->contar;
            frames(1);
            if (!before && sentry()->contar) return (sentry()->Position + 3) % 4;
        }
        ADD_FAILURE() << "no stop within " << within << " s";
        return -1;
    }
};

TEST_F(BossFive, MakesTheRoundOfTheCornersInOrderStoppingFiveSecondsAtEachWithItsVolleys) {
    toTheFight();
    // Where it stands when the fight begins is its first stop, and counts as corner 0's.
    frames(1);
    ASSERT_TRUE(sentry()->contar);
    EXPECT_EQ(sentry()->Position, 1);
    std::vector<int> corners;
    for (int stop = 0; stop < 5; ++stop) {
        const int corner = nextStop();
        ASSERT_GE(corner, 0);
        corners.push_back(corner);
        EXPECT_LE(flatDistance(where(), sentry()->Esquinas[corner]), CMD5Movement::kArrived + 1);
        EXPECT_TRUE(agent()->isStopped());
        BulletCount count(*bullets());
        int held = 0, fired = 0, firstAt = -1;
        while (sentry()->contar && held < 50 * 6) {
            frames(1);
            ++held;
            const int n = count.fired();
            if (n > 0 && firstAt < 0) firstAt = held;
            EXPECT_TRUE(n == 0 || n == kMuzzles) << n;  // every muzzle at once
            fired += n;
        }
        EXPECT_NEAR(held / 50.0, CMD5Movement::kStopSeconds, 0.03) << "stop " << stop;
        EXPECT_NEAR(firstAt / 50.0, sentry()->DeltaShootTime, 0.03);
        // Every half second from the first at 0.5 s: the one due at 5 s falls on the step that ends the
        // stop, and the stop, checked first, cancels it.
        EXPECT_EQ(fired, 9 * kMuzzles) << "stop " << stop;
        EXPECT_EQ(firedOver(count, 2), 0);  // no volley on the way
        EXPECT_FALSE(agent()->isStopped());
    }
    EXPECT_EQ(corners, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(BossFive, AtAStopItTurnsToFaceTheShip) {
    toTheFight();
    nextStop();
    seconds(2);
    const glm::vec3 toShip = gc()->Player->transform().position() - where();
    const glm::vec3 ahead = root()->transform().forward();
    EXPECT_GT(
        glm::dot(glm::normalize(glm::vec2(toShip.x, toShip.z)), glm::normalize(glm::vec2(ahead.x, ahead.z))),
        0.99f);
}

TEST_F(BossFive, ADefenceStopsTheVolleysAtOnceOpensTheWhirlpoolInTheMiddleAndResumesTheSameCorner) {
    toTheFight();
    nextStop();
    seconds(1);
    ASSERT_TRUE(sentry()->isInvoking("Disparar"));
    const int next = sentry()->Position;
    const glm::vec3 home = vortex()->transform().position();
    provokeDefence();
    BulletCount count(*bullets());
    EXPECT_TRUE(sentry()->defender);
    EXPECT_TRUE(life()->DEFENSA);
    EXPECT_FALSE(sentry()->isInvoking("Disparar"));
    int openedAt = -1, frame = 0, firedInDefence = 0;
    TestShot one(*world, 1);
    const float lifeBefore = life()->ActualLife;
    for (; sentry()->defender && frame < 50 * 11; ++frame) {
        strike(one);  // shots do nothing while it defends
        firedInDefence += count.fired();
        if (openedAt < 0 && vortex()->activeSelf()) {
            openedAt = frame;
            EXPECT_LE(flatDistance(where(), sentry()->centro), CMD5Movement::kArrived);
            EXPECT_TRUE(sentry()->holdsWhirlpool());
        }
        if (openedAt < 0) {
            EXPECT_GT(flatDistance(where(), sentry()->centro), CMD5Movement::kArrived - 0.5f);
        }
    }
    EXPECT_NEAR(frame / 50.0, CMD5Movement::kDefenceSeconds, 0.03);
    EXPECT_EQ(firedInDefence, 0);
    ASSERT_GE(openedAt, 0);
    EXPECT_FLOAT_EQ(life()->ActualLife, lifeBefore);
    EXPECT_EQ(life()->CotadorDisparosContador, 0);
    // Open round the boss while it lasted, closed and back where the level keeps it at the end.
    EXPECT_FALSE(vortex()->activeSelf());
    EXPECT_EQ(vortex()->transform().position(), home);
    EXPECT_FALSE(life()->DEFENSA);
    EXPECT_EQ(sentry()->Position, next);  // the corner it was to go to next, not the one after
    EXPECT_EQ(agent()->destination().x, sentry()->Esquinas[next].x);
    EXPECT_EQ(agent()->destination().z, sentry()->Esquinas[next].z);
    seconds(0.2f);
    EXPECT_FALSE(agent()->isStopped());
}

TEST_F(BossFive, ItClosesOnlyTheWhirlpoolItOpened) {
    struct Case {
        const char* name;
        bool levelsWhirlpool;  // the level shows it before the defence
        bool reachesTheMiddle;
        bool showingAtTheEnd;
    };
    const Case cases[] = {
        {"opened by the boss", false, true, false},
        {"never reached the middle", false, false, false},
        {"the level's own", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toTheFight();
        const glm::vec3 home = vortex()->transform().position();
        if (c.levelsWhirlpool) gc()->ActiveRemolino(true);
        if (!c.reachesTheMiddle) agent()->speed = 1;
        provokeDefence();
        bool everOpenedByBoss = false;
        for (int f = 0; f < 50 * 10 + 2; ++f) {
            frames(1);
            everOpenedByBoss |= sentry()->holdsWhirlpool();
        }
        EXPECT_FALSE(sentry()->defender);
        EXPECT_EQ(everOpenedByBoss, !c.levelsWhirlpool && c.reachesTheMiddle);
        EXPECT_EQ(vortex()->activeSelf(), c.showingAtTheEnd);
        EXPECT_EQ(vortex()->transform().position(), home);
        freshGame();
    }
}

TEST_F(BossFive, ItsKillLeavesNothingRunningAndTheWhirlpoolItOpenedClosedWithoutWinningMissionOne) {
    struct Case {
        const char* name;
        bool inDefence;
    };
    for (const Case& c : {Case{"mid-stop", false}, Case{"mid-defence, in the whirlpool", true}}) {
        SCOPED_TRACE(c.name);
        toTheFight();
        MissionManager::Misiones[mission::kUntouched - 1] = true;
        int missionOne = 0;
        const Subscription s = Mission1::Mission.subscribe([&] { ++missionOne; });
        nextStop();
        seconds(1);
        if (c.inDefence) {
            provokeDefence();
            for (int f = 0; f < 50 * 9 && !sentry()->holdsWhirlpool(); ++f) frames(1);
            ASSERT_TRUE(vortex()->activeSelf());
            life()->DEFENSA = false;  // a kill through the defence, as only a test can make
        }
        kill();
        BulletCount count(*bullets());
        EXPECT_TRUE(sentry()->dead());
        EXPECT_FALSE(pending(*sentry()));
        EXPECT_FALSE(sentry()->defender);
        EXPECT_FALSE(vortex()->activeSelf());
        EXPECT_FALSE(agent()->enabled());
        EXPECT_TRUE(gc()->win);
        EXPECT_TRUE(part("Explosion")->activeSelf());
        const glm::vec3 at = where();
        EXPECT_EQ(firedOver(count, 3), 0);
        EXPECT_EQ(where(), at);  // it stays where it fell
        EXPECT_FALSE(pending(*sentry()));
        seconds(7.1f);
        EXPECT_FALSE(root()->activeSelf());
        EXPECT_FALSE(pending(*sentry()));
        EXPECT_EQ(findWithTag("Boss"), nullptr);
        EXPECT_EQ(missionOne, 0);  // the boss's whirlpool is no level's whirlpool left untouched
        freshGame();
    }
}

TEST_F(BossFive, APausedGameHoldsItOnTheWayAndInItsSpin) {
    for (const bool spinning : {false, true}) {
        SCOPED_TRACE(spinning ? "spinning in the middle" : "on its way to a corner");
        toTheFight();
        nextStop();
        seconds(5.5f);  // on the way to the next corner
        if (spinning) {
            provokeDefence();
            for (int f = 0; f < 50 * 9 && !sentry()->holdsWhirlpool(); ++f) frames(1);
            ASSERT_TRUE(sentry()->holdsWhirlpool());
        }
        ASSERT_TRUE(spinning || glm::length(agent()->velocity()) > 1);
        expectHeldByThePause();
        freshGame();
    }
}

// The first version, on a body under a root of its own in a running level.
TEST_F(BossFive, TheFirstVersionHeadsForOneRandomPointInsideTheWallsAndFlipsNowAndThen) {
    startBossLevel();
    GameObject* managerObject = findWithTag(links::kManagerNavesTag);
    ASSERT_NE(managerObject, nullptr);
    EXPECT_EQ(managerObject->name(), "ManagerNaves(Clone)");
    auto* manager = managerObject->getComponent<CreatorManager>();
    const float left = manager->WallPosition("Left")->transform().position().x;
    const float up = manager->WallPosition("Up")->transform().position().z;
    GameObject* boss = make("Viejo");
    boss->transform().setPosition({0, 2, 0});
    boss->addComponent<NavAgent>()->baseOffset = 2;
    GameObject* b = make("Cuerpo", boss);
    gameRandom().script({left, up});  // the point at the corner of Left and Up
    auto* old = b->addComponent<Comandante5>();
    EXPECT_EQ(old->destino, glm::vec3(left, 2, up));
    frames(1);
    EXPECT_EQ(boss->getComponent<NavAgent>()->destination().x, left);
    seconds(0.9f);
    EXPECT_FALSE(Tween::isTweening(*b));
    seconds(0.2f);
    EXPECT_TRUE(Tween::isTweening(*b));  // the flip, about x
    seconds(1.5f);
    EXPECT_GT(std::abs(b->transform().forward().y), 0.01f);
    // The flip ends a full turn later; 4.1 to 10 s after it began, the body is set about y and flips again.
    seconds(1.6f);
    EXPECT_FALSE(Tween::isTweening(*b));
    int againAt = -1;
    for (int f = 0; f < 50 * 8 && againAt < 0; ++f) {
        frames(1);
        if (Tween::isTweening(*b)) againAt = f;
    }
    ASSERT_GE(againAt, 0);
    const double since = 4.2 + againAt / 50.0 - Comandante5::kFirstFlipAfter;  // since the first flip began
    EXPECT_GE(since, Comandante5::kRestMin - 0.05);
    EXPECT_LE(since, Comandante5::kRestMax + 0.05);
    seconds(Comandante5::kFlipSeconds + 0.1f);
    EXPECT_LT(gs::angle(b->transform().localRotation(), gs::euler(0, 90, 0)), 0.5f);
    const double points = Globals::Puntos;
    b->sendMessage("DestoyComandante");  // answered, and nothing comes of it
    EXPECT_DOUBLE_EQ(Globals::Puntos, points);
    EXPECT_TRUE(b->activeSelf());

    // Without the enemy manager it says so and stays where it is.
    LogCapture log;
    GameObject* lone = make("Solo");
    lone->addComponent<NavAgent>();
    managerObject->setActive(false);
    auto* stray = make("Cuerpo", lone)->addComponent<Comandante5>();
    EXPECT_FALSE(stray->hasDestino);
    EXPECT_TRUE(log.contains("Comandante5: no enemy manager with its four walls; it stays where it is"));
}

}  // namespace
}  // namespace gs::test
