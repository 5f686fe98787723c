// Boss 9 on the real scene at level 90: its bursts, its gun-by-gun volleys, the shield of its defence with
// the ships it calls in, its two lives and the one death either brings; and its first pair, kept beside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/BossLevelFixture.h"
#include "bosses/Comandante9.h"
#include "bosses/Comandante9V2.h"
#include "enemies/CreatorManager.h"
#include "enemies/NaveCreator.h"
#include "game/LevelTable.h"
#include "game/SceneLinks.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/ItemEffects.h"

namespace gs::test {
namespace {

// A blast of the given name, tagged "Shield" as every blast is, waiting out of play; each touch puts it on
// the target for one physics step.
struct TestBlast {
    GameObject* blast = nullptr;
    // The name matters as much as the tag: the mine life picks its damage by the blast's name, so
    // "Big" and "Little" hurt while other names under the same tag cost nothing.
    TestBlast(World& world, const char* name) {
        blast = world.createObject(name);
        blast->setTag("Shield");
        blast->addComponent<Rigidbody>()->isKinematic = true;
        blast->addComponent<SphereCollider>()->isTrigger = true;
        // Off until touch() has placed it, so it meets nothing at the spot where it was created.
        blast->setActive(false);
    }
};

class BossNine : public BossLevelTest {
  protected:
    BossNine() : BossLevelTest(90) {}
    // The blast on `target` for one physics step, then gone.
    void touch(TestBlast& b, GameObject& target) {
        // Placed first and switched on after, so the one step it is live for happens at the
        // target. The second step runs with the blast off, which makes the next touch a new
        // contact.
        b.blast->transform().setPosition(target.transform().position());
        b.blast->setActive(true);
        frames(1);
        b.blast->setActive(false);
        frames(1);
    }
    // This and the accessors below look their object up on each call rather than keeping a
    // pointer, because some tests call freshGame() between passes and go on with another boss.
    Comandante9V2* runner() const { return body()->getComponent<Comandante9V2>(); }
    Comandante9_ManagerV2* mines() const { return body()->getComponent<Comandante9_ManagerV2>(); }
    GameObject* shieldObject() const { return runner()->Shield.get(); }
    CreatorManager* creator() const {
        return findWithTag(links::kManagerNavesTag)->getComponent<CreatorManager>();
    }
    int activeShips() const {
        // Sums the first five entries, one for each ship type, so the list must hold at least
        // five.
        const std::vector<int> n = creator()->CantidadDeNaves();
        int sum = 0;
        for (int t = 0; t < 5; ++t) sum += n[t];
        return sum;
    }
    // A defence begun by its message, the random draws of its start given: the mode, then the point.
    void defendWith(int mode) {
        // Three draws are queued: the first picks the mode (0 charges at the ship, 1 raises the
        // shield) and the two zeros fix the point. They must be queued before the message, which
        // uses them up as the defence starts.
        gameRandom().script({double(mode), 0.0, 0.0});
        body()->sendMessage("ActivarDefensa");
        // A failed ASSERT leaves this helper but not the test that called it; the test goes on
        // with the failure recorded.
        ASSERT_TRUE(runner()->defenderse);
    }
    // A bomb of the field's pool `pool` set off `away` units beside the boss, as a shot of the ship would.
    void blowFieldBomb(const char* pool, float away) {
        auto* bombs = find(pool)->getComponent<poolCreator>();
        GameObject* bomb = bombs->getObject();
        bomb->transform().setPosition(where() + glm::vec3(away, 0, 0));
        bomb->setActive(true);
        auto* b = bomb->getComponent<Bomba>();
        // Waits up to 100 steps, two seconds, for the bomb to become active, since the shot is
        // meant to meet an active one.
        for (int f = 0; f < 50 * 2 && !b->activa; ++f) frames(1);
        ASSERT_TRUE(b->activa);
        // The boss may have moved during the wait, so the bomb is put back at the asked distance
        // from where the boss is now.
        bomb->transform().setPosition(where() + glm::vec3(away, 0, 0));
        TestShot shot(*world, 1);
        shot.shot->transform().setPosition(bomb->transform().position());
        shot.shot->setActive(true);
        frames(1);
        shot.shot->setActive(false);
        ASSERT_TRUE(b->Destruir);
        // One more step lets the blast reach the boss, so callers can read the mine life as soon
        // as this returns.
        frames(1);
    }
};

TEST_F(BossNine, BurstsToThreeTimesItsPaceForASecondAndAHalfEveryFiveAndComesBack) {
    toTheFight();
    // The base values come from the boss and not from its agent, whose own values change with each
    // burst.
    const float speed = runner()->speed, acceleration = runner()->aceleration, turn = runner()->angularSpeed;
    ASSERT_GT(speed, 0);
    std::vector<int> starts, ends;
    bool was = runner()->bursting();
    // Twenty seconds at 50 steps a second. A full cycle is 5 s of rest and 1.5 s of burst, so
    // about three fit and at least two bursts must end.
    for (int f = 0; f < 50 * 20; ++f) {
        frames(1);
        const bool now = runner()->bursting();
        if (now) {
            EXPECT_FLOAT_EQ(agent()->speed, speed * runner()->Multiplier);
            EXPECT_FLOAT_EQ(agent()->acceleration, acceleration * runner()->Multiplier);
            EXPECT_FLOAT_EQ(agent()->angularSpeed, turn * runner()->Multiplier);
        } else {
            EXPECT_FLOAT_EQ(agent()->speed, speed);
            EXPECT_FLOAT_EQ(agent()->acceleration, acceleration);
            EXPECT_FLOAT_EQ(agent()->angularSpeed, turn);
        }
        if (now && !was) starts.push_back(f);
        if (!now && was) ends.push_back(f);
        was = now;
    }
    ASSERT_GE(ends.size(), 2u);
    for (size_t k = 0; k < ends.size(); ++k) {
        // Pairing starts[k] with ends[k] relies on the watch beginning outside a burst. The
        // tolerance of 0.03 s allows one step of 0.02 s either way.
        EXPECT_NEAR((ends[k] - starts[k]) / 50.0, Comandante9::kBurstSeconds, 0.03);
        if (k + 1 < starts.size()) {
            // The pause is measured from the end of one burst to the start of the next, so starts
            // lie about 6.5 s apart, not 5.
            EXPECT_NEAR((starts[k + 1] - ends[k]) / 50.0, Comandante9::kBurstsEvery, 0.03);
        }
    }
}

TEST_F(BossNine, FiresItsGunsOneAfterAnotherEveryThreeSecondsAndSkipsAVolleyAskedForMidVolley) {
    toTheFight();
    const int guns = static_cast<int>(runner()->ShootPosition.size());
    BulletCount count(*bullets());
    std::vector<int> shots;
    for (int f = 0; f < 50 * 7; ++f) {
        frames(1);
        // The step number is stored once per bullet, so two bullets in one step would show up as a
        // gap of zero below.
        for (int n = count.fired(); n > 0; --n) shots.push_back(f);
    }
    ASSERT_GE(static_cast<int>(shots.size()), 2 * guns);
    // Gaps are checked inside the first volley alone. With four guns, say, shots[0] to shots[3]
    // would be that volley and shots[4] would open the next, which is why the pace is taken from
    // shots[guns] to shots[0].
    for (int k = 1; k < guns; ++k) EXPECT_NEAR((shots[k] - shots[k - 1]) / 50.0, 0.2, 0.03);
    EXPECT_NEAR((shots[guns] - shots[0]) / 50.0, Comandante9V2::kFireEvery, 0.03);
    // A second call while the volley runs fires nothing; the first fires each gun once.
    runner()->cancelInvoke("Disparar");
    // With the repeat cancelled, two seconds let a volley already under way run out, and the count
    // is then read once to discard its bullets.
    seconds(2);
    count.fired();
    runner()->Disparar();
    frames(1);
    runner()->Disparar();
    // The refused call leaves isShooting false although the first volley still has guns to fire;
    // the total of one bullet per gun shows that volley was not cut short.
    EXPECT_FALSE(runner()->isShooting);
    EXPECT_EQ(firedOver(count, 3), guns);
}

TEST_F(BossNine, CallsInShipsOfTypesOneTwoAndFourUnlessMoreThanThirtyAreOut) {
    toTheFight();
    // Indexed by ship type, 0 to 5; at() below throws if a type outside that range is ever asked
    // for.
    std::vector<int> types(6), counts;
    auto* pool = creator()->navesInvasoras[0]->getComponent<poolCreator>();
    // Ships of the first type switched on or off until `n` are out.
    const auto holdShipsAt = [&](int n) {
        while (activeShips() < n) pool->getObject()->setActive(true);
        // The number out is counted again for each ship, so switching off stops as soon as n is
        // reached. Empty references in the pool are skipped.
        for (const Ref<GameObject>& ship : pool->ObjectList)
            if (activeShips() > n && ship && ship->activeSelf()) ship->setActive(false);
        ASSERT_EQ(activeShips(), n);
    };
    // 31 is the first number that blocks a call; the loop below holds 30, the last that allows
    // one.
    holdShipsAt(31);
    const size_t queued = creator()->ListaParametroEnCola.size();
    runner()->instanciarNaves();
    EXPECT_EQ(creator()->ListaParametroEnCola.size(), queued);
    for (int k = 0; k < 400; ++k) {
        holdShipsAt(30);  // thirty out, and it still calls
        const size_t before = creator()->ListaParametroEnCola.size();
        runner()->instanciarNaves();
        // No step runs inside this loop, so nothing is taken from the queue meanwhile: each call
        // must add exactly one entry, and the last entry is the one just asked for.
        ASSERT_EQ(creator()->ListaParametroEnCola.size(), before + 1);
        const auto& asked = creator()->ListaParametroEnCola.back();
        ++types.at(asked.Id);
        counts.push_back(asked.Cantidad);
        EXPECT_EQ(asked.Posiciones, 1);
        EXPECT_EQ(asked.Radio, 0);
        EXPECT_EQ(asked.ParametroDireccion, 1);
    }
    ASSERT_EQ(counts.size(), 400u);
    EXPECT_EQ(types[3] + types[5], 0);
    EXPECT_GT(types[1], 0);
    EXPECT_GT(types[2], 0);
    // With 400 calls shared among types 1, 2 and 4, these two bounds put type 4 between 171 and
    // 229.
    EXPECT_GT(types[4], types[1] + types[2] - 60);  // half of them, give or take
    EXPECT_LT(types[4], types[1] + types[2] + 60);
    // Both ends of the range must turn up, not merely be respected; 400 draws make missing either
    // one very unlikely.
    EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), 5);
    EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 9);
}

TEST_F(BossNine, TheShieldBuildsUpForEightSecondsThenCollapsesAndHidesAndTheFireComesBack) {
    toTheFight();
    defendWith(1);
    EXPECT_TRUE(life()->DEFENSA);
    EXPECT_TRUE(shieldObject()->activeSelf());
    EXPECT_TRUE(shieldObject()->getComponent<SphereCollider>()->enabled());
    EXPECT_FALSE(shieldObject()->getComponent<NaveCreator>()->animacionHaciaAdentro);
    EXPECT_FALSE(runner()->isInvoking("Disparar"));
    EXPECT_TRUE(runner()->isInvoking("instanciarNaves"));
    // A second defence asked for meanwhile changes nothing.
    seconds(2);
    // Had this message restarted the defence, the collapse would come near 10 s instead of the 8 s
    // checked below.
    body()->sendMessage("ActivarDefensa");
    BulletCount count(*bullets());
    // Two seconds have already passed, so the step count starts at 100 and t, taken after each
    // step, starts at 2.02 s. The time windows below keep 0.05 s clear of each change so that step
    // timing cannot upset them.
    int fired = 0, f = 2 * 50, hiddenAt = -1, collapseAt = -1;
    for (; f < 50 * 14; ++f) {
        frames(1);
        fired += count.fired();
        const double t = (f + 1) / 50.0;
        if (t < 7.95) {
            EXPECT_TRUE(shieldObject()->activeSelf()) << t;
        }
        // The collapse shows as the shield's animation turning inward. Its collider must be off by
        // that same step, while the shield itself may stay visible a little longer.
        if (collapseAt < 0 && shieldObject()->getComponent<NaveCreator>()->animacionHaciaAdentro) {
            collapseAt = f + 1;
            EXPECT_FALSE(shieldObject()->getComponent<SphereCollider>()->enabled());
        }
        if (hiddenAt < 0 && !shieldObject()->activeSelf()) hiddenAt = f + 1;
        if (t > 8.05 && t < 8.95) {
            EXPECT_TRUE(life()->DEFENSA) << "a second more of cover, " << t;
        }
        if (t > 9.05 && t < 11) {
            EXPECT_FALSE(life()->DEFENSA) << "one defence only, " << t;
        }
        // Cover ends at 9 s and the first shot follows 1.5 s later, at 10.5 s. The sum of bullets
        // is checked, so one early shot fails every later step of this window too.
        if (t < 10.45) {
            EXPECT_EQ(fired, 0) << t;
        }
    }
    EXPECT_NEAR(collapseAt / 50.0, 8, 0.03);
    ASSERT_GT(hiddenAt, 0);
    // At most 27 steps, 0.54 s, from collapse to hidden; the tiny addition absorbs rounding in the
    // division.
    EXPECT_LE((hiddenAt - collapseAt) / 50.0, 27 / 50.0 + 1e-6);
    EXPECT_FALSE(runner()->defenderse);
    EXPECT_FALSE(runner()->isInvoking("instanciarNaves"));
    EXPECT_GT(fired, 0);  // first 1.5 s after the cover ends
}

TEST_F(BossNine, AChargingDefenceLeavesItAtBurstPaceUntilTheNextBurstEnds) {
    toTheFight();
    const float speed = runner()->speed, acceleration = runner()->aceleration;
    defendWith(0);
    seconds(0.1f);
    EXPECT_FLOAT_EQ(agent()->speed, speed * runner()->Multiplier);
    EXPECT_FLOAT_EQ(agent()->acceleration, acceleration * runner()->Multiplier);
    // Turning is stopped for the charge, while speed and acceleration are multiplied as in a
    // burst.
    EXPECT_FLOAT_EQ(agent()->angularSpeed, 0);
    const glm::vec3 ship = gc()->Player->transform().position();
    EXPECT_NEAR(agent()->destination().x, ship.x, 1e-3);
    for (int f = 0; f < 50 * 10 && runner()->defenderse; ++f) frames(1);
    ASSERT_FALSE(runner()->defenderse);
    frames(1);
    // Turning comes back as soon as the defence ends, but speed and acceleration do not: the end
    // of a burst is what restores them.
    EXPECT_FLOAT_EQ(agent()->angularSpeed, runner()->angularSpeed);
    bool burst = runner()->bursting();
    // Runs until a burst has been seen and is over. Eight seconds are enough, since a pause and a
    // burst together take about 6.5 s.
    for (int f = 0; f < 50 * 8 && !(burst && !runner()->bursting()); ++f) {
        if (!runner()->bursting()) {
            EXPECT_FLOAT_EQ(agent()->speed, speed * runner()->Multiplier);
        }
        burst |= runner()->bursting();
        frames(1);
    }
    EXPECT_FLOAT_EQ(agent()->speed, speed);
    EXPECT_FLOAT_EQ(agent()->acceleration, acceleration);
}

TEST_F(BossNine, TheMineLifeTakesTheFieldsBlastsBySizeAndCountsEveryShieldContact) {
    toTheFight();
    struct Case {
        const char* name;
        int damage;
    };
    const Case cases[] = {{"Big", mines()->BigMineDamage},
                          {"Little", mines()->LittleMineDamage},
                          {"Explosion", 0},  // an item bomb's or a shot's blast
                          {"Shield", 0}};    // the ship's own shield
    int contacts = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBlast blast(*world, c.name);
        const float before = mines()->ActualLife;
        const float shots = life()->ActualLife;
        touch(blast, *body());
        ++contacts;
        EXPECT_FLOAT_EQ(mines()->ActualLife, before - c.damage);
        // Blasts wear down the mine life alone; the life that shots take from must stay as it was.
        EXPECT_FLOAT_EQ(life()->ActualLife, shots);
        // The counter goes up on every contact, even one that does no damage, and wraps to zero at
        // MaxDisparos: with a limit of 4 it would read 1, 2, 3, 0.
        EXPECT_EQ(mines()->disparos, contacts % mines()->MaxDisparos);
    }
    // The fourth contact brought on the defence.
    EXPECT_TRUE(runner()->defenderse);
    // Other tags are no blasts at all.
    TestShot shot(*world, 0);
    const int counted = mines()->disparos;
    strike(shot);
    EXPECT_EQ(mines()->disparos, counted);
}

TEST_F(BossNine, EitherLifeKillsItOnceAndPaysOnce) {
    for (const bool byMines : {false, true}) {
        SCOPED_TRACE(byMines ? "by the mines" : "by the shots");
        toTheFight();
        auto* heard = body()->addComponent<BossMessages>();
        const int points = Globals::Puntos;
        TestBlast big(*world, "Big");
        // Strong enough to spend the shots' life in one hit, so if the dead boss still took hits,
        // the strike below would show it as a second kill or payment.
        TestShot shot(*world, 100000);
        // The floor of -100 ends the touching even if the mine life runs out without a death, so
        // the test fails instead of hanging.
        if (byMines) {
            while (!runner()->dead() && mines()->ActualLife > -100) touch(big, *body());
        } else {
            kill();
        }
        ASSERT_TRUE(runner()->dead());
        EXPECT_EQ(Globals::Puntos - points, life()->Puntuacion);
        // The other life takes nothing more.
        const float mineLife = mines()->ActualLife;
        for (int k = 0; k < 3; ++k) touch(big, *body());
        strike(shot, 3);
        EXPECT_EQ(mines()->ActualLife, mineLife);
        EXPECT_EQ(heard->count("DestoyComandante"), 1u);
        EXPECT_EQ(Globals::Puntos - points, life()->Puntuacion);
        EXPECT_TRUE(gc()->win);
        BulletCount count(*bullets());
        EXPECT_EQ(firedOver(count, 4), 0);
        EXPECT_FALSE(pending(*runner()));
        EXPECT_FALSE(agent()->enabled());
        // The root stays on for a while after the death; six seconds cover that and the won
        // screen.
        seconds(6);
        EXPECT_FALSE(root()->activeSelf());
        EXPECT_EQ(screens()->wins, 1);
        freshGame();
    }
}

TEST_F(BossNine, AFieldBombBlownBesideItWearsDownItsMineLife) {
    toTheFight();
    const float before = mines()->ActualLife;
    blowFieldBomb("LittleBombs", 10);
    EXPECT_FLOAT_EQ(mines()->ActualLife, before - mines()->LittleMineDamage);
    seconds(1.5f);
    blowFieldBomb("BigBombs", 18);
    EXPECT_FLOAT_EQ(mines()->ActualLife, before - mines()->LittleMineDamage - mines()->BigMineDamage);
}

// The fight ended by the field alone: bombs set off beside the boss until its mine life is spent, the boss's
// points paid once and the won screen shown once.
TEST_F(BossNine, FieldBombsBlownBesideItEndTheFightOnTheWonScreen) {
    toTheFight();
    int points = Globals::Puntos, paid = 0;
    for (int k = 0; k < 20 && !runner()->dead(); ++k) {
        // Read again before each bomb, so that paid holds just what the killing blast brought in,
        // not the gains of earlier bombs.
        points = Globals::Puntos;
        blowFieldBomb(k % 2 ? "LittleBombs" : "BigBombs", 16);
        if (runner()->dead()) paid = Globals::Puntos - points;
        seconds(1.2f);
    }
    ASSERT_TRUE(runner()->dead());
    EXPECT_LE(mines()->ActualLife, 0);
    EXPECT_GT(life()->ActualLife, 0);     // the shots' life was never spent
    EXPECT_GE(paid, life()->Puntuacion);  // and what the blast took with it
    // The blast may destroy other things that pay, so the gain is bounded rather than exact: for a
    // boss worth 500 it must be at least 500 and under 1000, which rules out a second payment.
    EXPECT_LT(paid, 2 * life()->Puntuacion);
    const int after = Globals::Puntos;
    for (int f = 0; f < 50 * 15 && screens()->wins == 0; ++f) frames(1);
    // Five more seconds after the first won screen, in which a second one or a loss would show.
    seconds(5);
    EXPECT_EQ(screens()->wins, 1);
    EXPECT_EQ(screens()->losses, 0);
    EXPECT_EQ(screens()->outcome, "won");
    EXPECT_FALSE(root()->activeSelf());
    EXPECT_LT(Globals::Puntos - after, life()->Puntuacion);  // not paid again
    EXPECT_GE(LevelTable::starsForPoints(90, Globals::Puntos), 1);
}

TEST_F(BossNine, ItsKillLeavesNothingRunning) {
    for (const bool defending : {false, true}) {
        SCOPED_TRACE(defending ? "mid-defence" : "mid-chase");
        toTheFight();
        seconds(4);
        if (defending) {
            defendWith(1);
            seconds(2);
            // While DEFENSA is set the body ignores shots, so it is cleared here to let kill()
            // through with the shield still up.
            life()->DEFENSA = false;  // a kill through the defence, as only a test can make
        }
        kill();
        EXPECT_FALSE(pending(*runner()));
        EXPECT_FALSE(runner()->bursting());
        // The shield may take up to 0.54 s to collapse, so it is checked a second after the kill,
        // whereas pending calls and bursts must be gone at once.
        seconds(1);
        EXPECT_FALSE(shieldObject()->activeSelf());
        EXPECT_FALSE(shieldObject()->getComponent<SphereCollider>()->enabled());
        freshGame();
    }
}

TEST_F(BossNine, ItsFirstPairChasesFromItsStartInBurstsAndSwitchesTheBossOffWhenItsMinesAreSpent) {
    startBossLevel();
    // Built by hand beside the scene's own boss: the agent sits on the parent and the chaser and
    // its mine life on the child, so the child drives, and finally switches off, its parent.
    GameObject* old = world->createObject("Jefe9Viejo");
    old->transform().setPosition({60, 2, 40});
    auto* agent = old->addComponent<NavAgent>();
    agent->speed = 10;
    agent->acceleration = 20;
    agent->angularSpeed = 90;
    GameObject* hull = world->createObject("Cuerpo", old);
    hull->addComponent<SphereCollider>()->isTrigger = true;
    auto* chaser = hull->addComponent<Comandante9>();
    auto* mineLife = hull->addComponent<Comandante9_Manager>();
    auto* heard = hull->addComponent<BossMessages>();
    frames(1);
    // It needs no start: it makes for the ship at once.
    const glm::vec3 ship = gc()->Player->transform().position();
    EXPECT_NEAR(agent->destination().x, ship.x, 1e-3);
    seconds(5);
    // The first burst begins after five seconds and triples the agent's speed from 10 to 30; 1.5 s
    // later it is back to 10.
    EXPECT_TRUE(chaser->bursting());
    EXPECT_FLOAT_EQ(agent->speed, 30);
    seconds(1.5f);
    EXPECT_FLOAT_EQ(agent->speed, 10);
    mineLife->Pruebas();
    EXPECT_EQ(heard->count("DestoyComandante"), 1u);
    // Pruebas sends the kill message without touching the life, so the full 100 is still there for
    // the blasts below.
    EXPECT_FLOAT_EQ(mineLife->ActualLife, 100);
    TestBlast anyBlast(*world, "Explosion");
    // An "Explosion" costs the newer mine life nothing, yet here it does damage: four touches
    // leave the boss on and the fifth spends the 100.
    for (int k = 0; k < 4; ++k) touch(anyBlast, *hull);
    EXPECT_TRUE(old->activeSelf());
    touch(anyBlast, *hull);
    EXPECT_FALSE(old->activeSelf());
}

}  // namespace
}  // namespace gs::test
