// The level-won fly-out: the spiral into the portal, the boss form to its exit, and the hand-over to the
// won screen, with the ship's controls off all the way.

#include <gtest/gtest.h>

#include "effects/VideoBloom.h"
#include "enemies/NaveCreator.h"
#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/MovToOrigin.h"
#include "player/PlayerController.h"
#include "support/SceneBuilders.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"
#include "ui/UIManager.h"

using namespace gs;

namespace flyout_test {

class FlyOutTest : public test::WorldTest {
  protected:
    FlyOutTest() { build(true); }
    ~FlyOutTest() override { world.reset(); }

    // The scene the fly-out talks to, with the ship in play; `flyOutFirst` orders the ship's components.
    void build(bool flyOutFirst) {
        Globals::restoreInitialState();  // a rebuilt scene starts afresh too
        gc = test::buildGameController(*world);
        for (auto& s : gc->stick) s = make("Stick");
        screens = make(links::kScreenManagerName)->addComponent<UIManager>();

        ship = make("Ship");
        ship->setTag(links::kPlayerTag);
        if (flyOutFirst) flyOut = ship->addComponent<MovToOrigin>();
        control = ship->addComponent<PlayerController>();
        if (!flyOutFirst) flyOut = ship->addComponent<MovToOrigin>();
        flyOut->setEnabled(false);
        ship->addComponent<NavAgent>()->setEnabled(false);
        ship->addComponent<Rigidbody>();
        model = make("Model", ship);
        auto* look = model->addComponent<MeshRenderer>();
        look->mesh().setVertices({{-1, 0.5f, -1}, {1, 0.5f, -1}, {0, 0.5f, 2}});
        look->mesh().setTriangles({0, 1, 2});
        effect = model->addComponent<NaveCreator>();
        flyOut->child = model;
        particles = make("Burst", ship)->addComponent<ParticleSystem>();
        particles->playOnAwake = false;
        particles->stop(true);
        flyOut->particulas = particles;

        const test::CameraRig built = test::buildCameraRig(*world, ship);
        rig = built.rig;
        rig->transform().setLocalPosition({0, 698, 0});
        cm = built.movement;
        cm->player = ship;
        gc->camara = built.camera->gameObject()->addComponent<VideoBloom>();

        gc->Player = ship;

        frames(1);           // start-up: the game controller goes back to level 1
        Globals::Vidas = 3;  // a death on the way is not the last
        Globals::OnMenu = false;
        gc->beginToplay = true;
    }

    // The level is won, as every level-kind controller and boss ends one.
    void win() { gc->Win(); }

    // Runs frames until the hand-over to the won screen, checking the controls stay off; the frame count.
    int flyUntilHandOver(int limit = 5000) {
        int n = 0;
        while (!flyOut->menu && n < limit) {
            frames(1);
            ++n;
            if (control->enabled()) ADD_FAILURE() << "the controls came back in flight, frame " << n;
        }
        return n;
    }

    GameController* gc = nullptr;
    test::StaticStateGuard guard;
    UIManager* screens = nullptr;
    GameObject* ship = nullptr;
    MovToOrigin* flyOut = nullptr;
    PlayerController* control = nullptr;
    GameObject* model = nullptr;
    NaveCreator* effect = nullptr;
    ParticleSystem* particles = nullptr;
    GameObject* rig = nullptr;
    CameraMovement* cm = nullptr;
};

}  // namespace flyout_test

using flyout_test::FlyOutTest;

TEST_F(FlyOutTest, TheSpiralQuickensInwardAndOpensTheWonScreenOnce) {
    Globals::Nivel = 11;
    ship->transform().setPosition({60, 2, 0});
    LogCapture log;
    win();
    EXPECT_TRUE(log.contains("el nivel es 11"));
    EXPECT_FALSE(flyOut->MovBoss);
    EXPECT_FALSE(control->enabled());
    EXPECT_EQ(rig->transform().parent(), nullptr);  // the camera lets the ship go
    EXPECT_TRUE(ship->getComponent<NavAgent>()->enabled());

    int n = 0;
    while (!flyOut->menu && n < 5000) {
        const float d = glm::distance(ship->transform().position(), MovToOrigin::kCentre);
        frames(1);
        ++n;
        if (d >= 50) {
            EXPECT_LE(flyOut->factorMovement, 0.4f + 1e-5f);
            EXPECT_LE(flyOut->multi2, 0.8f + 1e-5f);
        }
        ASSERT_FALSE(control->enabled()) << n;
        if (!flyOut->menu) {
            ASSERT_EQ(screens->wins, 0) << n;
        }
    }
    ASSERT_TRUE(flyOut->menu) << "no arrival in " << n << " frames";
    EXPECT_EQ(ship->getComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(flyOut->win);
    EXPECT_LT(glm::distance(ship->transform().position(), MovToOrigin::kCentre), MovToOrigin::kPortalRadius);
    EXPECT_GT(flyOut->factorMovement, 0.6f);  // inside 30 it heads for 1.2
    EXPECT_EQ(screens->wins, 1);
    EXPECT_TRUE(Globals::OnMenu);
    EXPECT_TRUE(effect->animacionHaciaAdentro);  // the model collapses
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FLOAT_EQ(gc->camara->intensity, 0.46f);
    EXPECT_TRUE(log.contains("el comandante es False"));

    // 2 s later: the ship is restored and put away.
    frames(99);
    EXPECT_TRUE(ship->activeSelf());
    frames(1);
    EXPECT_FALSE(ship->activeSelf());
    EXPECT_FALSE(flyOut->enabled());
    EXPECT_TRUE(control->enabled());
    EXPECT_NE(ship->getComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(ship->getComponent<NavAgent>()->enabled());
    EXPECT_FLOAT_EQ(ship->transform().position().y, 2);
    EXPECT_FALSE(effect->animacionHaciaAdentro);
    EXPECT_TRUE(model->activeSelf());
    frames(200);
    EXPECT_EQ(screens->wins, 1);
}

TEST_F(FlyOutTest, TheExitSideFollowsTheBoss) {
    flyOut->posObjectives = {{-200, 2, 10}, {200, 2, 10}};
    const std::pair<float, int> cases[] = {{-0.01f, 0}, {0, 1}, {37, 1}, {-80, 0}};
    for (auto [x, index] : cases) {
        flyOut->setXcmd(x);
        EXPECT_EQ(flyOut->punto, flyOut->posObjectives[index]) << x;
        EXPECT_FLOAT_EQ(flyOut->cmdXPos, x);
    }
}

TEST_F(FlyOutTest, TheBossFormSpinsFliesToItsExitAndOpensTheWonScreenLater) {
    Globals::Nivel = 10;
    flyOut->posObjectives = {{-200, 2, 10}, {200, 2, 10}};
    flyOut->setXcmd(-40);
    ship->transform().setPosition({30, 0, -10});
    win();
    EXPECT_TRUE(flyOut->MovBoss);
    EXPECT_TRUE(flyOut->comandante);
    EXPECT_FALSE(ship->getComponent<NavAgent>()->enabled());

    frames(49);
    EXPECT_FALSE(flyOut->rotacion);
    frames(1);  // 1 s: the spin begins
    EXPECT_TRUE(flyOut->rotacion);
    EXPECT_TRUE(Tween::isTweening(*model));
    frames(124);
    EXPECT_FALSE(flyOut->moverse);
    frames(1);  // 2.5 s into the spin: off to the exit, watched by the camera
    EXPECT_TRUE(flyOut->moverse);
    frames(1);
    EXPECT_TRUE(cm->playerEnfoque);

    flyUntilHandOver();
    ASSERT_TRUE(flyOut->menu);
    EXPECT_LT(glm::distance(ship->transform().position(), flyOut->punto), MovToOrigin::kExitRadius);
    EXPECT_TRUE(Globals::OnMenu);
    frames(37);
    EXPECT_EQ(screens->wins, 0);
    frames(1);  // 0.75 s after reaching the exit
    EXPECT_EQ(screens->wins, 1);
    EXPECT_FALSE(cm->playerEnfoque);

    // It stays at the exit, idle, controls off.
    const glm::vec3 at = ship->transform().position();
    frames(300);
    EXPECT_TRUE(ship->activeSelf());
    EXPECT_TRUE(flyOut->enabled());
    EXPECT_FALSE(control->enabled());
    EXPECT_EQ(ship->transform().position(), at);
    EXPECT_EQ(screens->wins, 1);
}

TEST_F(FlyOutTest, AfterTheBossFormTheNextLevelHasAControllableShip) {
    for (bool putAway : {false, true}) {
        SCOPED_TRACE(putAway ? "put away" : "left at the exit");
        world.reset();
        world = std::make_unique<World>();
        build(true);
        Globals::Nivel = 20;
        flyOut->setXcmd(5);
        ship->transform().setPosition({0, 0, 0});
        win();
        flyUntilHandOver();
        frames(40);
        ASSERT_EQ(screens->wins, 1);

        // The won screen's next-level button puts the ship away (the restore runs); other ways leave it.
        if (putAway) ship->setActive(false);
        // The next level starts.
        Globals::Win = false;
        Globals::OnMenu = false;
        Globals::Nivel = 21;
        ship->transform().setPosition({0, 2, 0});
        ship->setActive(true);
        frames(2);
        EXPECT_FALSE(flyOut->enabled());
        EXPECT_TRUE(control->enabled());
        EXPECT_NE(ship->getComponent<Rigidbody>(), nullptr);
        EXPECT_EQ(ship->getComponents<Rigidbody>().size(), 1u);
        // Under control again: where the level put it (the ship flies at y = 0 from its first step).
        const glm::vec3 at = ship->transform().position();
        EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 1e-4f);
    }
}

TEST_F(FlyOutTest, AShipDeadAtTheWinFliesOutWhicheverComponentWakesFirst) {
    for (bool flyOutFirst : {true, false}) {
        SCOPED_TRACE(testing::Message() << "fly-out first " << flyOutFirst);
        world.reset();
        world = std::make_unique<World>();
        build(flyOutFirst);
        Globals::Nivel = 7;
        ship->transform().setPosition({40, 2, 20});
        // The death: the rig is let go and the ship put away.
        rig->transform().setParent(nullptr);
        ship->setActive(false);
        // The win shows the ship where it fell, its controls off, and flies it out.
        win();
        EXPECT_TRUE(ship->activeSelf());
        EXPECT_TRUE(flyOut->enabled());
        EXPECT_FALSE(control->enabled());
        flyUntilHandOver();
        EXPECT_TRUE(flyOut->win);
        EXPECT_EQ(screens->wins, 1);
        frames(100);
        EXPECT_FALSE(ship->activeSelf());
        EXPECT_TRUE(control->enabled());
    }
}
