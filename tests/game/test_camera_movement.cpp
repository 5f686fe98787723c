// The camera rig: the follow in play, the screen poses, the boss states and the level-start wormhole.

#include <gtest/gtest.h>

#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "player/MovToOrigin.h"
#include "support/SceneBuilders.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

// Strict distance test in world units; the default tolerance of a thousandth suits exact
// placements, and callers widen it where the rig only approaches its goal.
bool near(const glm::vec3& a, const glm::vec3& b, float tol = 1e-3f) {
    return glm::distance(a, b) < tol;
}
// Compares by the angle between the two rotations, so the tolerance here is in degrees, not in
// quaternion components.
bool near(const glm::quat& a, const glm::quat& b, float degrees = 0.05f) {
    return gs::angle(a, b) < degrees;
}

// A rig, a ship and a game controller in the state of play: no menu, level 3, the ship known to
// the rig. The rig starts at height 300 with a field of view of 40, both away from their play
// values, and the easing tests work their expected numbers from these two.
class CameraRigTest : public test::WorldTest {
  protected:
    CameraRigTest() {
        Globals::OnMenu = false;
        Globals::Nivel = 3;
        const test::CameraRig built = test::buildCameraRig(*world);
        rig = built.rig;
        rig->transform().setPosition({0, 300, 0});
        camera = built.camera;
        camera->transform().setLocalRotation(euler(90, 0, 0));
        camera->fieldOfView = 40;
        cm = built.movement;
        cm->cam = camera;
        // The order is lowest x, highest x, lowest z, highest z.
        cm->limites = {-100, 100, -40, 40};

        ship = make("Ship");
        ship->setTag(links::kPlayerTag);
        flyOut = ship->addComponent<MovToOrigin>();
        // An enabled fly-out keeps the rig from following the ship, so it stays off until a test
        // wants that case.
        flyOut->setEnabled(false);
        cm->player = ship;

        gc = test::buildGameController(*world);
        // sticksShown() dereferences the first two entries, so the array has to be filled before a
        // test asks.
        for (auto& s : gc->stick) s = make("Stick");
    }
    // Members of this class are destroyed before those of its base, so the world is torn down here
    // by hand; otherwise its objects would outlive the guard declared below.
    ~CameraRigTest() override { world.reset(); }

    bool sticksShown() const { return gc->stick[0]->activeSelf() && gc->stick[1]->activeSelf(); }

    // A background with its two halves, under a holder of its own in the scene.
    GameObject* makeBackground() {
        // The holder gives the background a parent other than the scene root, so a test can tell
        // whether a pose that moved it also brought it home.
        GameObject* holder = make("Scenery");
        GameObject* fondo = make("Fondo", holder);
        // Left must be made first: the tests reach the halves by child index, 0 and 1. The
        // distinct y and z values show whether a pose that spreads the halves touches anything but
        // x.
        make("Left", fondo)->transform().setLocalPosition({1, 4, 5});
        make("Right", fondo)->transform().setLocalPosition({2, 6, 7});
        cm->fondo = fondo;
        return fondo;
    }
    float childX(int i) const { return cm->fondo->transform().getChild(i)->localPosition().x; }
    bool childActive(int i) const { return cm->fondo->transform().getChild(i)->gameObject().activeSelf(); }

    GameObject* rig = nullptr;
    Camera* camera = nullptr;
    CameraMovement* cm = nullptr;
    GameObject* ship = nullptr;
    MovToOrigin* flyOut = nullptr;
    GameController* gc = nullptr;
    test::StaticStateGuard guard;
};

}  // namespace

TEST_F(CameraRigTest, FollowHangsFromTheShipClampedAndEasesUpToThePlayHeight) {
    // Outside the limits on both axes: x 500 is held at 100 and z -300 at -40.
    ship->transform().setPosition({500, 0, -300});
    frames(1);
    EXPECT_EQ(rig->transform().parent(), &ship->transform());
    const glm::vec3 p = rig->transform().position();
    EXPECT_FLOAT_EQ(p.x, 100);
    EXPECT_FLOAT_EQ(p.z, -40);
    EXPECT_NEAR(p.y, 300 + (700 - 300) * 0.1f, 1e-3f);  // a tenth of the remaining height per step
    frames(1);
    // The second step starts from 340, giving 340 + 360 * 0.1 = 376. Each step takes its share of
    // what is left, so the height closes in without overshooting.
    EXPECT_NEAR(rig->transform().position().y, 340 + (700 - 340) * 0.1f, 1e-3f);

    ship->transform().setPosition({20, 0, 10});  // inside the bounds the rig sits right above the ship
    // From 376 there are 324 units to go; 100 steps leave 324 * 0.9^100, about 0.009, which is why
    // the check below allows 0.01.
    frames(100);
    EXPECT_TRUE(near(rig->transform().position(), {20, 700, 10}, 0.01f));
}

TEST_F(CameraRigTest, FieldOfViewEasesToThePlayViewOrTheBossView) {
    frames(1);
    // One step covers a twentieth of the gap between the current view and its target.
    EXPECT_NEAR(camera->fieldOfView, 40 + (cm->viewPlayer - 40) * 0.05f, 1e-4f);
    frames(300);
    EXPECT_NEAR(camera->fieldOfView, cm->viewPlayer, 1e-3f);
    // Knowing a boss is enough to change the target view; no boss state has to be started.
    cm->jefe = make("Boss");
    frames(200);
    EXPECT_NEAR(camera->fieldOfView, cm->ViewOnBoss, 1e-3f);
}

TEST_F(CameraRigTest, NoFollowInMenusWhileSuspendedOrDuringTheFlyOut) {
    const glm::vec3 start = rig->transform().position();
    Globals::OnMenu = true;
    frames(3);
    EXPECT_EQ(rig->transform().parent(), nullptr);
    EXPECT_TRUE(near(rig->transform().position(), start));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

    Globals::OnMenu = false;
    // The flag alone suspends the follow, even with the menu closed and no boss sequence running.
    cm->OnBoss = true;
    frames(3);
    EXPECT_EQ(rig->transform().parent(), nullptr);

    // A ship flying out is not taken back: the loose rig drifts to above the centre.
    cm->OnBoss = false;
    Globals::Win = true;
    ship->transform().setPosition({300, 0, 0});  // far out: the spiral is still under way at the end
    flyOut->setEnabled(true);
    rig->transform().setPosition({80, 300, 30});
    frames(200);
    EXPECT_EQ(rig->transform().parent(), nullptr);
    EXPECT_TRUE(near(rig->transform().position(), {0, 700, 0}, 0.5f));
}

TEST_F(CameraRigTest, EachScreenPoseEndsAtItsRow) {
    makeBackground();
    Globals::OnMenu = true;
    for (int id : {0, 1, 2, 3, 5, 4}) {
        // Every round starts from the same displaced pose, so a row cannot pass on what the round
        // before it left behind.
        rig->transform().setPosition({-50, 120, 30});
        rig->transform().setRotation(euler(0, 40, 10));
        cm->transform().setLocalRotation(euler(20, 10, 0));
        cm->startSequence(cm->cambioEstado(id));
        frames(79);
        EXPECT_EQ(cm->runningSequenceCount(), 1u) << id;
        frames(1);
        EXPECT_EQ(cm->runningSequenceCount(), 0u) << id;  // 80 physics steps
        // A row holds the roll about z in degrees, then the rig's x and its height; the rig's z
        // ends at 0 for every pose.
        const glm::vec3 row = cm->RotationAndPosition[id];
        EXPECT_EQ(cm->estado, id);
        EXPECT_TRUE(near(rig->transform().position(), {row.y, row.z, 0}, 1e-2f)) << id;
        EXPECT_TRUE(near(rig->transform().rotation(), euler(0, 0, row.x))) << id;
        EXPECT_TRUE(near(cm->transform().localRotation(), euler(90, 0, 0))) << id;
        // Pose 4 takes its view from the play view, scaled; the other poses share the menu view.
        const float fov = id == 4 ? cm->viewPlayer * cm->Multiplicador : cm->ViewInMenu;
        EXPECT_NEAR(camera->fieldOfView, fov, 1e-2f) << id;
    }
}

TEST_F(CameraRigTest, ScreenPosesPlaceTheBackground) {
    GameObject* fondo = makeBackground();
    // Taken before the first pose, which hangs the background under the camera and so changes its
    // parent.
    Transform* home = fondo->transform().parent();
    Globals::OnMenu = true;

    cm->startSequence(cm->cambioEstado(0));  // main menu: in front of the camera
    frames(80);
    EXPECT_EQ(fondo->transform().parent(), &cm->transform());
    EXPECT_TRUE(near(fondo->transform().localPosition(), {0, 2, 186}));
    EXPECT_TRUE(near(fondo->transform().localRotation(), euler(270, 0, 0)));
    // The former parent is kept here while the background is away, and the loadout pose below
    // returns it there.
    EXPECT_EQ(cm->padreFondo, home);

    cm->startSequence(cm->cambioEstado(2));  // level map: the halves go
    frames(80);
    EXPECT_FALSE(childActive(0));
    EXPECT_FALSE(childActive(1));

    cm->startSequence(cm->cambioEstado(4));  // loadout: back home, halves wide apart
    frames(80);
    EXPECT_EQ(fondo->transform().parent(), home);
    EXPECT_TRUE(near(fondo->transform().localPosition(), {0, 0, 0}));
    EXPECT_TRUE(childActive(0) && childActive(1));
    EXPECT_FLOAT_EQ(childX(0), -110);
    EXPECT_FLOAT_EQ(childX(1), 33);
    // Only x is rewritten when the halves are spread; the y given by makeBackground() stays.
    EXPECT_FLOAT_EQ(fondo->transform().getChild(1)->localPosition().y, 6);

    // Play: no pose changes, only the halves come together.
    const glm::vec3 before = rig->transform().position();
    // The value -1 stands for play and leaves no sequence running, unlike the screen poses with
    // their 80 steps.
    cm->startSequence(cm->cambioEstado(-1));
    EXPECT_EQ(cm->runningSequenceCount(), 0u);
    frames(5);
    EXPECT_TRUE(near(rig->transform().position(), before));
    EXPECT_FLOAT_EQ(childX(0), -7);
    EXPECT_FLOAT_EQ(childX(1), 7);
    EXPECT_FLOAT_EQ(fondo->transform().getChild(0)->localPosition().z, 5);
}

TEST_F(CameraRigTest, OverlappingTransitionsBothHeadForTheNewestPose) {
    Globals::OnMenu = true;
    cm->startSequence(cm->cambioEstado(1));
    frames(40);
    cm->startSequence(cm->cambioEstado(5));
    frames(40);
    // After 80 steps in all the first transition has used up its own 80, while the second, started
    // at step 40, has 40 left.
    EXPECT_EQ(cm->runningSequenceCount(), 1u);
    frames(40);
    const glm::vec3 row = cm->RotationAndPosition[5];
    EXPECT_TRUE(near(rig->transform().position(), {row.y, row.z, 0}, 1e-2f));
}

TEST_F(CameraRigTest, BossEntryFliesToTheBossThenBackToTheShip) {
    GameObject* boss = make("Comandante");
    boss->transform().setPosition({60, 2, 30});
    cm->jefe = boss;
    ship->transform().setPosition({-10, 0, 5});
    frames(50);  // following the ship
    gc->ActivateSticks(true);
    Globals::Nivel = 20;  // after the game controller's start-up, which goes back to level 1

    cm->changeCMDState(0);
    // The hold and the hidden sticks take effect within the call, before any step has run.
    EXPECT_TRUE(cm->OnBoss);
    EXPECT_FALSE(sticksShown());
    frames(19);
    // The height is read from the rig itself, so the next check tests only x and z; the later one
    // also shows that the height no longer changes.
    const float height = rig->transform().position().y;
    EXPECT_TRUE(near(rig->transform().position(), {60, height, 30}, 1e-2f));
    EXPECT_NEAR(camera->fieldOfView, cm->ViewOnBoss * 0.5f, 1e-3f);
    frames(30);  // the follow stays off: the rig waits over the boss
    EXPECT_TRUE(near(rig->transform().position(), {60, height, 30}, 1e-2f));

    cm->changeCMDState(1);
    // The return still holds the follow and the sticks after 18 steps, and the 19th releases both.
    // Releasing earlier would let the follow pull on the rig during the flight.
    frames(18);
    EXPECT_TRUE(cm->OnBoss);
    EXPECT_FALSE(sticksShown());
    frames(1);
    EXPECT_FALSE(cm->OnBoss);
    EXPECT_TRUE(sticksShown());
    EXPECT_NEAR(rig->transform().position().x, -10, 1e-2f);
    EXPECT_NEAR(rig->transform().position().z, 5, 1e-2f);
    EXPECT_NEAR(camera->fieldOfView, cm->ViewOnBoss, 1e-2f);
}

TEST_F(CameraRigTest, BossDeathStopsTheSpawningAndKeepsTheFollowOff) {
    Globals::Nivel = 30;
    GameObject* boss = make("Comandante");
    boss->transform().setPosition({-70, 2, -20});
    cm->jefe = boss;
    cm->changeCMDState(2);
    // Set at once by state 2; it is the flag that makes enemy ships leave the arena without
    // reward.
    EXPECT_TRUE(Globals::Destruir);
    frames(60);
    // Unlike the return in state 1, this state does not release the follow when it ends. The hold
    // lasts until PlayTime() clears it.
    EXPECT_TRUE(cm->OnBoss);
    EXPECT_NEAR(rig->transform().position().x, -70, 1e-2f);
    EXPECT_FALSE(sticksShown());
}

TEST_F(CameraRigTest, BossStatesOutsideBossLevelsAndWithoutABoss) {
    // Level 11: the camera moves, the follow is not suspended.
    Globals::Nivel = 11;
    cm->changeCMDState(0);
    EXPECT_FALSE(cm->OnBoss);

    // No boss known: logged every step, nothing moves, the sticks still hide.
    Globals::OnMenu = true;
    cm->jefe = nullptr;
    gc->ActivateSticks(true);
    // Lets the sequence started above run out. It had no boss either, so its messages would
    // otherwise be counted in the capture below.
    frames(25);
    const glm::vec3 before = rig->transform().position();
    LogCapture log;
    cm->changeCMDState(0);
    frames(25);
    // The sequence has 20 steps and logs in each, so the 25 frames bring 20 messages and no more.
    EXPECT_EQ(log.count("no detecto comandante"), 20);
    EXPECT_TRUE(near(rig->transform().position(), before));
    EXPECT_FALSE(sticksShown());
}

TEST_F(CameraRigTest, FocusTurnsTheCameraToTheShipEvenInAMenu) {
    Globals::OnMenu = true;
    ship->transform().setPosition({40, 0, 0});
    cm->setEnfoque(true);
    frames(200);
    const glm::vec3 toShip = glm::normalize(ship->transform().position() - cm->transform().position());
    // A dot product above 0.999 means the camera points within about 2.6 degrees of the ship.
    EXPECT_GT(glm::dot(cm->transform().forward(), toShip), 0.999f);
    EXPECT_NEAR(camera->fieldOfView, cm->ViewOnBoss * 0.25f, 0.1f);
    EXPECT_TRUE(near(cm->transform().localPosition(), {0, 0, 0}));
}

TEST_F(CameraRigTest, TheWormholeShowsForEightSeconds) {
    GameObject* hole = make("WormHole");
    auto* particles = make("Agujero")->addComponent<ParticleSystem>();
    // Kept silent by hand, so that isPlaying() below can only be true because ActivarRemolino()
    // started the particles.
    particles->playOnAwake = false;
    particles->stop(true);
    cm->WormHole = hole;
    cm->agujero = particles;
    frames(1);
    EXPECT_FALSE(hole->activeSelf());  // hidden from the start

    gc->ActivarRemolino();
    EXPECT_TRUE(hole->activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    // Eight seconds are 400 steps of 0.02 s: still shown after 399, hidden on the next.
    frames(399);
    EXPECT_TRUE(hole->activeSelf());
    frames(1);
    EXPECT_FALSE(hole->activeSelf());
}

TEST_F(CameraRigTest, TheGameControllerPosesTheRigAndEachLevelStartClearsTheBossHold) {
    makeBackground();
    Globals::OnMenu = true;
    gc->CambioDeCamara(4);
    frames(80);
    EXPECT_EQ(cm->estado, 4);
    EXPECT_TRUE(near(rig->transform().position(), {0, cm->RotationAndPosition[4].z, 0}, 1e-2f));

    // A boss's death left the follow suspended; the next level's start lets it run again.
    cm->OnBoss = true;
    gc->CambioDeCamara(-1);
    gc->PlayTime();
    // Only PlayTime() is expected to lift the hold, and without that the follow checked below
    // would stay off for the whole next level.
    EXPECT_FALSE(cm->OnBoss);
    EXPECT_FLOAT_EQ(childX(0), -7);
    EXPECT_FLOAT_EQ(childX(1), 7);
    frames(1);
    EXPECT_EQ(rig->transform().parent(), &ship->transform());
}
