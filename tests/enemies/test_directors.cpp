// The spawn directors in a small arena: a game controller, its enemy manager with real pools, a player.

#include <set>

#include "enemies/CreatorManager.h"
#include "enemies/NaveManager.h"
#include "enemies/Spawn.h"
#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "scene/Arena.h"
#include "support/SceneBuilders.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"

using namespace gs;

namespace {

class Directors : public test::WorldTest {
  protected:
    Directors() {
        gameRandom().clearScript();
        gameRandom().seed(11);
        scene::buildArenaWalls(*world);
        player = make(links::kPlayerName);
        player->setTag(links::kPlayerTag);
        gc = test::buildGameController(*world);
        gcObject = gc->gameObject();
        gc->Player = player;
        frames(1);  // the controller's start hides the player and goes back to level 1
        player->setActive(true);
        player->transform().setPosition({0, 2, 0});
        gc->ManagerNaves =
            world->instantiate(scene::enemyManagerTemplate(), {0, 2, 0}, glm::quat(1, 0, 0, 0));
        manager = gc->ManagerNaves->getComponent<CreatorManager>();
        frames(1);  // the pools fill and the walls are measured
    }
    ~Directors() override {
        world.reset();
        gameRandom().clearScript();
    }

    void seconds(float s) { frames(static_cast<int>(s * 50 + 0.5f)); }

    poolCreator* pool(int type) const {
        return manager->navesInvasoras[type - 1]->getComponent<poolCreator>();
    }
    // Active ships of one type, or of all five with type 0.
    int active(int type = 0) const {
        if (type != 0) return pool(type)->CuantasNaves();
        int n = 0;
        for (int t = 1; t <= 5; ++t) n += active(t);
        return n;
    }
    // Ships leave play (without a kill) until only n remain.
    void keepActive(int n) {
        int left = active();
        for (int t = 1; t <= 5 && left > n; ++t)
            for (const auto& ship : pool(t)->ObjectList)
                if (left > n && ship && ship->activeInHierarchy()) {
                    ship->setActive(false);
                    --left;
                }
    }
    // The player shoots down every ship in play: each leaves and counts as a kill of its type.
    void killAll() {
        Event<>* kills[5] = {&NaveManager::N1, &NaveManager::N2, &NaveManager::N3, &NaveManager::N4,
                             &NaveManager::N5};
        for (int t = 1; t <= 5; ++t)
            for (const auto& ship : pool(t)->ObjectList)
                if (ship && ship->activeInHierarchy()) {
                    ship->setActive(false);
                    kills[t - 1]->raise();
                }
    }
    // A hordes level of the given row, started as the level start does.
    SpawnAleatorio* startHordes(int level, const std::array<int, 13>& row) {
        Globals::Nivel = level;
        gc->stage = row;
        gc->SetControl(1, 0, 0, 0);
        return gcObject->getComponent<SpawnAleatorio>();
    }
    // The group sizes the directors asked for, in order.
    static std::vector<int> groups(const LogCapture& cap) {
        std::vector<int> sizes;
        const std::string prefix = "es la cantidad ";
        for (const auto& l : cap.lines())
            if (l.text.rfind(prefix, 0) == 0) sizes.push_back(std::stoi(l.text.substr(prefix.size())));
        return sizes;
    }
    static int linesStarting(const LogCapture& cap, const std::string& prefix) {
        int n = 0;
        for (const auto& l : cap.lines()) n += l.text.rfind(prefix, 0) == 0;
        return n;
    }

    GameObject* player;
    GameObject* gcObject;
    GameController* gc;
    test::StaticStateGuard guard;
    CreatorManager* manager;
};

// ---------------------------------------------------------------------------------------------------------
// Base and timed director

TEST_F(Directors, ShipTypesAllowedByLevel) {
    SpawnNormal d(gcObject, 1, false);
    const std::pair<int, std::set<int>> cases[] = {
        {3, {1, 2}}, {12, {1, 2, 4}}, {20, {1, 2, 3, 4}}, {40, {1, 2, 3, 4, 5}}};
    for (const auto& [level, allowed] : cases) {
        Globals::Nivel = level;
        std::set<int> seen;
        for (int k = 0; k < 300; ++k) seen.insert(d.getLimiteNaves());
        EXPECT_EQ(seen, allowed) << "level " << level;
    }
}

TEST_F(Directors, BelowLevelTenABatchNeverHoldsSweepers) {
    Globals::Nivel = 5;
    SpawnNormal d(gcObject, 1, false);
    // One type for the batch: a = 5, allowed types up to 4 (a 3 drawn there becomes 4), the batch's type 3.
    gameRandom().script({5, 3, 3});
    d.SpawnRandomType(4);
    // Near the player, a type per ship: a = 2, allowed up to 2, the offsets, then 3, 1, 3.
    gameRandom().script({2, 3, 0, 0, 3, 1, 3});
    d.SpawnRandomType(3);
    seconds(3);
    EXPECT_EQ(active(3), 0);
    EXPECT_EQ(active(4), 6);
    EXPECT_EQ(active(1), 1);
}

TEST_F(Directors, AGroupAfterTheWinIsOnlyLogged) {
    SpawnNormal d(gcObject, 1, false);
    gc->win = true;
    LogCapture cap;
    d.spawnDesign(2, 7, 2, 30, {0, 2, 0}, 0);
    d.spawnRandom(2, 7);
    EXPECT_EQ(groups(cap), std::vector<int>{7});
    EXPECT_TRUE(cap.contains("No Spawn"));
    seconds(1);
    EXPECT_EQ(active(), 0);
}

TEST_F(Directors, TimedDirectorValuesByLevel) {
    struct Case {
        int level, cantidadMax, perSpawn;
        float tiempo;
    };
    const Case cases[] = {{1, 5, 5, 5},       {4, 5, 5, 5},       {5, 5, 8, 5},    {9, 5, 8, 5},
                          {10, 15, 10, 4.5f}, {24, 15, 10, 4.5f}, {25, 20, 16, 4}, {39, 20, 16, 4},
                          {40, 25, 20, 3.5f}, {100, 25, 20, 3.5f}};
    for (const Case& c : cases) {
        Globals::Nivel = c.level;
        SpawnNormal d(gcObject, 1, {true, false, true, false, false}, true);
        EXPECT_EQ(d.cantidadMax, c.cantidadMax) << c.level;
        EXPECT_EQ(d.PerSpawn, c.perSpawn) << c.level;
        EXPECT_EQ(d.TiempoEntreSpawn, c.tiempo) << c.level;
        EXPECT_EQ(d.limiteSpawn, 5);
        EXPECT_TRUE(d.hayGigantes);
    }
}

// Each batch waits while more than `holds[k]` ships are active, then asks for `sizes[k]` ships.
TEST_F(Directors, TimedBatchesGrowAndWaitForRoom) {
    struct Case {
        int level;
        int holds[5];
        int sizes[5];
    };
    // At level 40 the fourth batch takes the arena above 25 ships: the fifth waits for fewer than 6.
    const Case cases[] = {{3, {0, 1, 1, 3, 3}, {1, 1, 2, 5, 5}}, {40, {4, 5, 8, 16, 5}, {5, 6, 10, 20, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        keepActive(0);
        Globals::Nivel = c.level;
        LogCapture cap;
        gc->SetSpawner(0);
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE(k);
            if (active() <= c.holds[k]) {
                manager->CrearNave(1, c.holds[k] + 1 - active(), 2, 20, {0, 2, 0}, 0);
                seconds(2);
            }
            keepActive(c.holds[k] + 1);
            seconds(3);
            EXPECT_EQ(groups(cap).size(), static_cast<size_t>(k));
            // A ring of type 1 around the player: type, formation, radius, choice 0, offsets, direction.
            gameRandom().script({1, 2, 30, 0, 0, 0, 0});
            keepActive(c.holds[k]);
            for (int f = 0; f < 150 && groups(cap).size() == static_cast<size_t>(k); ++f) frames(1);
            EXPECT_EQ(gameRandom().scriptedLeft(), 0u);
            ASSERT_EQ(groups(cap).size(), static_cast<size_t>(k + 1));
            EXPECT_EQ(groups(cap).back(), c.sizes[k]);
            // Keep the next pass waiting: the arena must be fuller than its threshold.
            const int after = c.holds[k] + c.sizes[k];
            if (k < 4 && after <= c.holds[k + 1])
                manager->CrearNave(1, c.holds[k + 1] + 1 - after, 2, 20, {0, 2, 0}, 0);
            seconds(4);  // the batch comes into play
        }
        gc->endDirector();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Hordes director

TEST_F(Directors, HordesWavesOfTheLevelTwentyExample) {
    LogCapture cap;
    auto* h = startHordes(20, {3, 60, 40, 0, 0, 0, 50, 0, 1, 0, 0, 0, 0});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->naves, (std::array<int, 5>{30, 20, 0, 0, 0}));
    EXPECT_EQ(h->maxnave(), 2);
    EXPECT_EQ(h->maxPreOleada, 8);
    EXPECT_EQ(h->maxOleada, 12);
    EXPECT_EQ((std::array{h->previoOleada(1), h->previoOleada(2), h->previoOleada(3)}),
              (std::array{5, 12, 20}));
    EXPECT_EQ((std::array{h->CantidadOleada(1), h->CantidadOleada(2), h->CantidadOleada(3)}),
              (std::array{4, 4, 50}));

    int mostTwos = 0;
    for (int s = 0; s < 600 && linesStarting(cap, "Tardo ") == 0; ++s) {
        seconds(0.5f);
        mostTwos = std::max(mostTwos, active(2));
        killAll();
    }
    const std::vector<std::string> expected = {"1 la cantidad antes de la oleada es es 5",
                                               "1 se acerca Oleada 4",
                                               "2 la cantidad antes de la oleada es es 12",
                                               "2 se acerca Oleada 4",
                                               "3 la cantidad antes de la oleada es es 20",
                                               "3 se acerca Oleada 50",
                                               "terminando naves"};
    std::vector<std::string> seen;
    for (const auto& l : cap.lines())
        if (std::find(expected.begin(), expected.end(), l.text) != expected.end()) seen.push_back(l.text);
    EXPECT_EQ(seen, expected);
    // Pre-waves of 3, 6 and 10 pairs and waves of 4, 4 and 50; every ship was shot, so nothing is owed.
    EXPECT_EQ(manager->shipsCreated, 96);
    EXPECT_EQ(linesStarting(cap, "naves restantes "), 0);
    EXPECT_GT(mostTwos, 0);  // type 2 came once the type 1 quota was met
    EXPECT_EQ(linesStarting(cap, "Tardo "), 1);
}

TEST_F(Directors, AHordesDirectorBuiltWholeIsSetUpAndPlaysAsTheLevelStartsOne) {
    Globals::Nivel = 20;
    LogCapture cap;
    {
        SpawnAleatorio h(gcObject, 10, 3, 60, 40, 0, 0, 0, 50);
        EXPECT_EQ(h.naves, (std::array<int, 5>{30, 20, 0, 0, 0}));
        EXPECT_EQ((std::array{h.oleadas, h.oleadaAnterior, h.total, h.restantes}),
                  (std::array{3, 1, 50, 50}));
        EXPECT_EQ(h.maxPreOleada, 8);
        EXPECT_EQ(h.maxOleada, 12);
        EXPECT_EQ(h.porcentaje, 10);
        EXPECT_FALSE(h.detener);
        EXPECT_EQ(h.g.get(), gc);
        EXPECT_EQ(h.c.get(), manager);

        NaveManager::N2.raise();  // it hears the kills by itself
        EXPECT_EQ(h.naves[1], 19);

        h.begin(h.spawnear());
        seconds(0.5f);
        EXPECT_TRUE(cap.contains("1 la cantidad antes de la oleada es es 5"));
        EXPECT_GT(active(), 0);
        h.Perder();  // a director on no object just stops
        EXPECT_TRUE(h.detener);
        EXPECT_EQ(gc->runningSequenceCount(), 0u);
    }
    EXPECT_EQ(NaveManager::N1.subscriberCount(), 0u);
    EXPECT_EQ(GameController::Parar.subscriberCount(), 0u);
}

TEST_F(Directors, HordesRemnantsTopUpUntilTheQuotaIsMet) {
    LogCapture cap;
    auto* h = startHordes(5, {1, 100, 0, 0, 0, 0, 10, 0, 1, 0, 0, 0, 0});
    // The waves' ships leave without being shot: the whole quota is still owed.
    for (int s = 0; s < 200 && !cap.contains("terminando naves"); ++s) {
        seconds(0.5f);
        keepActive(0);
    }
    ASSERT_TRUE(cap.contains("terminando naves"));
    const int before = manager->shipsCreated;
    seconds(5);
    const int toppedUp = manager->shipsCreated - before;
    EXPECT_GE(toppedUp, 10);  // 1 to 3 ships every half second, the arena never waited for
    EXPECT_LE(toppedUp, 30);
    EXPECT_EQ(h->naves[0], 10);
    for (int k = 0; k < 3; ++k) NaveManager::N1.raise();
    seconds(1);
    EXPECT_TRUE(cap.contains("naves restantes 7"));
    for (int k = 0; k < 7; ++k) NaveManager::N1.raise();
    seconds(1);
    const int after = manager->shipsCreated;
    seconds(3);
    EXPECT_EQ(manager->shipsCreated, after);     // nothing more once the quota is met
    EXPECT_EQ(linesStarting(cap, "Tardo "), 0);  // the arena is not clear yet
    keepActive(0);
    seconds(1.5f);
    EXPECT_EQ(linesStarting(cap, "Tardo "), 1);
    frames(1);  // the win ends the level, and the level's end disposes of its director
    EXPECT_EQ(gcObject->getComponent<SpawnAleatorio>(), nullptr);
}

TEST_F(Directors, ALostHordesLevelLeavesNothingBehind) {
    LogCapture cap;
    SpawnAleatorio* h = startHordes(5, {1, 100, 0, 0, 0, 0, 40, 0, 1, 0, 0, 0, 0});
    for (int s = 0; s < 100 && linesStarting(cap, "1 se acerca Oleada ") == 0; ++s) {
        seconds(0.5f);
        killAll();
    }
    seconds(1);  // in the middle of the wave
    ASSERT_GT(active(), 0);
    gc->GameOver = true;
    GameController::Parar.raise();
    // Told to stop twice in the one frame (the death and the level's end both do), then disposed of.
    h->Perder();
    h->Perder();
    gc->endDirector();
    frames(1);
    EXPECT_EQ(gcObject->getComponent<SpawnAleatorio>(), nullptr);
    EXPECT_EQ(gc->runningSequenceCount(), 0u);
    EXPECT_EQ(NaveManager::N1.subscriberCount(), 0u);
    EXPECT_EQ(GameController::Parar.subscriberCount(), 0u);

    // The next level: whatever the old director counted, it does nothing any more.
    const int sent = manager->shipsCreated;
    keepActive(0);
    gc->GameOver = false;
    Globals::Nivel = 6;
    gc->SetSpawner(2);
    seconds(20);
    EXPECT_EQ(gc->runningSequenceCount(), 1u);
    EXPECT_EQ(linesStarting(cap, "Tardo "), 0);
    EXPECT_EQ(linesStarting(cap, "naves restantes "), 0);
    EXPECT_GT(manager->shipsCreated, sent);  // the new level's own ships
}

// ---------------------------------------------------------------------------------------------------------
// Single-type director

TEST_F(Directors, OneTypeLevels) {
    struct Case {
        int level, tipo, formation, cap, perStep;
        bool waitsFirst;
    };
    const Case cases[] = {{15, 1, 6, 14, 18, false}, {30, 3, 3, 11, 5, true}, {70, 4, 9, 15, 11, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        keepActive(0);
        Globals::Nivel = c.level;
        LogCapture cap;
        // The level start's own draw; variant 1; the level's steps; at level 30 the edge draw 1, the Left
        // wall.
        gameRandom().script({1, 1, 3, 1});
        gc->SetSpawner(2);
        auto* d = dynamic_cast<unitarySpawn*>(gc->spawn.get());
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->jefe);
        EXPECT_EQ(d->maxNaves, c.cap);
        EXPECT_EQ(cap.contains("la cantidad maxima de naves es 11"), c.level == 30);
        // Where each ship of the first step enters play.
        std::vector<glm::vec3> entries;
        std::set<const GameObject*> seen;
        for (int f = 0; f < 50 * 11; ++f) {
            frames(1);
            if (f == 50 * 7) {
                EXPECT_EQ(groups(cap).empty(), c.waitsFirst);
            }
            if (groups(cap).size() > 1) continue;  // the first step only
            for (const auto& ship : pool(c.tipo)->ObjectList)
                if (ship && ship->activeInHierarchy() && seen.insert(ship.get()).second)
                    entries.push_back(ship->transform().position());
        }
        EXPECT_EQ(d->tipo, c.tipo);
        EXPECT_EQ(d->formation, c.formation);
        ASSERT_FALSE(groups(cap).empty());
        EXPECT_EQ(groups(cap).front(), c.perStep);
        EXPECT_EQ(active(c.tipo), active());
        EXPECT_EQ(entries.size(), static_cast<size_t>(c.perStep));
        if (c.level == 30) {
            for (const glm::vec3& p : entries) EXPECT_NEAR(p.x, -180, 1);  // a column along the Left wall
        }
        gc->endDirector();
    }
}

TEST_F(Directors, TheEdgesOfTheArena) {
    Globals::Nivel = 30;
    unitarySpawn d(gcObject, 1, 1, 0);
    gameRandom().script({1, 2, 3, 4});
    EXPECT_EQ(d.getOrilla(), glm::vec3(-185, 2, 0));
    EXPECT_EQ(d.getOrilla(), glm::vec3(185, 2, 0));
    EXPECT_EQ(d.getOrilla(), glm::vec3(0, 2, 85));
    EXPECT_EQ(d.getOrilla(), glm::vec3(0, 2, 85));
}

TEST_F(Directors, FormationsEachTypeCanFly) {
    Globals::Nivel = 40;
    unitarySpawn d(gcObject, 1, 1, 0);
    d.tipo = 5;
    d.formation = 3;
    EXPECT_EQ(d.formacion(5, 3), 2);  // no wall lines for type 5: rings
    EXPECT_EQ(d.formacion(5, 7), 7);
    d.tipo = 3;
    d.formation = 1;
    gameRandom().script({11, 12, 13, 10});
    EXPECT_EQ(d.formacion(3, 1), 8);
    EXPECT_EQ(d.formacion(3, 2), 9);
    EXPECT_EQ(d.formacion(3, 5), 10);
    EXPECT_EQ(d.formacion(3, 6), 3);
    EXPECT_EQ(d.formacion(3, 9), 9);
    EXPECT_EQ(d.formacion(4, 4), 4);
}

TEST_F(Directors, CyclesChangeTypeEveryTime) {
    Globals::Nivel = 12;
    gc->SetSpawner(2);
    auto* d = dynamic_cast<unitarySpawn*>(gc->spawn.get());
    ASSERT_NE(d, nullptr);
    std::vector<int> cycles;
    bool sawStep = true;
    bool sweeper = false;
    for (int f = 0; f < 50 * 240; ++f) {
        frames(1);
        if (d->tiempo != 2)
            sawStep = true;
        else if (sawStep) {
            sawStep = false;
            cycles.push_back(d->tipo);
        }
        sweeper = sweeper || active(3) > 0;
        if (f % 25 == 0) keepActive(0);
    }
    ASSERT_GE(cycles.size(), 6u);
    for (size_t k = 1; k < cycles.size(); ++k) EXPECT_NE(cycles[k], cycles[k - 1]) << k;
    EXPECT_FALSE(sweeper);
}

// A win while the last step's ships are still in play ends the director without a word; a win that
// clears the arena within a second of the last step is only found at the next cycle start, and logged.
TEST_F(Directors, AWinDuringTheCycleEndWait) {
    for (bool rightAfterLastStep : {false, true}) {
        SCOPED_TRACE(rightAfterLastStep);
        keepActive(0);
        gc->win = false;
        Globals::Destruir = false;
        Globals::Nivel = 3;
        // The level start's own draw; type 1, variant 1, formation 5 (three anchors), three steps.
        gameRandom().script({1, 1, 1, 5, 3});
        LogCapture steps;
        gc->SetSpawner(2);
        // Room for every step under the cap of 7, until the third step's group is sent.
        for (int f = 0; f < 50 * 40 && groups(steps).size() < 3; ++f) {
            frames(1);
            if (f % 25 == 0) keepActive(5);
        }
        ASSERT_EQ(groups(steps).size(), 3u);
        if (!rightAfterLastStep) {
            seconds(3);
            ASSERT_GT(active(1), 0);
        }
        LogCapture cap;
        gc->win = true;
        Globals::Destruir = true;  // the win clears the arena
        seconds(2);
        EXPECT_EQ(active(), 0);
        EXPECT_EQ(gc->runningSequenceCount(), 0u);
        EXPECT_EQ(cap.contains("dejo de spawn naves"), rightAfterLastStep);
        EXPECT_FALSE(cap.contains("freno"));
        gc->endDirector();
    }
    Globals::Destruir = false;
}

TEST_F(Directors, ANewLevelReplacesTheOldDirector) {
    Globals::Nivel = 3;
    gc->SetSpawner(2);
    seconds(5);
    ASSERT_EQ(gc->runningSequenceCount(), 1u);
    // Lost: the old director's sequence ends now, not at its next check.
    gc->GameOver = true;
    gc->endDirector();
    EXPECT_EQ(gc->runningSequenceCount(), 0u);
    EXPECT_EQ(gc->spawn.get(), nullptr);

    gc->GameOver = false;
    gc->SetSpawner(0);
    gc->SetSpawner(1);  // a level start over a running one leaves one director
    EXPECT_EQ(gc->runningSequenceCount(), 1u);
    keepActive(0);
    LogCapture cap;
    seconds(10);
    EXPECT_EQ(gc->runningSequenceCount(), 1u);
    EXPECT_TRUE(dynamic_cast<SpawnNormal*>(gc->spawn.get()));
}

}  // namespace
