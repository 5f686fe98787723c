// The helper drone and the mirror clone as the scene builds them, beside the game's own ship: the drone's
// hops, targets, fire and vanishing; the clone's mirrored place and aim, its shots and volleys; and neither
// calling on the game controller while the game closes.

#include <cmath>
#include <functional>
#include <set>

#include "platform/anim/TweenSystem.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "player/Ayudante.h"
#include "player/PlayerFixture.h"
#include "player/clon.h"
#include "scene/PowerUpTemplates.h"

namespace gs::test {
namespace {

class Allies : public ShipTest {
  protected:
    Allies() {
        Globals::Automatico = false;
        scene::buildAllies(*world, *gc, *ship);
        gc->Player = ship;
        drone = gc->ayudante.get();
        helper = drone->getComponent<Ayudante>();
        mirror = gc->espejo.get();
        clone = mirror->getComponent<clon>();
        frames(1);
        spawn();
        frames(1);
    }
    void placeShip(glm::vec3 at) { pc->rigidPlayer->setPosition(at); }
    glm::vec3 shipAt() const { return ship->transform().position(); }
    poolCreator& droneShots() const { return *helper->shootController->getComponent<poolCreator>(); }
    poolCreator& cloneShots() const { return *clone->creador; }
    // A ship of the enemy's at `at`, with a body so the drone's reach finds it.
    GameObject* enemy(glm::vec3 at) {
        Collider& c = thing("Nave", "N1(Clone)", at);
        c.gameObject()->addComponent<Rigidbody>()->isKinematic = true;
        return c.gameObject();
    }
    static float yaw(const GameObject& o) { return eulerAngles(o.transform().rotation()).y; }
    // The shot `fire` sends from `pool`: the one copy in flight that was not before.
    static GameObject* firedBy(poolCreator& pool, const std::function<void()>& fire) {
        std::set<GameObject*> before;
        for (const auto& r : pool.ObjectList)
            if (r && r->activeInHierarchy()) before.insert(r.get());
        fire();
        for (const auto& r : pool.ObjectList)
            if (r && r->activeInHierarchy() && !before.contains(r.get())) return r.get();
        return nullptr;
    }

    GameObject* drone;
    Ayudante* helper;
    GameObject* mirror;
    clon* clone;
};

}  // namespace

TEST_F(Allies, TheDroneHopsToStrictlyAlternateSidesOfTheShipOnARandomZSideInsideTheArena) {
    const struct {
        int zDraw, dx, dz;
        glm::vec3 ship;
        float x, z;  // where it hops to
    } hops[] = {
        {0, 20, 29, {0, 0, 0}, -20, -29},      // the first hop goes left
        {1, 25, 21, {0, 0, 0}, 25, 21},        // then right,
        {1, 29, 20, {10, 0, -5}, -19, 15},     // left again, beside where the ship is now,
        {0, 22, 24, {170, 0, 60}, 175, 36},    // and right, stopping at the arena's edge
        {1, 27, 28, {-170, 0, 60}, -175, 75},  // whichever side the wall is on
    };
    for (const auto& h : hops) {
        gameRandom().script(
            {static_cast<double>(h.zDraw), static_cast<double>(h.dx), static_cast<double>(h.dz)});
        placeShip(h.ship);
        helper->changePosDestination();
        EXPECT_EQ(helper->destino, glm::vec3(h.x, 2, h.z)) << h.dx;
    }
    // Left to chance the z side comes both ways, while x never repeats a side.
    gameRandom().clearScript();
    placeShip({0, 0, 0});
    int above = 0, last = helper->aAnterior;
    for (int k = 0; k < 40; ++k) {
        helper->changePosDestination();
        EXPECT_EQ(helper->aAnterior, -last);
        last = helper->aAnterior;
        above += helper->zAnterior > 0;
        const float dx = std::abs(helper->destino.x), dz = std::abs(helper->destino.z);
        EXPECT_TRUE(dx >= 20 && dx <= 29 && dz >= 20 && dz <= 29) << dx << " " << dz;
    }
    EXPECT_GT(above, 5);
    EXPECT_LT(above, 35);
}

TEST_F(Allies, TheDroneWaitsThreeQuartersOfASecondThenGoesStraightBackToAShipMoreThanThirtyAway) {
    drone->transform().setPosition({0, 2, 0});
    gc->Ayuda();
    frames(1);
    ASSERT_TRUE(drone->activeSelf());
    placeShip({120, 0, 0});
    frames(36);  // 0.72 s
    EXPECT_EQ(drone->transform().position(), glm::vec3(0, 2, 0)) << "still before its start";
    frames(4);
    ASSERT_TRUE(helper->iniciar);
    // Its hops lie beside where the ship was; it heads for the ship all the same until it is near.
    float last = glm::distance(drone->transform().position(), shipAt());
    int steps = 0;
    while (last > Ayudante::kLeash && steps < 200) {
        helper->destino = {-150, 2, 0};
        frames(1);
        const float d = glm::distance(drone->transform().position(), shipAt());
        EXPECT_LT(d, last);
        last = d;
        ++steps;
    }
    EXPECT_LT(steps, 200) << "it reached the ship";
}

TEST_F(Allies, ATargetKilledOrDestroyedIsDroppedTheStepItGoesAndTheDroneTurnsWithTheShipAgain) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        gc->Ayuda();
        frames(50);
        GameObject* target = enemy(drone->transform().position() + glm::vec3(8, 0, 0));
        frames(2);
        ASSERT_TRUE(helper->rotar_);
        ASSERT_EQ(helper->g.get(), target);
        frames(25);
        const glm::vec3 to = target->transform().position() - drone->transform().position();
        const float toward = eulerAngles(lookRotation({to.x, 0, to.z})).y;
        const float off = std::abs(yaw(*drone) - toward);
        EXPECT_LT(std::min(off, 360 - off), 25) << "it turned toward the target";
        if (destroyed)
            world->destroy(target);
        else
            target->setActive(false);
        frames(1);
        frames(1);
        EXPECT_FALSE(helper->rotar_);
        // The ship's hull aims straight ahead, and so does the drone a moment later.
        frames(75);
        const float y = yaw(*drone);
        EXPECT_LT(std::min(y, 360 - y), 10);
        gc->ayudante->setActive(false);
        frames(1);
    }
}

TEST_F(Allies, OnlyTheDroneNamedAyudanteFiresByItselfAndOnlyWithAutomaticFire) {
    const struct {
        const char* name;
        bool automatic;
        bool fires;
    } cases[] = {{"Ayudante", true, true}, {"Ayudante", false, false}, {"Ayudante 2", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(c.automatic ? " automatic" : ""));
        drone->setName(c.name);
        Globals::Automatico = c.automatic;
        drone->setActive(true);
        frames(50);
        EXPECT_EQ(droneShots().CuantasNaves() > 0, c.fires);
        // A copy fires by hand only.
        helper->shooting();
        frames(50);
        EXPECT_GT(droneShots().CuantasNaves(), 0);
        helper->DontShooting();
        drone->setActive(false);
        droneShots().DestruirTodo();
        frames(1);
    }
}

TEST_F(Allies, AClosedFireGateSkipsShotsButTheMuzzlesStillTakeTurns) {
    drone->setActive(true);
    frames(1);
    helper->WAIT = 100;
    helper->ACTUAL = now();
    const bool first = helper->turno;
    helper->Disparar();
    helper->Disparar();
    helper->Disparar();
    EXPECT_EQ(droneShots().CuantasNaves(), 0);
    ASSERT_EQ(helper->turno, !first);
    // Open again, shots leave from each muzzle in turn, the drone's way, without a sound: the turn the
    // skipped shots took goes on from where it stood.
    helper->WAIT = 0;
    helper->ACTUAL = 0;
    audio->played.clear();
    const GameObject* muzzles[2] = {first ? helper->spawn2.get() : helper->shootController.get(),
                                    first ? helper->shootController.get() : helper->spawn2.get()};
    for (int k = 0; k < 2; ++k) {
        GameObject* shot = firedBy(droneShots(), [&] { helper->Disparar(); });
        ASSERT_NE(shot, nullptr) << k;
        EXPECT_LT(glm::distance(shot->transform().position(), muzzles[k]->transform().position()), 0.01f)
            << k;
        EXPECT_GT(glm::dot(shot->getComponent<Rigidbody>()->velocity(), drone->transform().forward()), 0);
    }
    EXPECT_TRUE(audio->played.empty());
}

TEST_F(Allies, ADroneHiddenDuringManualFireKeepsItSoTheNextShootingDoesNothingUntilItStops) {
    drone->setActive(true);
    helper->shooting();
    EXPECT_TRUE(helper->isInvoking("Disparar"));
    drone->setActive(false);
    EXPECT_TRUE(helper->BegingShoot);
    EXPECT_FALSE(helper->isInvoking("Disparar"));
    drone->setActive(true);
    helper->shooting();
    EXPECT_FALSE(helper->isInvoking("Disparar"));
    helper->DontShooting();
    helper->shooting();
    EXPECT_TRUE(helper->isInvoking("Disparar"));
}

TEST_F(Allies, EachAllyLeavesItsVanishingWhereItWasForFourSecondsButNotWhileTheGameCloses) {
    const struct {
        GameObject* ally;
        const Ref<GameObject>& effect;
    } allies[] = {{drone, gc->ayudanteParticles}, {mirror, gc->cloneParticles}};
    for (const auto& a : allies) {
        SCOPED_TRACE(a.ally->name());
        a.ally->setActive(true);
        frames(60);
        a.ally->setActive(false);
        const glm::vec3 where = a.ally->transform().position();
        ASSERT_TRUE(a.effect->activeSelf());
        EXPECT_EQ(a.effect->transform().position(), where);
        frames(195);
        EXPECT_TRUE(a.effect->activeSelf());
        frames(10);
        EXPECT_FALSE(a.effect->activeSelf());

        a.ally->setActive(true);
        frames(5);
        world->applicationQuit();
        a.ally->setActive(false);
        EXPECT_FALSE(a.effect->activeSelf()) << "nothing is called while the game closes";
    }
}

TEST_F(Allies, TheCloneMirrorsTheShipAcrossTheCentreLineAndHoldsItsInBounds) {
    const struct {
        glm::vec3 ship, clone;
    } places[] = {{{10, 0, 5}, {-10, 0, 5}}, {{0, 0, -30}, {0, 0, -30}}, {{-60, 0, 70}, {60, 0, 70}}};
    mirror->setActive(true);
    EXPECT_EQ(pc->Clon.get(), clone) << "the ship knows its clone while it lives";
    for (const auto& p : places) {
        placeShip(p.ship);
        frames(1);
        EXPECT_EQ(mirror->transform().position(), p.clone);
    }
    // Its heading mirrors the ship's: the ship turned 30 degrees right, the clone 30 left.
    mirror->setActive(false);
    pc->rotacion = euler(0, 30, 0);
    mirror->setActive(true);
    frames(1);
    EXPECT_NEAR(yaw(*mirror), 330, 0.5f);
}

TEST_F(Allies, TheCloneFiresFromItsSecondMuzzleFirstThenFourAtOnceWhileTheSideGunsRun) {
    Globals::Weapon = 0;
    audio->played.clear();
    mirror->setActive(true);
    clone->cancelInvoke();  // its own repeating fire aside: each shot below is called here
    const GameObject* muzzles[2] = {clone->pos2.get(), clone->pos1.get()};
    for (int k = 0; k < 2; ++k) {
        GameObject* shot = firedBy(cloneShots(), [&] { clone->Disparar(); });
        ASSERT_NE(shot, nullptr) << k;
        EXPECT_LT(glm::distance(shot->transform().position(), muzzles[k]->transform().position()), 0.01f)
            << k;
    }
    pc->Activated(true);
    clone->Disparar();
    EXPECT_EQ(cloneShots().CuantasNaves(), 2 + 4);
    EXPECT_TRUE(audio->played.empty()) << "the clone's shots make no sound";
}

TEST_F(Allies, TheClonesVolleysFollowTheShipsMultiShotTiming) {
    Globals::Weapon = 5;  // three volleys a call, one shot per muzzle of the fan each
    pc->SetConsecutivos();
    mirror->setActive(true);
    EXPECT_EQ(clone->consecutivos, 3);
    frames(50 + 20);  // its first call, a second in, and its volleys 0.15 s apart
    EXPECT_EQ(cloneShots().CuantasNaves(), 3 * 5);
    cloneShots().DestruirTodo();
    // The multi-shot's fast timing restarts the clone's volleys with the ship's: the next comes at once,
    // not at the old period's next call.
    pc->ChangeGunsTime();
    frames(8);
    EXPECT_GT(cloneShots().CuantasNaves(), 0);
    // And back to the slow one: nothing for the next second but what was already under way.
    pc->Returntime();
    frames(20);
    cloneShots().DestruirTodo();
    frames(26);
    EXPECT_EQ(cloneShots().CuantasNaves(), 0);
    frames(10);
    EXPECT_GT(cloneShots().CuantasNaves(), 0);
}

}  // namespace gs::test
