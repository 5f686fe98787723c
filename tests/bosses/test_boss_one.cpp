// Boss 1 on the real scene at level 10: its creation at a corner, the entrance, the rammer's lunges,
// charges and shock waves, its death, and what a level start leaves of the last boss.

#include <gtest/gtest.h>

#include <cmath>

#include "bosses/BossFixture.h"
#include "bosses/CMDAnimationController.h"
#include "bosses/Comandante1V2.h"
#include "bosses/ComandanteManager.h"
#include "enemies/poolCreator.h"
#include "enemies/unitarySpawn.h"
#include "game/CameraMovement.h"
#include "game/SceneLinks.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Vibration.h"
#include "player/MovToOrigin.h"
#include "player/PlayerController.h"
#include "scene/BossTemplates.h"
#include "support/GameSceneFixture.h"

namespace gs::test {
namespace {

class BossOne : public GameSceneTest {
  protected:
    void SetUp() override {
        store.setInt("Vidas", 6);
        loadGame();
    }
    // Starts level 10 as the menus do, stepping frame by frame up to the frame that placed the boss.
    void startBossLevel() {
        run::launchLevel(10);
        for (int i = 0; i < 10 && !gc()->jef; ++i) frames(1);
        ASSERT_NE(gc()->jef.get(), nullptr);
        ASSERT_EQ(gc()->levelStarted(), 10);
    }
    void shield(bool on) { ship()->ESCUDO = on; }
    PlayerController* ship() const { return gc()->Player->getComponent<PlayerController>(); }
    GameObject* root() const { return gc()->jef.get(); }
    GameObject* part(const char* path) const { return &root()->transform().find(path)->gameObject(); }
    GameObject* body() const { return part("Cuerpo"); }
    Comandante1V2* rammer() const { return body()->getComponent<Comandante1V2>(); }
    ComandanteManager* life() const { return body()->getComponent<ComandanteManager>(); }
    NavAgent* agent() const { return root()->getComponent<NavAgent>(); }
    CameraMovement* rig() const { return world->find(links::kCameraName)->getComponent<CameraMovement>(); }
    // Through the entrance, the shield up, ready to fight.
    void toTheFight() {
        shield(true);
        startBossLevel();
        seconds(6.4f);
        ASSERT_TRUE(rammer()->iniciar);
    }
    void strike(TestShot& s, int n = 1) {
        for (int i = 0; i < n; ++i) {
            s.shot->transform().setPosition(body()->transform().position());
            s.shot->setActive(true);
            frames(1);
            s.shot->setActive(false);
        }
    }
};

TEST_F(BossOne, EntersHiddenThenShowsItsBodyHandsBackTheCameraAndStartsTheFight) {
    shield(true);
    startBossLevel();
    const glm::vec3 corner = root()->transform().position();
    EXPECT_FALSE(body()->activeSelf());
    auto* single = dynamic_cast<unitarySpawn*>(gc()->spawn.get());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->maxNaves, 10);  // the boss level's own cap for the ships beside the boss

    int shownAt = -1, portalOffAt = -1, fightAt = -1;
    float rigToBossBeforeBack = 1e9f;
    glm::vec3 camBefore{0};
    for (int f = 1; f <= 50 * 7; ++f) {
        camBefore = rig()->parent->position();
        frames(1);
        if (shownAt < 0 && body()->activeSelf()) {
            shownAt = f;
            EXPECT_FLOAT_EQ(agent()->speed, rammer()->speed);  // the body wakes with a lunge
        }
        if (portalOffAt < 0 && !part("Portal")->activeSelf()) {
            portalOffAt = f;
            rigToBossBeforeBack =
                glm::distance(glm::vec2(camBefore.x, camBefore.z), glm::vec2(corner.x, corner.z));
        }
        if (fightAt < 0 && rammer() && rammer()->iniciar) fightAt = f;
        if (shownAt > 0 && f == shownAt + 26) {
            EXPECT_FLOAT_EQ(agent()->speed, rammer()->ActualSpeed);
        }
        if (fightAt < 0) {
            // Nothing moves the boss before the fight.
            const glm::vec3 p = root()->transform().position();
            EXPECT_NEAR(p.x, corner.x, 1e-3) << f;
            EXPECT_NEAR(p.z, corner.z, 1e-3) << f;
        }
    }
    // Counted from the boss's creation; its staging starts with the frame after.
    EXPECT_NEAR(shownAt, 125, 2);
    EXPECT_NEAR(portalOffAt, 260, 2);
    EXPECT_NEAR(fightAt, 310, 2);
    EXPECT_LT(rigToBossBeforeBack, 10);  // the camera went over to the boss
    const glm::vec3 cam = rig()->parent->position();
    const glm::vec3 p = gc()->Player->transform().position();
    EXPECT_LT(glm::distance(glm::vec2(cam.x, cam.z), glm::vec2(p.x, p.z)), 10);  // and came back to the ship
    EXPECT_NEAR(body()->transform().position().y, 2, 1e-3);
}

TEST_F(BossOne, InTheLastLevelItsStagingHidesTheBodyAndDoesNothingMore) {
    Globals::Nivel = 100;
    GameObject* boss = world->instantiate(scene::boss1Template(), {0, 5, 0}, glm::quat(1, 0, 0, 0));
    seconds(10);
    GameObject& b = boss->transform().find("Cuerpo")->gameObject();
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(boss->transform().find("Portal")->gameObject().activeSelf());
    EXPECT_EQ(boss->getComponent<CMDAnimationController>()->runningSequenceCount(), 0u);
}

TEST_F(BossOne, TheBodyBuildsUpOutOfALineAndSettles) {
    shield(true);
    startBossLevel();
    seconds(2.52f);
    ASSERT_TRUE(body()->activeSelf());
    auto* creator = body()->getComponent<ComandanteCreator>();
    ASSERT_TRUE(creator->onEnable);
    EXPECT_EQ(creator->mf.get(), body()->getComponent<MeshRenderer>());
    const auto flat = [&] {
        for (const glm::vec3& v : body()->getComponent<MeshRenderer>()->mesh().vertices())
            if (std::abs(v.x) > 1 || std::abs(v.z) > 1) return false;
        return true;
    };
    EXPECT_TRUE(flat());
    int settledAfter = 0;
    while (creator->onEnable && settledAfter < 2000) {
        frames(1);
        ++settledAfter;
    }
    EXPECT_FALSE(creator->onEnable);
    // An ease of 4 % a frame closes to a ten-thousandth of a ten-unit span in some 300 frames at 60 a second.
    EXPECT_LT(settledAfter, 600);
    EXPECT_EQ(body()->getComponent<MeshRenderer>()->mesh().vertices(), creator->restPositions);

    // Shown again, it starts once more from the line and eases to the same rest.
    const auto rest = creator->restPositions;
    body()->setActive(false);
    body()->setActive(true);
    EXPECT_TRUE(creator->onEnable);
    EXPECT_TRUE(flat());
    EXPECT_EQ(creator->restPositions, rest);
}

TEST_F(BossOne, EveryTenHitsItChargesForTenSecondsUntouchableAndSendsOneShockWave) {
    toTheFight();
    TestShot one(*world, 1);
    const float lifeBefore = life()->ActualLife;
    for (int defence = 0; defence < 2; ++defence) {
        SCOPED_TRACE(defence);
        strike(one, 10);
        ASSERT_TRUE(rammer()->defender);
        EXPECT_TRUE(life()->DEFENSA);
        int waves = 0, defenceFrames = 0;
        bool wasOut = false;
        while (rammer()->defender && defenceFrames < 50 * 12) {
            strike(one);  // shots through the charge do nothing
            ++defenceFrames;
            if (rammer()->ondaActiva && !wasOut) ++waves;
            wasOut = rammer()->ondaActiva;
        }
        EXPECT_NEAR(defenceFrames, 50 * 10, 3);
        EXPECT_EQ(waves, 1);
        EXPECT_FALSE(life()->DEFENSA);
        EXPECT_EQ(life()->CotadorDisparosContador, 0);
        seconds(1);
    }
    EXPECT_FLOAT_EQ(life()->ActualLife, lifeBefore - 20);
}

TEST_F(BossOne, ItShakesTheDeviceOnlyWhenAskedAndThroughWhateverServiceIsInstalled) {
    toTheFight();
    TestShot one(*world, 1);
    strike(one, 10);  // a charge and its shock wave
    ASSERT_TRUE(rammer()->defender);
    seconds(11);
    ASSERT_FALSE(rammer()->defender);
    EXPECT_EQ(offlineVibration().requests(), 0);

    body()->sendMessage("vibrar");
    EXPECT_EQ(offlineVibration().requests(), 1);

    struct Counting : Vibration {
        int heard = 0;
        void vibrate() override { ++heard; }
    } device;
    setVibration(&device);
    rammer()->vibrar();
    EXPECT_EQ(device.heard, 1);
    EXPECT_EQ(offlineVibration().requests(), 1);
    setVibration(nullptr);
    EXPECT_TRUE(rammer()->iniciar);  // the fight goes on
}

TEST_F(BossOne, ItsDeathWinsTheLevelOnItsSideAndSwitchesItOffEightSecondsLater) {
    for (const bool shipDead : {false, true}) {
        SCOPED_TRACE(shipDead ? "the ship dead at the kill" : "the ship alive");
        toTheFight();
        if (shipDead) {
            shield(false);
            const glm::vec3 chased = agent()->destination();
            ship()->morir();
            ASSERT_FALSE(gc()->Player->activeSelf());
            frames(10);  // no ship to chase: the boss goes on where it was going
            EXPECT_EQ(agent()->destination(), chased);
        }
        TestShot big(*world, 1000);
        const float x = body()->transform().position().x;
        strike(big);
        ASSERT_TRUE(rammer()->dead());
        EXPECT_TRUE(gc()->win);
        EXPECT_TRUE(part("Explosion")->activeSelf());
        EXPECT_FALSE(agent()->enabled());
        auto* flyOut = gc()->Player->getComponent<MovToOrigin>();
        EXPECT_EQ(flyOut->cmdXPos, x);
        EXPECT_EQ(flyOut->punto.x > 0, x >= 0);   // the exit on the boss's side
        EXPECT_TRUE(gc()->Player->activeSelf());  // the win brings a dead ship back to fly out
        seconds(2.02f);
        EXPECT_EQ(body()->tag(), "Default");
        GameObject* boss = root();
        seconds(5.9f);
        EXPECT_TRUE(boss->activeSelf());
        seconds(0.1f);
        EXPECT_FALSE(boss->activeSelf());
        EXPECT_FALSE(rammer()->isInvoking());
        EXPECT_EQ(rammer()->runningSequenceCount(), 0u);
        EXPECT_FALSE(boss->getComponent<CMDAnimationController>()->isInvoking());
        seconds(10);
        EXPECT_EQ(screens()->wins, 1);
        world = std::make_unique<World>();
        Globals::restoreInitialState();
        store.setInt("Vidas", 6);
        loadGame();
    }
}

TEST_F(BossOne, TheSharedDeathRunsOnceInItsOrderWithTheShipDead) {
    toTheFight();
    shield(false);
    ship()->morir();
    auto* staging = root()->getComponent<CMDAnimationController>();
    GameObject* boss = root();
    const float x = boss->transform().position().x;
    staging->Morir();
    EXPECT_EQ(gc()->Player->getComponent<MovToOrigin>()->cmdXPos, x);
    EXPECT_TRUE(part("Explosion")->activeSelf());
    EXPECT_TRUE(rig()->OnBoss);
    EXPECT_TRUE(gc()->win);
    seconds(3);
    staging->Morir();  // a second death changes nothing, nor puts off the switch-off
    seconds(6.9f);
    EXPECT_TRUE(boss->activeSelf());
    seconds(0.12f);
    EXPECT_FALSE(boss->activeSelf());
    seconds(10);
    EXPECT_EQ(screens()->wins, 1);
}

TEST_F(BossOne, ItIsPlacedHiddenAtTheCornerDrawnAndABadBossIsRefusedWithOneLine) {
    shield(true);
    startBossLevel();
    for (int corner = 1; corner <= 4; ++corner) {
        SCOPED_TRACE(corner);
        world->destroy(gc()->Boss.get());
        gameRandom().script({static_cast<double>(corner)});
        gc()->crearJefe(0);
        ASSERT_NE(gc()->Boss.get(), nullptr);
        const glm::vec3 p = gc()->Boss->transform().position();
        EXPECT_EQ(p, GameController::kBossCorners[corner - 1]);
        EXPECT_EQ(p.y, 5);
        EXPECT_EQ(gc()->jef.get(), gc()->Boss.get());
        EXPECT_EQ(rig()->jefe.get(), gc()->Boss.get());
        EXPECT_EQ(gc()->Boss->name(), "Jefe1(Clone)");
    }
    frames(1);
    for (const int index : {-1, 9, 10}) {
        SCOPED_TRACE(index);
        GameObject* before = gc()->jef.get();
        const size_t objects = world->objectCount();
        LogCapture log;
        gc()->crearJefe(index);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines().at(0).level, LogLevel::Error);
        EXPECT_EQ(gc()->jef.get(), before);
        EXPECT_EQ(world->objectCount(), objects);
    }
}

TEST_F(BossOne, TheNextLevelStartTakesAwayTheLastBossAndItsPoolsCopies) {
    toTheFight();
    // A pool of the boss's, its copies in the scene root as every pool makes them.
    GameObject* holder = make("Balas", root());
    auto* pool = holder->addComponent<poolCreator>();
    pool->objecto = makeTemplate("Bala de jefe", [](GameObject&) {});
    pool->AmountObjects = 3;
    frames(1);
    ASSERT_FALSE(pool->ObjectList.empty());
    const Ref<GameObject> copy = pool->ObjectList.front();
    const Ref<GameObject> boss = gc()->jef;
    TestShot big(*world, 1000);
    strike(big);
    seconds(12);
    ASSERT_TRUE(boss);  // switched off, not gone, until the next level
    EXPECT_FALSE(boss->activeSelf());
    run::launchLevel(11);
    frames(4);
    ASSERT_EQ(gc()->levelStarted(), 11);
    EXPECT_FALSE(boss);
    EXPECT_FALSE(copy);
    EXPECT_EQ(gc()->jef.get(), nullptr);
    EXPECT_EQ(rig()->jefe.get(), nullptr);
}

// The first version of the rammer, which no template uses: it hunts from its creation, and its kill only
// switches it off.
TEST_F(BossOne, TheFirstRammerChasesAtOnceAndItsKillOnlySwitchesItOff) {
    shield(true);
    startBossLevel();
    GameObject* boss = make("Viejo");
    boss->transform().setPosition({-100, 2, 40});
    boss->addComponent<NavAgent>()->baseOffset = 2;
    GameObject* body = make("Cuerpo", boss);
    body->setTag("Boss");
    auto* old = body->addComponent<Comandante1>();
    EXPECT_FLOAT_EQ(boss->getComponent<NavAgent>()->speed, old->speed);  // the lunge of its creation
    frames(2);
    const glm::vec3 ship = gc()->Player->transform().position();
    EXPECT_NEAR(boss->getComponent<NavAgent>()->destination().x, ship.x, 1e-3);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(boss->getComponent<NavAgent>()->speed, old->ActualSpeed);
    const double points = Globals::Puntos;
    LogCapture log;
    body->sendMessage("DestoyComandante");
    EXPECT_TRUE(log.contains("sss"));
    EXPECT_FALSE(body->activeSelf());
    EXPECT_FALSE(old->isInvoking());
    EXPECT_DOUBLE_EQ(Globals::Puntos, points);
    EXPECT_FALSE(gc()->win);
}

}  // namespace
}  // namespace gs::test
