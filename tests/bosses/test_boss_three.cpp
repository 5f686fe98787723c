// Boss 3, the swarm, on the real scene at level 30: the commander's entrance and clone batches, the
// converge and merge into a faster commander, the kills that take units out of play, and the fight's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "bosses/BossLevelFixture.h"
#include "bosses/CMD3.h"
#include "enemies/NaveCreator.h"
#include "platform/core/Event.h"
#include "platform/render/ParticleSystem.h"
#include "player/MovToOrigin.h"
#include "services/AudioManager.h"

namespace gs::test {
namespace {

constexpr int kPerSecond = 50;

class BossThree : public BossLevelTest {
  protected:
    BossThree() : BossLevelTest(30) {}
    void SetUp() override {
        BossLevelTest::SetUp();
        ends_ = notifications().addObserver([this] { ++ends; }, "MuerteBoss");
    }
    Comandante3_Manger* manager() const { return root()->getComponent<Comandante3_Manger>(); }
    static GameObject* bodyOf(const GameObject& unit) { return unit.children().front(); }
    int clonesOut() const {
        const auto& list = manager()->CloneList;
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [](const auto& c) { return c && c->activeSelf(); }));
    }
    std::vector<GameObject*> activeClones() const {
        std::vector<GameObject*> out;
        for (const auto& c : manager()->CloneList)
            if (c && c->activeSelf()) out.push_back(c.get());
        return out;
    }
    std::vector<GameObject*> liveCommanders() const {
        std::vector<GameObject*> out;
        for (const auto& c : manager()->ComandanteList)
            if (c && c->activeSelf()) out.push_back(c.get());
        return out;
    }
    int sounds(int id) const {
        const auto& played = world->find("AudioManager")->getComponent<AudioManager>()->played;
        return static_cast<int>(
            std::count(played.begin(), played.end(), "PlayEfectosSonido " + std::to_string(id)));
    }
    // Frames until `done` holds, at most `s` seconds; the frames it took.
    template <typename Done>
    int until(Done done, float s) {
        int f = 0;
        for (; f < static_cast<int>(s * kPerSecond) && !done(); ++f) frames(1);
        return f;
    }
    void toTheFirstCommander() {
        startBossLevel();
        shield();
        ASSERT_LT(until([&] { return manager()->comandante3->activeSelf(); }, 5), 5 * kPerSecond);
    }
    // Kills the unit whose root is `unit` with one shot's hit on its body alone (units stack up on the
    // ship they chase, and a shot among them strikes them all).
    void killUnit(GameObject& unit) {
        TestShot big(*world, 100000);
        bodyOf(unit)->getComponent<ComandanteManager>()->onShoot(big.collider());
    }
    int ends = 0;

  private:
    Subscription ends_;
};

TEST_F(BossThree, TheFirstCommanderShowsAfterTheSparksAndBudsBatchesUntilTheCycleIsFull) {
    startBossLevel();
    shield();
    GameObject* first = manager()->comandante3.get();
    const auto* sparks = manager()->Particles->getComponentInChildren<ParticleSystem>(true);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_EQ(manager()->Particles->transform().position(), first->transform().position());
    const int shownAfter = until([&] { return first->activeSelf(); }, 6);
    EXPECT_NEAR(shownAfter / double(kPerSecond), 4, 0.05);

    // Batch by batch: when it came, how many it made, and whether it sounded.
    std::vector<int> sizes, at;
    int out = 0, sounded = sounds(7);
    std::vector<int> soundedAt;
    for (int f = 1; f <= 21 * kPerSecond && sizes.size() < 5; ++f) {
        frames(1);
        if (clonesOut() != out) {
            sizes.push_back(clonesOut() - out), at.push_back(f);
            out = clonesOut();
            soundedAt.push_back(sounds(7) - sounded);
            sounded = sounds(7);
        }
    }
    EXPECT_EQ(sizes, (std::vector<int>{3, 3, 3, 3, 2}));
    ASSERT_EQ(at.size(), 5u);
    EXPECT_NEAR(at[0] / double(kPerSecond), 3.5, 0.05);
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR((at[i] - at[i - 1]) / double(kPerSecond), 3.5, 0.05);
    EXPECT_EQ(soundedAt, (std::vector<int>(5, 1)));  // the first clone of each batch sounds
    // The request after the fourteenth clone found the cycle full.
    EXPECT_TRUE(manager()->state);

    const auto* mine = bodyOf(*first)->getComponent<ComandanteManager>();
    for (GameObject* clone : activeClones()) {
        const GameObject* body = bodyOf(*clone);
        EXPECT_FLOAT_EQ(body->getComponent<ComandanteManager>()->Vida, mine->Vida / 5);
        EXPECT_EQ(body->transform().localScale(), bodyOf(*first)->transform().localScale() / 5.0f);
        const auto* agent = clone->getComponent<NavAgent>();
        EXPECT_EQ(agent->radius, 2);
        EXPECT_EQ(agent->acceleration, 60);
        EXPECT_EQ(agent->speed, 75);
        EXPECT_EQ(agent->angularSpeed, 3000);
    }
    // The next batch has nothing to hand out: no clone, no sound.
    seconds(3.6f);
    EXPECT_EQ(clonesOut(), 14);
    EXPECT_EQ(sounds(7), sounded);
}

TEST_F(BossThree, TheConvergeTakesTheShipsPlaceOnceAndTheFourteenthArrivalMerges) {
    toTheFirstCommander();
    ASSERT_LT(until([&] { return manager()->state; }, 25), 25 * kPerSecond);
    const int collapses = sounds(8), merges = sounds(6);
    GameObject* ship = gc()->Player.get();
    // Just before the converge the ship is somewhere else. Its step holds it on the floor; the clones fly
    // above it.
    frames(3 * kPerSecond - 3);
    const glm::vec3 there{40, 0, -20};
    ship->transform().setPosition(there);
    auto converging = [&] {
        const auto clones = activeClones();
        return !clones.empty() && bodyOf(*clones.front())->getComponent<CloneComandante>()->gotoDestroy;
    };
    ASSERT_LT(until(converging, 0.2f), 10);
    ship->transform().setPosition({-60, 0, 30});  // moved away once the converge began: not followed
    EXPECT_EQ(manager()->PosicionFinClones, there);
    for (GameObject* clone : activeClones()) {
        const auto* behaviour = bodyOf(*clone)->getComponent<CloneComandante>();
        EXPECT_TRUE(behaviour->gotoDestroy);
        EXPECT_EQ(behaviour->DestroyingPosition, there);
        const auto* agent = clone->getComponent<NavAgent>();
        EXPECT_EQ(agent->radius, 0);
        EXPECT_EQ(agent->acceleration, 100);
        EXPECT_EQ(agent->speed, 100);
        EXPECT_EQ(agent->angularSpeed, 10000);
    }

    ASSERT_LT(until([&] { return sounds(8) > collapses; }, 5), 5 * kPerSecond)
        << manager()->ClonesEnPosicion - 1 << " clones arrived";
    EXPECT_EQ(manager()->ClonesEnPosicion, 1);  // the fourteenth arrival set it back
    EXPECT_EQ(clonesOut(), 14);
    for (GameObject* clone : activeClones()) {
        // It stands where it arrived, the ship or no ship.
        EXPECT_FALSE(clone->getComponent<NavAgent>()->enabled());
        EXPECT_LE(flatDistance(clone->transform().position(), there), CloneComandante::kArrived);
        EXPECT_TRUE(bodyOf(*clone)->getComponent<NaveCreator>()->animacionHaciaAdentro);
    }
    frames(kPerSecond / 2 - 1);
    EXPECT_EQ(sounds(6), merges);
    frames(1);
    EXPECT_EQ(sounds(6), merges + 1);
    EXPECT_TRUE(manager()->Particles->getComponentInChildren<ParticleSystem>(true)->isPlaying());
    EXPECT_EQ(manager()->Particles->transform().position(), there);
    frames(kPerSecond);
    ASSERT_EQ(manager()->ComandanteList.size(), 2u);
    GameObject* merged = manager()->ComandanteList[1].get();
    EXPECT_TRUE(merged->activeSelf());
    EXPECT_LE(flatDistance(merged->transform().position(), there), 1);
    EXPECT_EQ(manager()->CantidadComandantes, 2);
    EXPECT_EQ(clonesOut(), 14);
    frames(kPerSecond);
    EXPECT_EQ(clonesOut(), 0);
    EXPECT_FALSE(manager()->state);
    EXPECT_EQ(manager()->CantidadClones, 0);
    // The pool's clones come back built up at their next showing.
    for (const auto& clone : manager()->CloneList) {
        EXPECT_TRUE(bodyOf(*clone)->activeSelf());
        EXPECT_FALSE(bodyOf(*clone)->getComponent<NaveCreator>()->animacionHaciaAdentro);
    }
}

TEST_F(BossThree, EachMergedCommanderIsFasterAndTheFourthEndsTheCycles) {
    toTheFirstCommander();
    const auto* base = manager()->comandante3->getComponent<NavAgent>();
    ASSERT_LT(until([&] { return manager()->CantidadComandantes == 4; }, 150), 150 * kPerSecond);
    ASSERT_EQ(manager()->ComandanteList.size(), 4u);
    for (size_t i = 1; i < 4; ++i) {
        const auto* agent = manager()->ComandanteList[i]->getComponent<NavAgent>();
        EXPECT_GE(agent->speed - base->speed, 5) << i;
        EXPECT_LE(agent->speed - base->speed, 49) << i;
        EXPECT_GE(agent->acceleration - base->acceleration, 0) << i;
        EXPECT_LE(agent->acceleration - base->acceleration, 29) << i;
    }
    // The last cycle hands out its clones and merges no more: they chase the ship to the end.
    seconds(25);
    EXPECT_EQ(clonesOut(), 14);
    EXPECT_FALSE(manager()->state);
    for (GameObject* clone : activeClones())
        EXPECT_FALSE(bodyOf(*clone)->getComponent<CloneComandante>()->gotoDestroy);
    for (GameObject* commander : liveCommanders())
        EXPECT_FALSE(bodyOf(*commander)->getComponent<Comandante3>()->CantidadClones);
    EXPECT_EQ(manager()->CantidadComandantes, 4);
}

TEST_F(BossThree, KilledUnitsLeavePlayAtOnceAndTheLastKillEndsTheFightOnce) {
    toTheFirstCommander();
    ASSERT_LT(until([&] { return clonesOut() == 3; }, 4), 4 * kPerSecond);
    frames(1);
    GameObject* first = manager()->comandante3.get();
    auto* behaviour = bodyOf(*first)->getComponent<Comandante3>();
    ASSERT_TRUE(behaviour->ActiveClone);  // the next batch is already due
    std::vector<GameObject*> clones = activeClones();
    killUnit(*clones[0]);
    EXPECT_FALSE(clones[0]->activeSelf());
    killUnit(*first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(behaviour->isInvoking());
    // The dead commander's due batch makes nothing; the two clones left keep the fight on.
    seconds(4);
    EXPECT_EQ(clonesOut(), 2);
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(root()->activeSelf());

    killUnit(*clones[1]);
    const float lastX = bodyOf(*clones[2])->transform().position().x;
    killUnit(*clones[2]);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(gc()->Player->getComponent<MovToOrigin>()->cmdXPos, lastX);  // the fly-out's side
    seconds(2);
    EXPECT_FALSE(root()->activeSelf());
    manager()->DestoyComandante();  // a late end changes nothing
    seconds(5);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(screens()->wins, 1);
    EXPECT_EQ(screens()->outcome, "won");
    EXPECT_EQ(findWithTag("Boss"), nullptr);
}

TEST_F(BossThree, ACommanderKilledAsItsMergeEndsIsTheLastOnceTheClonesAreGone) {
    toTheFirstCommander();
    ASSERT_LT(until([&] { return manager()->CantidadComandantes == 2; }, 40), 40 * kPerSecond);
    // The merge's last second: the new commander is out and its clones are still collapsing.
    for (GameObject* commander : liveCommanders()) killUnit(*commander);
    ASSERT_TRUE(liveCommanders().empty());
    EXPECT_GT(clonesOut(), 0);
    EXPECT_EQ(ends, 0);
    seconds(1.1f);
    EXPECT_EQ(clonesOut(), 0);
    EXPECT_EQ(ends, 1);
    until([&] { return screens()->wins > 0; }, 10);
    EXPECT_FALSE(root()->activeSelf());
    EXPECT_EQ(screens()->wins, 1);
}

TEST_F(BossThree, WithoutTheShipClonesStandStillAndMergeAtTheCentre) {
    toTheFirstCommander();
    gc()->Player->setTag("Untagged");  // nothing to find by the ship's tag
    ASSERT_LT(until([&] { return clonesOut() == 3; }, 4), 4 * kPerSecond);
    frames(1);
    std::map<GameObject*, glm::vec3> placed;
    for (GameObject* clone : activeClones()) placed[clone] = clone->transform().position();
    ASSERT_LT(until([&] { return manager()->state; }, 25), 25 * kPerSecond);
    seconds(3.1f);
    EXPECT_EQ(manager()->PosicionFinClones, glm::vec3(0));
    for (auto& [clone, at] : placed) EXPECT_EQ(clone->transform().position(), at);
}

TEST_F(BossThree, ALossLeavesNothingOfTheSquadAtTheNextStart) {
    startBossLevel();
    GameObject* old = root();
    ASSERT_LT(until([&] { return clonesOut() > 0; }, 10), 10 * kPerSecond);
    gc()->Finalizar();
    seconds(3);
    run::launchLevel(30);
    until([&] { return gc()->jef && gc()->jef.get() != old; }, 5);
    ASSERT_NE(root(), old);
    frames(1);
    for (GameObject* o : world->allObjects()) {
        if (o->name() != "Clone(Clone)" && o->name().rfind("comandante3", 0) != 0) continue;
        bool underNew = false;
        for (GameObject* p = o->parent(); p; p = p->parent()) underNew = underNew || p == root();
        EXPECT_TRUE(underNew) << o->name() << " is left from the lost fight";
    }
}

TEST(BossThreeManager, CountsItsCommandersAndItsStepsAsTold) {
    World w;
    GameObject* o = w.createObject("Jefe3");
    auto* m = o->addComponent<Comandante3_Manger>();
    const struct {
        int made;
        bool another;
    } cases[] = {{1, true}, {3, true}, {4, false}, {5, false}};
    for (const auto& c : cases) {
        m->CantidadComandantes = c.made;
        EXPECT_EQ(m->stillAvaliableComandantes(), c.another) << c.made;
    }
    for (int i = 0; i < 19; ++i) m->FixedUpdateS();
    EXPECT_EQ(m->TimeFixedUpdate, 19);
    m->FixedUpdateS();
    EXPECT_EQ(m->TimeFixedUpdate, 0);
}

}  // namespace
}  // namespace gs::test
