// Boss 4 on the real scene at level 40: the points it runs between, its stops and volleys, the faster
// volleys of a defence from the next stop, its shock wave, its kill and a pause.

#include <gtest/gtest.h>

#include "bosses/BossFixture.h"
#include "bosses/BossLevelFixture.h"
#include "bosses/BossShoot.h"
#include "bosses/CMD4.h"
#include "bosses/CMDAnimationController.h"
#include "bosses/ComandanteManager.h"
#include "enemies/poolCreator.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavAgent.h"
#include "player/PlayerController.h"
#include "support/GameSceneFixture.h"
#include "ui/JuegoMenu.h"

namespace gs::test {
namespace {

class BossFour : public BossLevelTest {
  protected:
    BossFour() : BossLevelTest(40) {}
    CMD4* gunner() const { return root()->getComponent<CMD4>(); }
    Animator* wave() const { return gunner()->animOnda.get(); }
    // Level 40 as the menus start it, the ship shielded and its shots kept off the body, up to the frame
    // before "Iniciar".
    void toTheFight() {
        ship()->ESCUDO = true;
        run::launchLevel(40);
        for (int i = 0; i < 10 && !gc()->jef; ++i) step();
        ASSERT_NE(root(), nullptr);
        ASSERT_EQ(root()->name(), "Jefe4(Clone)");
        life()->setLife = false;
        creationPoint = gunner()->point;
        auto* staging = root()->getComponent<CMDAnimationController>();
        for (int i = 0; i < 50 * 7 && !staging->entered(); ++i) step();
        ASSERT_TRUE(gunner()->iniciar);
    }
    // The bullets fired this frame: a bullet stands at its muzzle (give or take the last of the boss's
    // glide) until the next physics step moves it.
    int newBullets() const {
        int fresh = 0;
        for (const auto& r : gunner()->shootCreator->ObjectList) {
            if (!r || !r->activeSelf()) continue;
            for (const auto& m : gunner()->positionShoots)
                if (glm::length(r->transform().position() - m->transform().position()) < 1) ++fresh;
        }
        return fresh;
    }
    // Steps to the next arrival at a point.
    void toArrival() {
        for (int i = 0; i < 50 * 30 && gunner()->llego; ++i) step();
        for (int i = 0; i < 50 * 30 && !gunner()->llego; ++i) step();
        ASSERT_TRUE(gunner()->llego);
    }
    struct Stop {
        std::vector<int> volleyFrames;  // from the arrival
        int frames = 0;
    };
    // Steps through the stop that has just begun, to its departure.
    Stop throughTheStop(const std::function<void(int)>& each = {}) {
        Stop s;
        for (; s.frames < 50 * 10 && gunner()->llego; ++s.frames) {
            step();
            const int fresh = newBullets();
            if (fresh) {
                EXPECT_EQ(fresh, 5) << "one bullet from each muzzle";
                s.volleyFrames.push_back(s.frames + 1);
            }
            if (each) each(s.frames);
        }
        return s;
    }
    // Frames with the shield held, as the ship would keep it up through the fight.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            ship()->ESCUDO = true;
            frames(1);
        }
    }
    void shipAt(const glm::vec3& p) { gc()->Player->transform().setPosition(p); }
    glm::vec3 creationPoint{0};
};

std::vector<int> every(int first, int by, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; ++i) v.push_back(first + i * by);
    return v;
}

TEST(BossFourPoints, PointsLieOnThePlayPlaneWithinTheArenasInnerField) {
    gameRandom().seed(3);
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (int i = 0; i < 20000; ++i) {
        const glm::vec3 p = CMD4::randomPoint();
        ASSERT_EQ(p.y, 2);
        ASSERT_EQ(p.x, std::floor(p.x));
        ASSERT_EQ(p.z, std::floor(p.z));
        lo = glm::min(lo, glm::vec2(p.x, p.z));
        hi = glm::max(hi, glm::vec2(p.x, p.z));
    }
    EXPECT_EQ(lo, glm::vec2(-160, -70));
    EXPECT_EQ(hi, glm::vec2(159, 69));
}

TEST_F(BossFour, ItSetsOffAtOnceForANewPointStopsFourSecondsAndFiresEightVolleys) {
    toTheFight();
    step(1);
    EXPECT_NE(gunner()->point, creationPoint);  // the point drawn at its creation is never visited
    EXPECT_FALSE(gunner()->llego);
    EXPECT_EQ(agent()->destination().x, gunner()->point.x);
    EXPECT_EQ(agent()->destination().z, gunner()->point.z);
    for (int stop = 0; stop < 2; ++stop) {
        SCOPED_TRACE(stop);
        toArrival();
        EXPECT_LE(agent()->remainingDistance(), CMD4::kArrived);
        EXPECT_TRUE(agent()->isStopped());
        const Stop s = throughTheStop();
        EXPECT_EQ(s.volleyFrames, every(25, 25, 8));
        EXPECT_NEAR(s.frames / 50.0, 4, 0.03);
        EXPECT_FALSE(agent()->isStopped());
        EXPECT_FALSE(gunner()->isInvoking("DispararBalas"));
    }
}

TEST_F(BossFour, ADefenceFiresThirteenVolleysAStopFromTheNextStopWithTheWaveAndTheBurst) {
    toTheFight();
    toArrival();
    step(30);
    gunner()->ActivarDefensa();
    EXPECT_TRUE(life()->DEFENSA);
    EXPECT_EQ(agent()->speed, gunner()->velocidadDefensa);
    EXPECT_EQ(agent()->acceleration, gunner()->velocidadDefensa);
    GameObject* burst = gunner()->Explosion.get();
    EXPECT_FALSE(burst->activeSelf());
    Stop s = throughTheStop();  // the stop it began in keeps its pace
    for (size_t i = 1; i < s.volleyFrames.size(); ++i)
        EXPECT_EQ(s.volleyFrames[i] - s.volleyFrames[i - 1], 25);
    toArrival();
    EXPECT_TRUE(burst->activeSelf());
    EXPECT_TRUE(wave()->getBool("Activado"));
    s = throughTheStop([&](int f) {
        if (f == 1) {
            EXPECT_TRUE(wave()->isInState("Onda"));
        }
    });
    EXPECT_EQ(s.volleyFrames, every(15, 15, 13));
    EXPECT_FALSE(burst->activeSelf());  // hidden at the departure
    EXPECT_FALSE(wave()->getBool("Activado"));
    step(1);
    EXPECT_TRUE(wave()->isInState("Quieta"));
    step(750);
    EXPECT_FALSE(life()->DEFENSA);
    EXPECT_FALSE(gunner()->defensa);
    EXPECT_EQ(agent()->speed, gunner()->velocidadNormal);
}

TEST_F(BossFour, TheWaveFlaresAsTheShipComesNearAndCalmsAsItLeavesButNotInADefence) {
    toTheFight();
    toArrival();
    const glm::vec3 boss = root()->transform().position();
    const glm::vec3 near = boss + glm::vec3(6, -2, 0), far = boss + glm::vec3(0, -2, 120);
    shipAt(far);
    step(2);
    EXPECT_TRUE(wave()->isInState("Quieta"));
    shipAt(near);
    step(2);
    EXPECT_TRUE(wave()->getBool("Activado"));
    EXPECT_TRUE(wave()->isInState("Onda"));
    shipAt(far);
    step(2);
    EXPECT_FALSE(wave()->getBool("Activado"));
    EXPECT_TRUE(wave()->isInState("Quieta"));
    // Flared, the wave still calms when the boss leaves its stop, the ship or no ship.
    shipAt(boss + glm::vec3(6, -2, 0));
    step(2);
    ASSERT_TRUE(wave()->isInState("Onda"));
    throughTheStop([&](int) { shipAt(root()->transform().position() + glm::vec3(6, -2, 0)); });
    EXPECT_FALSE(wave()->getBool("Activado"));
    step(1);
    EXPECT_TRUE(wave()->isInState("Quieta"));
    // In a defence the ship's coming and going leaves the wave as the stops set it: calm on the way, out
    // through the whole of the next stop.
    shipAt(far);
    step(2);
    gunner()->ActivarDefensa();
    shipAt(root()->transform().position() + glm::vec3(6, -2, 0));
    step(2);
    EXPECT_FALSE(wave()->getBool("Activado"));
    EXPECT_TRUE(wave()->isInState("Quieta"));
    toArrival();
    throughTheStop([&](int f) {
        shipAt(root()->transform().position() + (f % 40 < 20 ? glm::vec3(6, -2, 0) : glm::vec3(0, -2, 120)));
        if (f > 0 && gunner()->llego) {
            ASSERT_TRUE(wave()->isInState("Onda")) << f;
        }
    });
}

TEST_F(BossFour, AKillMidStopOrMidDefenceLeavesNothingFiringOrPending) {
    for (const bool defending : {false, true}) {
        SCOPED_TRACE(defending ? "mid-defence" : "mid-stop");
        toTheFight();
        toArrival();
        step(60);
        if (defending) gunner()->ActivarDefensa();
        TestShot big(*world, 1000);
        big.shot->transform().setPosition(body()->transform().position());
        life()->onShoot(big.collider());
        ASSERT_TRUE(gunner()->dead());
        EXPECT_FALSE(gunner()->iniciar);
        EXPECT_FALSE(agent()->enabled());
        EXPECT_FALSE(gunner()->isInvoking());
        EXPECT_EQ(gunner()->runningSequenceCount(), 0u);
        EXPECT_FALSE(wave()->getBool("Activado"));
        GameObject* boss = root();
        const glm::vec3 at = boss->transform().position();
        for (int f = 0; f < 50 * 12; ++f) {
            step(1);
            ASSERT_EQ(newBullets(), 0) << "a bullet fired " << f / 50.0 << " s after the kill";
        }
        EXPECT_FALSE(boss->activeSelf());  // 10 s after the kill
        EXPECT_EQ(boss->transform().position(), at);
        step(500);
        EXPECT_EQ(screens()->wins, 1);
        world.reset();
        world = std::make_unique<World>();
        Globals::restoreInitialState();
        store.setInt("Vidas", 6);
        loadGame();
    }
}

TEST_F(BossFour, APausedBossNeitherMovesNorTurnsNorFires) {
    toTheFight();
    toArrival();
    step(10);
    auto* display = world->find("Juego(Clone)")->getComponent<JuegoMenu>();
    display->OnPause();
    const glm::vec3 at = root()->transform().position();
    const glm::quat facing = root()->transform().rotation();
    shipAt(at + glm::vec3(60, -2, 60));
    for (int f = 0; f < 50 * 6; ++f) {
        step(1);
        ASSERT_EQ(newBullets(), 0);
    }
    EXPECT_EQ(root()->transform().position(), at);
    EXPECT_EQ(root()->transform().rotation(), facing);
    EXPECT_TRUE(gunner()->llego);  // the stop waits out the pause
}

}  // namespace
}  // namespace gs::test
