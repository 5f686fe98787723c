// The arena's small shootables and followers, on a small world: the splitting orbs by layer, the orbiting
// target's ellipse and blink, and the followers of the ship, of an object and of the crystal counter.

#include <cmath>

#include "platform/anim/Animator.h"
#include "player/ResistenciaItem.h"
#include "player/SeguirCamara.h"
#include "scene/PickupTemplates.h"
#include "support/StaticStateGuard.h"
#include "support/TestShot.h"
#include "support/WorldFixture.h"

namespace gs::test {
namespace {

// Time in these tests is counted in frames of a fiftieth of a second, so frames(50) is one second
// of play.
class Followers : public WorldTest {
  protected:
    // Puts a shot right on the given point and gives it one frame to land. It is then destroyed,
    // with a second frame run, so that it cannot go on to hit whatever the target released there.
    void shotAt(glm::vec3 at) {
        GameObject* s = testShot(*world, at, 100);
        frames(1);
        world->destroy(s);
        frames(1);
    }
    StaticStateGuard guard;
};

TEST_F(Followers, OrbsOfLayersOneAndTwoSplitIntoTwoCounterCirclingOrbsAndOthersLeaveWhole) {
    // Layers 0 and 3 are the controls on either side: shot in the same way, they must vanish
    // without releasing their children.
    for (const int capa : {0, 1, 2, 3}) {
        SCOPED_TRACE(capa);
        GameObject* holder = world->instantiate(scene::splittingOrbTemplate());
        // Holders from earlier passes stay in the world, so each layer gets its own place along x:
        // 0, 30, 60 and 90.
        holder->transform().setPosition({capa * 30.0f, 0, 0});
        auto* orb = holder->transform().find("Capa1")->gameObject().getComponent<ResistenciaItem>();
        orb->capa = capa;
        frames(1);
        // The aim is read after the frame has run because the orb keeps moving, about half a unit
        // a frame at radius five.
        shotAt(orb->transform().position());
        EXPECT_FALSE(orb->gameObject()->activeSelf());
        const bool splits = capa == 1 || capa == 2;
        EXPECT_EQ(orb->hijo1->gameObject()->activeSelf(), splits);
        EXPECT_EQ(orb->hijo2->gameObject()->activeSelf(), splits);
        if (!splits) continue;
        EXPECT_EQ(orb->hijo1->Direccion, 1);
        EXPECT_EQ(orb->hijo2->Direccion, -1);
        // The sign of time_ shows the sense of travel: with Direccion 1 it climbs from zero, with
        // -1 it falls below it.
        frames(5);
        EXPECT_GT(orb->hijo1->time_, 0);
        EXPECT_LT(orb->hijo2->time_, 0);
    }
}

TEST_F(Followers, AnOrbCirclesItsPlaceAtRadiusFiveAndFiveRadiansASecond) {
    GameObject* holder = world->instantiate(scene::splittingOrbTemplate());
    auto* orb = holder->transform().find("Capa1")->gameObject().getComponent<ResistenciaItem>();
    frames(50);
    const glm::vec3 p = orb->transform().localPosition();
    // Fifty frames at 0.1 radians each make 5.0; the tolerance of 0.11 forgives one frame more or
    // less.
    EXPECT_NEAR(orb->time_, 5.0f, 0.11f);
    EXPECT_NEAR(std::hypot(p.x, p.z), 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.y, 2);
}

TEST_F(Followers, AnOrbitingTargetRunsItsTwelveByTwentyEllipseAndBlinksOutAtFiveSeconds) {
    GameObject* o = world->instantiate(scene::orbitingTargetTemplate());
    auto* target = o->getComponent<RotationItem>();
    frames(1);
    EXPECT_TRUE(target->Direccion == 1 || target->Direccion == -1);
    frames(49);
    const glm::vec3 p = o->transform().localPosition();
    // The direction may come out either way, so only the size of the angle is checked: 50 frames
    // of 0.04 make 2.0.
    EXPECT_NEAR(std::abs(target->time_), 2.0f, 0.05f);
    // The ellipse equation with half-axes 12 and 20, squared to 144 and 400, holds wherever the
    // target is on its path.
    EXPECT_NEAR((p.x * p.x) / 144 + (p.z * p.z) / 400, 1.0f, 1e-4f);
    EXPECT_TRUE(target->isInvoking("parpadear"));
    // With the 50 frames already run this makes 251, or 5.02 s, just past the moment the pending
    // blink call is due.
    frames(4 * 50 + 1);
    EXPECT_FALSE(target->isInvoking("parpadear"));
    EXPECT_TRUE(o->getComponent<Animator>()->isInState("Desaparecer"));
    shotAt(o->transform().position());
    EXPECT_FALSE(target->mesh->activeSelf());
    EXPECT_TRUE(target->particulas->activeSelf());
}

TEST_F(Followers, TheRigRecentresForANovaOrABossByTagThenCatchesUpOverFiftySteps) {
    for (const bool boss : {false, true}) {
        SCOPED_TRACE(boss);
        GameObject* ship = make("Ship");
        ship->transform().setPosition({60, 0, 30});
        GameObject* rig = make("Rig");
        rig->transform().setPosition({0, 0, 0});  // the rig rides the plane; what hangs from it sits above
        auto* follow = rig->addComponent<SeguirCamara>();
        follow->objetivo = ship;
        follow->factor = 0.3f;
        frames(1);
        // A factor of 0.3 does not slow ordinary following: one frame puts the rig exactly on the
        // ship.
        EXPECT_EQ(rig->transform().position(), glm::vec3(60, 0, 30));
        GameObject* cause = make(boss ? "Jefe1(Clone)" : "SuperNova");
        if (boss) cause->setTag("Boss");
        frames(30);
        EXPECT_TRUE(follow->ver && follow->ajustar);
        // The ship is about 67 units from the origin, so being within 15 of it shows the rig has
        // left the ship for the centre.
        EXPECT_LT(glm::length(glm::vec2(rig->transform().position().x, rig->transform().position().z)),
                  60 * 0.25f);
        world->destroy(cause);
        frames(1);  // look-ups skip it at once: this step already catches up
        EXPECT_FALSE(follow->ver);
        EXPECT_NEAR(follow->factor, 0.3f + 0.02f, 1e-5f);
        EXPECT_EQ(follow->time_, 1);
        frames(49);
        EXPECT_TRUE(follow->ajustar);
        EXPECT_EQ(follow->time_, 50);
        // Step 50 is still part of the catch-up; the step after it ends the adjustment and resets
        // both factor and counter.
        frames(1);
        EXPECT_FALSE(follow->ajustar);
        EXPECT_FLOAT_EQ(follow->factor, SeguirCamara::kRestFactor);
        EXPECT_EQ(follow->time_, 0);
        frames(1);
        EXPECT_EQ(rig->transform().position(), glm::vec3(60, 0, 30));
        // The second pass builds its own ship and rig, so the first pair must be gone before it
        // starts.
        world->destroy(rig);
        world->destroy(ship);
        frames(1);
    }
}

TEST_F(Followers, ThePlayerCopyTakesOnlyTheHeadingAndTheObjectCopyThePlace) {
    GameObject* ship = make("Ship");
    ship->transform().setPosition({3, 2, -7});
    // Pitch and roll are non-zero so that a copy taking the whole rotation would fail the checks
    // below.
    ship->transform().setRotation(euler(20, 135, 10));
    auto* copy = make("Copy")->addComponent<PositionPlayer>();
    copy->player = ship;
    auto* shadow = make("Shadow")->addComponent<Seguir>();
    shadow->objeto = ship;
    frames(1);
    EXPECT_EQ(copy->transform().position(), glm::vec3(3, 2, -7));
    const glm::vec3 e = eulerAngles(copy->transform().rotation());
    EXPECT_NEAR(e.x, 0, 1e-3f);
    EXPECT_NEAR(e.z, 0, 1e-3f);
    // The heading is compared with the ship's own angles read back the same way, since a rotation
    // can be split into angles in more than one way.
    EXPECT_NEAR(e.y, eulerAngles(ship->transform().rotation()).y, 1e-3f);
    EXPECT_EQ(shadow->transform().position(), glm::vec3(3, 2, -7));
}

TEST_F(Followers, TheDecorativeCrystalGlidesToTheCounterShrinkingAndStopsWithinFive) {
    make("Cristales")->transform().setPosition({100, 0, 0});
    GameObject* o = make("Deco");
    auto* deco = o->addComponent<AnimationCrystal>();
    frames(1);
    // The test never sets destino, so the crystal has to find the counter itself, which is why the
    // counter is made first.
    EXPECT_TRUE(deco->destino);
    frames(20);
    EXPECT_GT(o->transform().position().x, 0);
    EXPECT_LT(o->transform().localScale().x, 1);
    // The limit of 500 frames, ten seconds, keeps a crystal that never arrives from hanging the
    // test; the next check then fails.
    for (int f = 0; f < 500 && o->activeSelf(); ++f) frames(1);
    EXPECT_FALSE(o->activeSelf());
    // The crystal travels from x = 0 towards 100, and one unit of slack lets it stop anywhere
    // beyond x = 94.
    EXPECT_LT(100 - o->transform().position().x, 5 + 1);
}

}  // namespace
}  // namespace gs::test
