// The ship's fire per weapon, its volleys, the multi-shot and its shots' contacts.

#include "enemies/NaveManager.h"
#include "game/WeaponTable.h"
#include "missions/PlayerMissions.h"
#include "platform/physics/Rigidbody.h"
#include "player/BalaManager.h"
#include "player/Disparos1.h"
#include "player/Disparos2.h"
#include "player/MinaPlayer.h"
#include "player/PlayerFixture.h"

using namespace gs;

namespace {

class Firing : public test::ShipTest {
  protected:
    // Keeps the pool's own order, which the tests read as firing order when they index the result.
    // Empty references and hidden shots are skipped. The pointers are borrowed, so they must not
    // be used after the pool is emptied.
    std::vector<GameObject*> flying(const poolCreator& pool) const {
        std::vector<GameObject*> out;
        for (const auto& r : pool.ObjectList)
            if (r && r->activeInHierarchy()) out.push_back(r.get());
        return out;
    }
    // Returns the first active shot of the pool, which is the new one only if no older shot is
    // flying; tests that fire repeatedly hide the old ones first. If nothing was fired, `at`
    // throws instead of reading past the end.
    GameObject* firstShot() {
        pc->Disparar();
        return flying(shots()).at(0);
    }
    // Pool 0 holds the ship's own shots, so only 1 and 2 are added up.
    int sideGunShots() const {
        const auto pools = scene::playerShotPools(*ship);
        return pools[1]->CuantasNaves() + pools[2]->CuantasNaves();
    }
};

}  // namespace

// Automatic fire: the first call 1 s after the ship shows, then one per fire period of the weapon.
TEST_F(Firing, EachWeaponFiresAtItsOwnPeriod) {
    Globals::Automatico = true;
    for (int w = 0; w < 7; ++w) {
        SCOPED_TRACE(w);
        Globals::Weapon = w;
        // Each weapon starts from a hidden ship, no shots in flight and an empty sound log, or the
        // counts of the previous weapon would carry over.
        ship->setActive(false);
        for (const auto& r : shots().ObjectList) r->setActive(false);
        audio->played.clear();
        spawn();
        const float t0 = now();
        const float p = WeaponTable::tuning(w).period;
        EXPECT_FLOAT_EQ(pc->firePeriod(w), p);
        until(t0 + 0.98f);
        EXPECT_EQ(sounds("PlayBalaOnShoot"), 0);
        // The fifth call comes at 1 + 4p, and half a period more keeps the check clear of the
        // sixth. With p = 0.4 the calls fall at 1, 1.4, 1.8, 2.2 and 2.6 s, and the check at 2.8
        // s.
        until(t0 + 1 + 4 * p + p / 2);
        EXPECT_EQ(sounds("PlayBalaOnShoot"), 5);
        // Weapon 5 sends three volleys per call, so its 15 shots are three times five; five calls
        // leave 75 in flight.
        const int perCall = w == 5 ? 15 : w == 4 ? 10 : w == 3 ? 5 : 1;
        if (w != 6) {  // the mine brakes and goes on its own
            EXPECT_EQ(shotsInFlight(), 5 * perCall);
        }
    }
}

TEST_F(Firing, SingleShotsAlternateMuzzlesStartingOnTheRight) {
    spawn();
    pc->Disparar();
    pc->Disparar();
    pc->Disparar();
    const auto out = flying(shots());
    ASSERT_EQ(out.size(), 3u);
    // No frame has run since the calls, so each shot still stands at the muzzle it left.
    EXPECT_NEAR(out[0]->transform().position().x, pc->posbala2->transform().position().x, 1e-4f);
    EXPECT_NEAR(out[1]->transform().position().x, pc->posBala->transform().position().x, 1e-4f);
    EXPECT_NEAR(out[2]->transform().position().x, pc->posbala2->transform().position().x, 1e-4f);
    EXPECT_TRUE(pc->disparando);
    // Launched along the muzzle at the weapon's speed, heading where it flies.
    const auto* body = out[0]->getComponent<Rigidbody>();
    EXPECT_NEAR(body->velocity().z, WeaponTable::tuning(0).speed, 1e-3f);
    EXPECT_NEAR(eulerAngles(out[0]->transform().rotation()).y, 0, 1e-3f);

    Globals::Pause = true;
    pc->Disparar();
    EXPECT_EQ(shotsInFlight(), 3);
}

TEST_F(Firing, OneVolleyCallFiresItsVolleysApartAlongTheFan) {
    Globals::Weapon = 5;
    spawn();
    const int muzzles = static_cast<int>(pc->Posiciones.size());
    pc->shootGuns();
    EXPECT_EQ(shotsInFlight(), muzzles);
    frames(8);  // 0.16 s
    EXPECT_EQ(shotsInFlight(), 2 * muzzles);
    frames(8);
    EXPECT_EQ(shotsInFlight(), 3 * muzzles);
    // Longer than two of the gaps between volleys, so a fourth volley would have shown.
    frames(20);
    EXPECT_EQ(shotsInFlight(), 3 * muzzles);
    EXPECT_EQ(sounds("PlayBalaOnShoot"), 1);
    // One shot per muzzle, each along its own muzzle.
    const auto out = flying(shots());
    // The first `muzzles` entries are the first volley, one per muzzle in the order of
    // `Posiciones`. Both vectors have length 1, so a dot product of 1 means the same direction.
    for (int i = 0; i < muzzles; ++i) {
        const glm::vec3 dir = glm::normalize(out[i]->getComponent<Rigidbody>()->velocity());
        EXPECT_NEAR(glm::dot(dir, pc->Posiciones[i]->transform().forward()), 1, 1e-4f);
    }

    // Paused: the call still sounds, its volleys do not start.
    Globals::Pause = true;
    pc->shootGuns();
    frames(20);
    EXPECT_EQ(shotsInFlight(), 3 * muzzles);
    EXPECT_EQ(sounds("PlayBalaOnShoot"), 2);
}

TEST_F(Firing, OverlappingMultiShotsEndWithTheLast) {
    Globals::Weapon = 4;
    Globals::Automatico = true;
    MissionManager::Misiones[5] = true;  // mission 6: side-gun switches
    MissionManager::MissionSubscription(5);
    // A copy, because the fast timing changes the ship's periods and the end of the test compares
    // them with the scene's values.
    const auto scenePeriods = pc->waitForshoot;
    spawn();
    // Sets the mission's target to two switches, so the two activations below report mission 6
    // exactly once.
    pc->misiones->Cantidad[0] = 2;
    pc->Activated(true);
    pc->ChangeGunsTime();
    pc->Activated(true);
    pc->ChangeGunsTime();
    EXPECT_EQ(pc->consecutivos, 1);
    EXPECT_FLOAT_EQ(pc->firePeriod(4), 0.2f);
    EXPECT_EQ(reported, std::vector<int>{6});

    pc->Activated(false);  // the first ends, the second still runs
    pc->Returntime();
    EXPECT_TRUE(pc->disparaDoble());
    EXPECT_EQ(pc->consecutivos, 1);
    EXPECT_FLOAT_EQ(pc->firePeriod(4), 0.2f);
    // The fast timing fires one volley every 0.2 s.
    audio->played.clear();
    // 50 frames are 1 s, which holds five periods of 0.2 s; the tolerance of 1 covers where in a
    // period the window begins.
    frames(50);
    EXPECT_NEAR(sounds("PlayBalaOnShoot"), 5, 1);

    pc->Activated(false);
    pc->Returntime();
    pc->Returntime();  // one too many changes nothing
    EXPECT_FALSE(pc->disparaDoble());
    EXPECT_EQ(pc->consecutivos, 2);
    EXPECT_EQ(pc->waitForshoot, scenePeriods);
    EXPECT_FLOAT_EQ(pc->firePeriod(4), scenePeriods[4]);
    audio->played.clear();
    // Three full periods in frames, at 50 per second, plus one frame so that the third call falls
    // inside the window.
    frames(static_cast<int>(scenePeriods[4] * 50 * 3) + 1);
    EXPECT_EQ(sounds("PlayBalaOnShoot"), 3);
}

TEST_F(Firing, WithTheSideGunsSingleShotWeaponsFireFromThemOnly) {
    Globals::Automatico = true;
    spawn();
    pc->Activated(true);
    frames(100);
    EXPECT_EQ(shotsInFlight(), 0);
    // Two muzzles per gun, each every gun period.
    const float gunPeriod = pc->disp1->getComponent<Disparos1>()->Tiempo[0];
    // Four shots leave at the start and four more after each full period. With a period of 0.5 s
    // that is 4 x (1 + 4) = 20 in 2 s, give or take one round.
    EXPECT_NEAR(sideGunShots(), 4 * (1 + static_cast<int>(2.0f / gunPeriod)), 4);
    pc->Activated(false);
    const int fired = sideGunShots();
    frames(50);
    EXPECT_EQ(sideGunShots(), fired);
    EXPECT_GT(shotsInFlight(), 0);  // the ship's own fire is back
    // A new life starts without side guns, whatever was running.
    pc->Activated(true);
    ship->setActive(false);
    spawn();
    EXPECT_FALSE(pc->disparaDoble());
}

TEST_F(Firing, ANewWeaponNeverFiresTheOldWeaponsShots) {
    gc->beginToplay = true;
    frames(1);  // the game controller's start-up
    // Set again because the game controller's start-up in the frame above clears it, and a death
    // outside a running level is not reported to the controller.
    gc->beginToplay = true;
    spawn();
    pastSpawnShield();
    pc->Disparar();
    pc->Disparar();
    // Hides the shots so that none is in flight at the death; the second half of the test leaves
    // one flying for the opposite result.
    for (GameObject* s : flying(shots())) s->getComponent<BalaManager>()->Ocultar();
    const size_t kept = shots().ObjectList.size();
    pc->morir();  // nothing in flight: the pool keeps its copies
    EXPECT_EQ(shots().ObjectList.size(), kept);

    Globals::Weapon = 2;
    spawn();
    EXPECT_TRUE(shots().ObjectList.empty());
    GameObject* shot = firstShot();
    EXPECT_EQ(shot->builder(), scene::shotTemplate(2));
    EXPECT_EQ(shot->getComponent<BalaManager>()->getDestruccionPower(), WeaponTable::tuning(2).damage);

    pastSpawnShield();
    pc->morir();  // a shot in flight: the pool is emptied
    EXPECT_TRUE(shots().ObjectList.empty());
    // Gives the destruction of the emptied pool's shots a frame to take effect before the world is
    // searched for them.
    frames(1);
    EXPECT_EQ(world->find("Bala2(Clone)"), nullptr);
}

// What a shot does on touching a thing with each tag.
TEST_F(Firing, ShotsPassStopOrGoByWhatTheyTouch) {
    enum Outcome { FliesOn, GoesAtOnce, BurstsThenGoes };
    struct Case {
        const char* tag;
        int weapon;
        Outcome outcome;
    };
    // The outcome depends on tag and weapon together: an enemy ship makes weapon 0's shot go at
    // once, while weapon 6's bursts first.
    const Case cases[] = {
        {"Nave", 0, GoesAtOnce},       {"ItemX2", 1, GoesAtOnce},   {"Bomba", 2, GoesAtOnce},
        {"Wall", 0, BurstsThenGoes},   {"Boss", 3, BurstsThenGoes}, {"Item", 0, BurstsThenGoes},
        {"Piedra", 0, BurstsThenGoes}, {"Nave", 6, BurstsThenGoes}, {"Shield", 0, FliesOn},
        {"Player", 0, FliesOn},        {"Shoot", 0, FliesOn},       {"Congelar", 0, FliesOn},
        {"Remolino", 6, FliesOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " weapon " + std::to_string(c.weapon));
        // Chosen before the spawn, since that is when the pool drops the copies of the previous
        // weapon.
        Globals::Weapon = c.weapon;
        ship->setActive(false);
        spawn();
        GameObject* shot = firstShot();
        auto* bala = shot->getComponent<BalaManager>();
        Collider& other = thing(c.tag);
        // The handler is called directly, so the result rests on the tag and not on physics
        // bringing the two together.
        bala->onTriggerEnter(other);
        switch (c.outcome) {
            case GoesAtOnce:
                EXPECT_FALSE(shot->activeSelf());
                break;
            case FliesOn:
                frames(5);
                EXPECT_TRUE(shot->activeSelf());
                EXPECT_GT(glm::length(shot->getComponent<Rigidbody>()->velocity()), 1);
                break;
            case BurstsThenGoes:
                frames(10);
                EXPECT_TRUE(shot->activeSelf());
                EXPECT_EQ(shot->getComponent<Rigidbody>()->velocity(), glm::vec3(0));
                EXPECT_FALSE(bala->child->activeSelf());
                EXPECT_TRUE(bala->PARTICULASHIJAS->activeSelf());
                frames(48);  // 1.16 s after the touch
                EXPECT_FALSE(shot->activeSelf());
                break;
        }
        // Without this the next case would meet the old object, and `firstShot` could return the
        // shot that is still flying.
        world->destroy(other.gameObject());
        ship->setActive(false);
        for (const auto& r : shots().ObjectList) r->setActive(false);
    }
}

TEST_F(Firing, TheMineStopsByItselfAndBursts) {
    Globals::Weapon = 6;
    spawn();
    GameObject* shot = firstShot();
    const auto* bala = shot->getComponent<BalaManager>();
    EXPECT_FALSE(bala->Parent->activeSelf());
    // The mine's time in seconds turned into frames, with one more so that the stop has happened:
    // 1.5 s would give 76. It is still whole at this point and bursts within the next six frames.
    frames(static_cast<int>(bala->tiempo * 50) + 1);
    EXPECT_EQ(shot->getComponent<Rigidbody>()->velocity(), glm::vec3(0));
    EXPECT_TRUE(bala->child->activeSelf());
    frames(6);
    EXPECT_FALSE(bala->child->activeSelf());
    EXPECT_TRUE(bala->PARTICULASHIJAS->activeSelf());
    frames(50);
    EXPECT_FALSE(shot->activeSelf());
}

TEST_F(Firing, AnEnemyShipTakesTheShotsDamage) {
    Globals::Weapon = 2;
    GameObject* enemy = make("N1(Clone)");
    enemy->setTag("Nave");
    auto* life = enemy->addComponent<NaveManager>();
    life->vida1 = 10;
    spawn();
    GameObject* shot = firstShot();
    // Calls the enemy's side of the contact, which takes the damage from the shot; the shot's own
    // reaction is not run here.
    life->onTriggerEnter(*shot->getComponent<Collider>());
    EXPECT_EQ(life->vida1, 10 - WeaponTable::tuning(2).damage);
}

// The spare side-gun and mine components fire nothing and answer no call: a ship carrying them fires as
// one without, with a single-shot weapon and with the mine.
TEST_F(Firing, TheSpareGunAndMineComponentsAddNothingToTheFire) {
    Globals::Automatico = true;
    const auto firedIn3s = [&](int weapon) {
        Globals::Weapon = weapon;
        ship->setActive(false);
        for (const auto& r : shots().ObjectList) r->setActive(false);
        audio->played.clear();
        spawn();
        until(now() + 3.05f);
        return sounds("PlayBalaOnShoot");
    };
    const std::vector<int> without = {firedIn3s(0), firedIn3s(BalaManager::kMineWeapon)};
    // Two silent runs would also compare equal, so the baseline must have fired.
    ASSERT_GT(without[0], 0);
    ship->addComponent<Disparos2>();
    ship->addComponent<MinaPlayer>();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<int>{firedIn3s(0), firedIn3s(BalaManager::kMineWeapon)}), without);
}
