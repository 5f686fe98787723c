// An enemy ship's life: shots wear it down, it dies once, pays, and goes back to its pool.

#include "enemies/CreatorManager.h"
#include "enemies/NaveDestroy.h"
#include "enemies/NaveManager.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/BalaManager.h"
#include "support/SceneBuilders.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

class ShipLife : public test::WorldTest {
  protected:
    ShipLife() {
        gc = test::buildGameController(*world);
        GameObject* m = make("ManagerNaves");
        m->setTag("ManagerNaves");
        m->addComponent<CreatorManager>();
        ship = make("N4(Clone)");
        ship->setTag("Nave");
        ship->transform().setPosition({10, 2, 10});
        ship->addComponent<SphereCollider>()->isTrigger = true;
        ship->addComponent<Rigidbody>()->isKinematic = true;
        life = ship->addComponent<NaveManager>();
        for (const char* child : {"Model", "Explosion", "Portal"}) make(child, ship);
        frames(1);
    }
    ~ShipLife() override { world.reset(); }

    // A collider of the given tag appears on the ship (a shot of the given power, a bomb, a blast).
    void touch(const std::string& tag, int power = 3) {
        GameObject* o = make(tag);
        o->setTag(tag);
        o->transform().setPosition(ship->transform().position());
        o->addComponent<SphereCollider>()->isTrigger = true;
        if (tag == "Shoot") o->addComponent<BalaManager>()->destruccionPower = power;
        touching.push_back(o);
    }
    // Takes the touching objects away again, so the next touch is a new contact.
    void clear() {
        for (GameObject* o : touching) world->destroy(o);
        touching.clear();
        frames(1);
    }
    GameObject* explosion() const { return &ship->transform().getChild(1)->gameObject(); }

    GameController* gc;
    test::StaticStateGuard guard;
    GameObject* ship;
    NaveManager* life;
    std::vector<GameObject*> touching;
};

}  // namespace

TEST_F(ShipLife, ThreeShotsOfPowerThreeKillAHealthSevenShipOnce) {
    const int healthAfter[] = {4, 1};
    for (int h : healthAfter) {
        touch("Shoot");
        frames(1);
        EXPECT_EQ(life->vida1, h);
        clear();
    }
    EXPECT_EQ(Globals::Puntos, 0);
    touch("Shoot");
    touch("Shoot");  // two hits in the killing step: the ship still dies once
    frames(1);
    EXPECT_EQ(Globals::Puntos, 5);
    EXPECT_EQ(Globals::EnemyDestroy, 1);
    EXPECT_EQ(gc->puntos, 5);
    EXPECT_TRUE(explosion()->activeSelf());
    clear();
    touch("Shield");  // after the kill nothing pays again
    frames(1);
    EXPECT_EQ(Globals::Puntos, 5);

    life->Destruir();  // the explosion's message: back to the pool
    EXPECT_FALSE(ship->activeSelf());
    clear();
    ship->setActive(true);  // handed out again: full health
    EXPECT_EQ(life->vida1, 7);
}

TEST_F(ShipLife, AShieldKillsAtFullHealthAndHordesLevelsHearTheKill) {
    int n4 = 0, n1 = 0;
    Subscription s4 = NaveManager::N4.subscribe([&] { ++n4; });
    Subscription s1 = NaveManager::N1.subscribe([&] { ++n1; });
    gc->SubcriptionNecesary = true;
    touch("Shield");
    frames(1);
    EXPECT_EQ(Globals::Puntos, 5);
    EXPECT_EQ(n4, 1);
    EXPECT_EQ(n1, 0);
}

TEST_F(ShipLife, ClearingTheArenaRemovesShipsWithinOneStepWithoutReward) {
    Globals::Destruir = true;
    frames(1);
    EXPECT_FALSE(ship->activeSelf());
    EXPECT_EQ(Globals::Puntos, 0);
    EXPECT_EQ(Globals::EnemyDestroy, 0);
}

TEST_F(ShipLife, TheLeftoverNaveDestroyBringsItsObjectToFlightHeightWhenShown) {
    GameObject* o = make("Leftover");
    o->setActive(false);
    o->transform().setPosition({7, 30, -4});
    o->addComponent<NaveDestroy>();
    o->setActive(true);
    EXPECT_EQ(o->transform().position(), glm::vec3(7, 2, -4));
}
