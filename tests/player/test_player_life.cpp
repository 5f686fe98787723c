// The ship's shields, its speed changes and its death by contact.

#include "game/SceneLinks.h"
#include "missions/PlayerMissions.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerFixture.h"

using namespace gs;

namespace {

class Life : public test::ShipTest {
  protected:
    bool hullCollider() const { return ship->getComponent<CapsuleCollider>()->enabled(); }
    bool bubbleShown() const { return pc->shield->activeSelf(); }
};

}  // namespace

TEST_F(Life, TheSpawnShieldCoversThreeSecondsThenCollapsesForOne) {
    spawn();
    const float t0 = now();
    EXPECT_TRUE(pc->ESCUDO);
    EXPECT_TRUE(bubbleShown());
    EXPECT_FALSE(hullCollider());  // no contacts at all while the bubble is up
    EXPECT_EQ(sounds("PlayEfectosItems 0"), 1);
    until(t0 + 2.95f);
    EXPECT_FALSE(hullCollider());
    until(t0 + 3.05f);
    EXPECT_TRUE(hullCollider());
    EXPECT_TRUE(pc->ESCUDO);  // collapsing: contacts arrive, none kills
    EXPECT_EQ(sounds("PlayEfectosItems 1"), 1);
    until(t0 + 4.1f);
    EXPECT_FALSE(pc->ESCUDO);
    EXPECT_FALSE(bubbleShown());
}

// Overlapping shields protect until the latest end; paused time does not count.
TEST_F(Life, ShieldsLastUntilTheLatestEnd) {
    struct Case {
        const char* what;
        float secondAt, secondLength;  // the second shield, seconds after the spawn
        float pauseFor;                // seconds of pause from 0.5 s on
        float collapseAt;              // when the collider comes back
    };
    const Case cases[] = {
        {"a longer shield outlasts the spawn shield", 1, 15, 0, 16},
        {"a shorter one cuts nothing short", 0.5f, 1, 0, 3},
        {"one taken in the collapse starts over", 3.5f, 3, 0, 6.5f},
        // The tick running when the pause begins still counts; the pause is checked between ticks.
        {"paused time does not count", 0, 0, 1, 3.92f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ship->setActive(false);
        spawn();
        const float t0 = now();
        if (c.pauseFor > 0) {
            until(t0 + 0.5f);
            Globals::Pause = true;
            until(t0 + 0.5f + c.pauseFor);
            Globals::Pause = false;
        }
        if (c.secondLength > 0) {
            until(t0 + c.secondAt);
            pc->shieldActive(c.secondLength);
            EXPECT_FALSE(hullCollider());
        }
        until(t0 + c.collapseAt - 0.06f);
        EXPECT_FALSE(hullCollider());
        EXPECT_TRUE(pc->ESCUDO);
        until(t0 + c.collapseAt + 0.06f);
        EXPECT_TRUE(hullCollider());
        EXPECT_TRUE(pc->ESCUDO);
        until(t0 + c.collapseAt + 1.06f);
        EXPECT_FALSE(pc->ESCUDO);
        EXPECT_FALSE(bubbleShown());
    }
}

TEST_F(Life, SpeedFactorsOverlapAndEndInAnyOrder) {
    spawn();
    const float t0 = now();
    Collider& dust = thing("Dust");
    const float slow = pc->v * pc->speedSlow / pc->NormalSpeed;
    EXPECT_EQ(pc->velocidad, pc->v);

    pc->onTriggerEnter(dust);  // 0 s: slow until 3 s
    EXPECT_FLOAT_EQ(pc->velocidad, slow);
    until(t0 + 1);
    pc->BoostVelocidad();  // 1 s: doubled until 6 s
    EXPECT_FLOAT_EQ(pc->velocidad, slow * 2);
    pc->BoostVelocidad();  // ignored while one runs
    until(t0 + 2);
    pc->onTriggerEnter(dust);  // 2 s: a second slowdown, until 5 s
    pc->setSpeedFactor(SpeedSource::SpeedCycle, 0.5f);
    EXPECT_FLOAT_EQ(pc->velocidad, slow);
    until(t0 + 3.1f);  // the first dust is over, the second is not
    EXPECT_FLOAT_EQ(pc->velocidad, slow);
    until(t0 + 5.1f);
    EXPECT_FLOAT_EQ(pc->velocidad, pc->v);  // boost x cycle: 2 x 0.5
    until(t0 + 6.1f);
    EXPECT_FALSE(pc->isSpeed);
    EXPECT_FLOAT_EQ(pc->velocidad, pc->v * 0.5f);
    pc->setSpeedFactor(SpeedSource::SpeedCycle, 1);
    EXPECT_FLOAT_EQ(pc->velocidad, pc->v);

    // Frozen, dust is ignored; a new life starts at the base speed whatever was running.
    pc->congelar = true;
    pc->onTriggerEnter(dust);
    EXPECT_FLOAT_EQ(pc->velocidad, pc->v);
    pc->congelar = false;
    pc->onTriggerEnter(dust);
    pc->BoostVelocidad();
    ship->setActive(false);
    spawn();
    EXPECT_FLOAT_EQ(pc->velocidad, pc->v);
    frames(300);
    EXPECT_FLOAT_EQ(pc->velocidad, pc->v);
}

TEST_F(Life, AShipTouchingTheBareHullKillsIt) {
    spawn();
    // An enemy ship driven onto the ship by physics; the shield keeps it harmless at first.
    GameObject* enemy = make("N3(Clone)");
    enemy->setTag("Nave");
    enemy->transform().setPosition({0, 2, 0});
    auto* hit = enemy->addComponent<SphereCollider>();
    hit->isTrigger = true;
    frames(50);
    EXPECT_TRUE(ship->activeSelf());
    enemy->setActive(false);
    gc->beginToplay = true;  // after the game controller's start-up, which clears it
    pastSpawnShield();
    ASSERT_FALSE(pc->ESCUDO);
    EXPECT_TRUE(ship->activeSelf());

    enemy->setActive(true);
    frames(1);
    EXPECT_FALSE(ship->activeSelf());
    EXPECT_TRUE(Globals::Destruir);
    EXPECT_EQ(sounds("PlayExplosion 5"), 1);
    ASSERT_EQ(gc->NavesDesactivadas.size(), 1u);
    EXPECT_EQ(gc->NavesDesactivadas[0].get(), enemy);
    // Reported to the game controller: its shot pool holder went with it.
    EXPECT_FALSE(pc->shootController->activeSelf());
    EXPECT_FALSE(pc->remolino);
    EXPECT_EQ(pc->tiempoVivo, -1);
}

// Which contacts kill, and whether the death reaches the game controller.
TEST_F(Life, DeathsByContactAndTheirReport) {
    struct Case {
        const char* what;
        const char* tag;
        const char* name;
        bool stay;         // a lasting contact rather than a new one
        bool beginToplay;  // a level running
        bool won;          // flying out of a won level
        bool dies, reported, remolino;
    };
    const Case cases[] = {
        {"an enemy ship", "Nave", "N1(Clone)", false, true, false, true, true, false},
        {"a boss", "Boss", "Boss", false, true, false, true, true, false},
        {"a bonus target", "ItemX2", "Target", false, true, false, true, true, false},
        {"a black hole", "Untagged", "BlackHole", true, true, false, true, true, true},
        {"a gem", "Gema", "Gema(Clone)", false, true, false, false, false, false},
        {"outside a level", "Nave", "N1(Clone)", false, false, false, true, false, false},
        {"in the won fly-out", "Nave", "N1(Clone)", false, false, true, false, false, false},
        {"a black hole in the fly-out", "Untagged", "BlackHole", true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gc->beginToplay = true;
        gc->win = false;
        ship->setActive(false);
        spawn();
        pastSpawnShield();
        gc->beginToplay = c.beginToplay;
        gc->win = c.won;
        Collider& other = thing(c.tag, c.name);
        if (c.stay)
            pc->onTriggerStay(other);
        else
            pc->onTriggerEnter(other);
        EXPECT_EQ(ship->activeSelf(), !c.dies);
        EXPECT_EQ(pc->shootController->activeSelf(), !c.reported);
        if (c.dies) {
            EXPECT_EQ(pc->remolino, c.remolino);
        }
        world->destroy(other.gameObject());
    }
}

TEST_F(Life, DeathMissionsAndTheSurvivalClock) {
    MissionManager::Misiones[13] = true;  // mission 14: killed by a given ship type
    MissionManager::Misiones[18] = true;  // mission 19: killed by a bonus target
    MissionManager::Misiones[6] = true;   // mission 7: survive the target seconds
    for (int id : {13, 18, 6}) MissionManager::MissionSubscription(id);  // the hub clears each on its win
    auto& missions = *pc->misiones;
    spawn();
    missions.Cantidad[1] = 2;
    frames(90);
    EXPECT_TRUE(reported.empty());
    frames(20);
    EXPECT_EQ(reported, std::vector<int>{7});
    pastSpawnShield();

    missions.nave = "N3(Clone)";
    pc->onTriggerEnter(thing("Nave", "N1(Clone)"));  // the wrong type
    spawn();
    pastSpawnShield();
    missions.nave = "N3(Clone)";  // every life reads the saved type again
    pc->onTriggerEnter(thing("Nave", "N3(Clone)"));
    spawn();
    pastSpawnShield();
    pc->onTriggerEnter(thing("ItemX2", "Target"));
    EXPECT_EQ(reported, (std::vector<int>{7, 14, 19}));
}

TEST_F(Life, DeathLetsGoOfACameraRigRidingOnTheShip) {
    GameObject* rig = make("Rig", ship);
    GameObject* cam = make(links::kCameraName, rig);
    GameObject* other = make("Elsewhere");
    make(links::kCameraName, other)->setActive(false);  // not the rig in use
    spawn();
    pastSpawnShield();
    pc->morir();
    EXPECT_EQ(rig->parent(), nullptr);
    EXPECT_EQ(cam->parent(), rig);

    // A rig that follows from outside stays where it is.
    GameObject* follower = make(links::kCameraName, other);
    world->destroy(cam);
    frames(1);
    spawn();
    pastSpawnShield();
    pc->morir();
    EXPECT_EQ(follower->parent(), other);
}
