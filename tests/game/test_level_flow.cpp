// A level from its start to its end on the real scene: deaths and lives, wins and losses, and the
// level-kind controllers that decide them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "effects/VideoBloom.h"
#include "enemies/CreatorManager.h"
#include "enemies/Spawn.h"
#include "enemies/poolCreator.h"
#include "game/Controls.h"
#include "game/SceneLinks.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "player/MovToOrigin.h"
#include "player/PlayerController.h"
#include "scene/Arena.h"
#include "support/GameSceneFixture.h"
#include "support/OwnTextRoot.h"
#include "support/TempDir.h"
#include "support/ThreadClock.h"

namespace gs::test {

namespace {

class LevelFlow : public GameSceneTest {
  protected:
    // The scene, a ship, and `lives` lives saved.
    void load(int lives = 5) {
        store.setInt("Vidas", lives);
        loadGame();
        ASSERT_TRUE(gc()->Player);
        Globals::Vidas = lives;
    }
    // A level table of one row for every level, so the level kind is the test's choice.
    void useRow(const std::string& row) {
        if (!std::filesystem::exists(table.path / "TimeAndPoints.txt"))
            std::filesystem::copy_file(textResourceRoot() / "TimeAndPoints.txt",
                                       table.path / "TimeAndPoints.txt");
        std::ofstream f(table.path / "ManagerNavesV3.txt");
        for (int i = 0; i < 100; ++i) f << row << "\n";
        f.close();
        useOwnTextRoot(table.path);
    }
    void kill() { gc()->Player->setActive(false); }
    GameObject* ship() { return gc()->Player.get(); }

    TempDir table;
};

}  // namespace

TEST_F(LevelFlow, StartUpKeepsTheExperienceAndTheLevelStartPreparesPlay) {
    store.setInt("Experiencia", 37);
    load();
    EXPECT_EQ(Globals::ExperienciaRango, 37);
    EXPECT_EQ(Globals::Nivel, 1);
    // One glow on the camera, and it is the one the flow sets.
    GameObject* camera = world->find(links::kCameraName);
    int effects = 0;
    for (const auto& c : camera->components()) effects += dynamic_cast<ImageEffect*>(c.get()) != nullptr;
    EXPECT_EQ(effects, 1);
    auto* bloom = camera->getComponent<VideoBloom>();
    ASSERT_TRUE(bloom);
    EXPECT_EQ(gc()->camara.get(), bloom);
    EXPECT_FLOAT_EQ(bloom->intensity, 0.46f);
    EXPECT_EQ(Application::vSyncCount(), 0);  // a window no longer waits for the display's refresh
    startLevel(4);
    EXPECT_TRUE(gc()->beginToplay);
    EXPECT_FALSE(Globals::OnMenu);
    EXPECT_FLOAT_EQ(bloom->intensity, 1.5f);
    EXPECT_TRUE(ship()->activeSelf());
    const glm::vec3 at = ship()->transform().position();  // placed at (0, 2, 0); it flies at y = 0
    EXPECT_EQ(glm::vec2(at.x, at.z), glm::vec2(0, 0));
    ASSERT_TRUE(gc()->manager);
    EXPECT_EQ(gc()->ManagerNaves->tag(), "ManagerNaves");
    EXPECT_EQ(world->findWithTag("ManagerNaves"), gc()->ManagerNaves.get());
}

TEST_F(LevelFlow, EachLoadoutVisitLeavesOneEnemyManagerAndNoShipOfTheOldOne) {
    load();
    gc()->CrearTodos();
    frames(2);
    CreatorManager* first = gc()->ManagerNaves->getComponent<CreatorManager>();
    first->PruebaRojo();
    seconds(2);
    ASSERT_GT(first->CantidadDeNaves()[0], 0);
    const Ref<GameObject> oldShip = first->navesInvasoras[0]->getComponent<poolCreator>()->ObjectList[0];
    gc()->CrearTodos();
    frames(2);
    EXPECT_EQ(world->findAllWithTag("ManagerNaves").size(), 1u);
    EXPECT_FALSE(oldShip);
    EXPECT_EQ(world->findWithTag("ManagerNaves"), gc()->ManagerNaves.get());
    // The walls stay at the arena's edges however often the loadout opens.
    EXPECT_FLOAT_EQ(gc()->ManagerNaves->getComponent<CreatorManager>()->wallPosition[1].x, 180);
}

TEST_F(LevelFlow, TheWallsMoveInToTheirInnerPointsAtTheFirstLevelStartAndStayThere) {
    load();
    const struct {
        const char* name;
        glm::vec3 inner, outward;
    } walls[4] = {{"Left", {-180, 2, 0}, {-1, 0, 0}},
                  {"Right", {180, 2, 0}, {1, 0, 0}},
                  {"Up", {0, 2, 80}, {0, 0, 1}},
                  {"Down", {0, 2, -80}, {0, 0, -1}}};
    const CreatorManager* last = nullptr;
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        startQuietLevel(level);
        const CreatorManager* m = gc()->ManagerNaves->getComponent<CreatorManager>();
        EXPECT_NE(m, last);  // each level start measures with a new manager
        last = m;
        for (size_t j = 0; j < 4; ++j) {
            SCOPED_TRACE(walls[j].name);
            EXPECT_EQ(world->find(walls[j].name)->transform().position(), walls[j].inner);
            EXPECT_EQ(m->wallPosition[j], walls[j].inner);
            // What stops shots and aims a boss's charge begins at the wall's line, not inside it: ships
            // fly up to the inner points.
            RaycastHit hit;
            ASSERT_TRUE(world->system<PhysicsWorld>().raycast({0, 2, 0}, walls[j].outward, 1000, hit,
                                                              scene::wallMask()));
            EXPECT_EQ(hit.collider->gameObject()->name(), walls[j].name);
            EXPECT_NEAR(hit.distance, glm::length(walls[j].inner - glm::vec3(0, 2, 0)), 1e-3f);
        }
    }
}

TEST_F(LevelFlow, SetControlDescribesTheLevelAndStartsItsControllerAndDirector) {
    useRow("1,20,20,20,20,20,30,0,0,2,1,0,0");
    load();
    GameObject* info = world->createObject("Info");
    gc()->informacion = info->addComponent<Text>();
    LogCapture log;
    startLevel(12);
    EXPECT_EQ(gc()->informacion->text, "\nModo velocidad Activado\nModo Sin Bombas\nmodo  Sin remolino");
    auto* mode = dynamic_cast<TimeMode*>(gc()->control.get());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->puntosNecesarios, Globals::PuntosPorStage[11]);
    EXPECT_TRUE(gc()->IsTimeMode);
    EXPECT_FLOAT_EQ(gc()->speedFactor, 0.5f);
    EXPECT_EQ(gc()->speedNormal, 15);
    EXPECT_EQ(gc()->speedSlow, 7);
    EXPECT_NE(dynamic_cast<unitarySpawn*>(gc()->spawn.get()), nullptr);
    EXPECT_TRUE(log.contains("\nSpawn:se Activo Spawn Unitario"));
    seconds(2);
    EXPECT_EQ(gc()->RestTime(), Globals::TiempoPorStage[11] - 1);
}

TEST_F(LevelFlow, SpawnerKindsMakeTheirDirectorsWhichSendShips) {
    load();
    const struct {
        int kind;
        const char* line;
    } cases[] = {{0, "\nSpawn: se Activo Normal"},
                 {1, "\nSpawn:se Activo Normal con gigantes"},
                 {3, "\nSpawn:se Activo Normal con jefe"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        startQuietLevel(3);
        const int before = gc()->manager->shipsCreated;
        LogCapture log;
        gc()->SetSpawner(c.kind);
        auto* d = dynamic_cast<SpawnNormal*>(gc()->spawn.get());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->jefe, c.kind == 3);
        EXPECT_EQ(d->hayGigantes, c.kind == 1);
        EXPECT_TRUE(log.contains(c.line));
        seconds(4);
        EXPECT_GT(gc()->manager->shipsCreated, before) << "its sequence runs and sends ships";
    }
    gc()->SetSpawner(7);
    EXPECT_NE(dynamic_cast<SpawnNormal*>(gc()->spawn.get()), nullptr);  // no new director
}

// Level 15 as the level table has it: the single-type director's fixed level, chasers in four corners.
TEST_F(LevelFlow, LevelFifteenSendsChasersIntoTheFourCorners) {
    load();
    startLevel(15);
    auto* d = dynamic_cast<unitarySpawn*>(gc()->spawn.get());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->jefe);
    CreatorManager* manager = gc()->manager.get();
    std::set<const GameObject*> seen;
    std::set<std::pair<bool, bool>> corners;
    for (int f = 0; f < 50 * 4; ++f) {
        frames(1);
        for (int type = 1; type <= 5; ++type)
            for (const auto& r : manager->navesInvasoras[type - 1]->getComponent<poolCreator>()->ObjectList) {
                if (!r || !r->activeInHierarchy() || !seen.insert(r.get()).second) continue;
                EXPECT_EQ(type, 1);
                const glm::vec3 at = r->transform().position();
                EXPECT_GE(std::fabs(at.x), 145) << at.x;
                EXPECT_GE(std::fabs(at.z), 45) << at.z;
                corners.insert({at.x > 0, at.z > 0});
            }
    }
    EXPECT_GE(seen.size(), 18u);
    EXPECT_EQ(corners.size(), 4u);
}

TEST_F(LevelFlow, TheTimeAliveRatesEachDeath) {
    useRow("1,20,20,20,20,20,30,0,1,0,0,0,0");
    load(9);
    startQuietLevel(3);
    // From here each life is timed from the death before it. The first starts 4.02 s into the run, where
    // seconds kept in single precision make a life of exactly 60 s read 59.999996.
    while (world->time().frameTime < 4'020'000) frames(1);
    ASSERT_EQ(world->time().frameTime, 4'020'000);
    kill();
    const struct {
        float alive;
        int* counter;
    } cases[] = {{60, &Globals::regular},
                 {59.98f, &Globals::mal},
                 {120, &Globals::bien},
                 {119.98f, &Globals::regular},
                 {300, &Globals::bien}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alive);
        const int before = *c.counter;
        const int mal = Globals::mal;
        seconds(c.alive);
        ASSERT_TRUE(ship()->activeSelf());
        kill();
        // Each death rates by time alive; the kills rating adds to mal too (no kills here).
        EXPECT_EQ(*c.counter - before, c.counter == &Globals::mal ? 2 : 1);
        if (c.counter != &Globals::mal) {
            EXPECT_EQ(Globals::mal - mal, 1);
        }
    }
}

TEST_F(LevelFlow, ADeathSpendsALifeAndTheShipComesBack) {
    useRow("1,20,20,20,20,20,30,0,1,0,0,0,0");
    load(2);
    startQuietLevel(3);
    kill();
    EXPECT_EQ(Globals::Vidas, 1);
    EXPECT_TRUE(Globals::Destruir);
    seconds(2.9f);
    EXPECT_FALSE(ship()->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(ship()->activeSelf());
    seconds(2.8f);
    EXPECT_TRUE(Globals::Destruir);
    seconds(0.2f);
    EXPECT_FALSE(Globals::Destruir);
    EXPECT_FALSE(gc()->GameOver);
}

TEST_F(LevelFlow, TheLastLifeEndsTheLevelLostOnce) {
    for (const bool hordes : {true, false}) {
        SCOPED_TRACE(hordes ? "hordes" : "timed");
        useRow(hordes ? "1,20,20,20,20,20,30,0,1,0,0,0,0" : "1,20,20,20,20,20,30,0,0,0,0,0,0");
        load(1);
        int stops = 0;
        Subscription s = GameController::Parar.subscribe([&] { ++stops; });
        startQuietLevel(3);
        kill();
        EXPECT_TRUE(gc()->GameOver);
        EXPECT_TRUE(Globals::OnMenu);
        EXPECT_EQ(Globals::Vidas, 0);
        EXPECT_EQ(screens()->losses, 1);
        EXPECT_EQ(stops > 0, hordes);  // the death and the level's end both tell a hordes director to stop
        // Nothing more can end it again: not the controller's own loss, nor a win, nor a second death.
        gc()->Finalizar();
        gc()->Win();
        gc()->morir(false);
        seconds(200);
        EXPECT_EQ(screens()->losses, 1);
        EXPECT_EQ(screens()->wins, 0);
        EXPECT_EQ(Globals::Vidas, 0);
        EXPECT_FALSE(ship()->activeSelf());
        world = std::make_unique<World>();
    }
}

TEST_F(LevelFlow, WinsAwardExperienceAndRateTheLevel) {
    useRow("1,20,20,20,20,20,30,0,1,0,0,0,0");
    load();
    startQuietLevel(7);
    const int exp = Globals::ExperienciaRango;
    const int bien = Globals::bien;
    gc()->Win();
    EXPECT_EQ(Globals::ExperienciaRango - exp, 32);
    EXPECT_EQ(Globals::bien - bien, 1);
    EXPECT_FALSE(gc()->beginToplay);
    EXPECT_TRUE(Globals::Win);
    gc()->Win();
    EXPECT_EQ(Globals::ExperienciaRango - exp, 32);

    startQuietLevel(15);
    gc()->Win();
    EXPECT_EQ(Globals::bien, 0);
    EXPECT_EQ(Globals::regular, 1);
    EXPECT_EQ(Globals::mal, 0);
    EXPECT_EQ(gc()->lastItemText, 39);
}

TEST_F(LevelFlow, ALossAwardsHalfTheKillsAndAQuitShowsNoLostScreen) {
    useRow("1,20,20,20,20,20,30,0,1,0,0,0,0");
    load();
    startQuietLevel(3);
    gc()->muertes = 5;
    const int exp = Globals::ExperienciaRango;
    gc()->WasQuit = true;
    gc()->Finalizar();
    EXPECT_EQ(Globals::ExperienciaRango - exp, 2);
    EXPECT_EQ(Globals::Vidas, 4);  // the forced death spends a life
    gc()->GameOverMenu();
    EXPECT_EQ(screens()->losses, 0);
}

TEST_F(LevelFlow, AnOldDeathsDelayNeverClearsTheArenaOfALaterEnd) {
    useRow("1,20,20,20,20,20,30,0,1,0,0,0,0");
    load();
    startQuietLevel(3);
    kill();
    seconds(4);
    gc()->Win();  // clears the arena flag one second later, not the death's six
    seconds(0.9f);
    EXPECT_TRUE(Globals::Destruir);
    seconds(0.2f);
    EXPECT_FALSE(Globals::Destruir);
    startQuietLevel(4);
    kill();
    seconds(3.5f);  // the win's delay is long gone; the new death's runs to six seconds
    EXPECT_TRUE(Globals::Destruir);
}

TEST_F(LevelFlow, AWinWhileTheShipIsDownFliesItOutAndNeverGivesItBack) {
    useRow("1,20,20,20,20,20,30,0,1,0,0,0,0");
    load();
    startQuietLevel(3);
    ship()->transform().setPosition({40, 2, 20});
    kill();
    const int lives = Globals::Vidas;
    gc()->Win();
    // Shown again where it fell, flying out with its controls off.
    auto* controls = ship()->getComponent<PlayerController>();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(ship()->activeSelf());
    EXPECT_TRUE(ship()->getComponent<MovToOrigin>()->enabled());
    EXPECT_FALSE(controls->enabled());
    // The death's revival, due 3 s later, never hands the stick back; the won screen opens once.
    for (int f = 0; f < 50 * 30 && screens()->wins == 0; ++f) {
        frames(1);
        ASSERT_FALSE(controls->enabled()) << "frame " << f;
    }
    EXPECT_EQ(screens()->wins, 1);
    seconds(10);
    EXPECT_EQ(screens()->wins, 1);
    EXPECT_EQ(screens()->losses, 0);
    EXPECT_EQ(Globals::Vidas, lives);
    EXPECT_FALSE(gc()->GameOver);
}

TEST_F(LevelFlow, TimedLevelsNeedTheirPointsWhenTheClockRunsOut) {
    useRow("1,20,20,20,20,20,30,0,0,0,0,0,0");
    for (const int shortBy : {0, 1}) {
        SCOPED_TRACE(shortBy);
        load();
        Globals::TiempoPorStage[2] = 12;  // a short clock: the rule is the same at any length
        startQuietLevel(3);
        const int need = Globals::PuntosPorStage[2];
        Globals::Puntos = need - shortBy;
        seconds(Globals::TiempoPorStage[2] + 1.0f);
        EXPECT_EQ(gc()->win, shortBy == 0);
        EXPECT_EQ(gc()->GameOver, shortBy == 1);
        EXPECT_EQ(screens()->losses, shortBy);
        world = std::make_unique<World>();
        Globals::restoreInitialState();
    }
}

TEST_F(LevelFlow, ALevelStartedOverARunningOneLeavesOneController) {
    useRow("1,20,20,20,20,20,30,0,0,0,0,0,0");
    load();
    Globals::TiempoPorStage[2] = Globals::TiempoPorStage[3] = 12;
    startQuietLevel(3);
    seconds(5);
    startQuietLevel(4);  // no end between: the first level's countdown must not run on
    seconds(20);
    EXPECT_EQ(screens()->losses, 1);  // the second level's clock ran out, once
    EXPECT_TRUE(gc()->GameOver);
}

TEST_F(LevelFlow, ANormalLevelEndsAtTheFirstDeath) {
    useRow("1,20,20,20,20,20,30,0,3,0,0,0,0");
    for (const bool enough : {true, false}) {
        SCOPED_TRACE(enough);
        load(4);
        startQuietLevel(3);
        EXPECT_EQ(gc()->vidas, 1);
        Globals::Puntos = enough ? Globals::PuntosPorStage[2] : 0;
        kill();
        seconds(1);
        EXPECT_EQ(gc()->win, enough);
        EXPECT_EQ(gc()->GameOver, !enough);
        EXPECT_EQ(screens()->losses, enough ? 0 : 1);
        EXPECT_EQ(Globals::Vidas, 3);
        // Won while the ship was down: it still flies out and the won screen opens, once.
        seconds(20);
        EXPECT_EQ(screens()->wins, enough ? 1 : 0);
        world = std::make_unique<World>();
        Globals::restoreInitialState();
    }
}

TEST_F(LevelFlow, ANormalLevelLeftByItsControllerGoesOnPastTheFirstDeath) {
    useRow("1,20,20,20,20,20,30,0,3,0,0,0,0");
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        load(4);
        startQuietLevel(3);
        auto* normal = dynamic_cast<ControlNormal*>(gc()->control.get());
        ASSERT_NE(normal, nullptr);
        // One made for another level must leave this level's watch alone.
        ControlNormal other(world->findWithTag(links::kGameControllerTag), false, false, 0, 0, 0, 0);
        (own ? *normal : other).Salir();
        kill();
        seconds(5);
        EXPECT_EQ(gc()->GameOver, !own);
        EXPECT_FALSE(gc()->win);
        EXPECT_EQ(screens()->losses, own ? 0 : 1);
        // Left, the level plays on: the ship comes back after its death, as on any level with lives.
        EXPECT_EQ(ship()->activeSelf(), own);
        world = std::make_unique<World>();
        Globals::restoreInitialState();
    }
}

TEST_F(LevelFlow, BossLevelsAreWonOnceByEachRoute) {
    useRow("1,20,20,20,20,20,30,1,2,0,0,0,0");  // a boss row, whatever the level
    enum Route { DeathSequence, BossGone, Notice };
    for (const Route route : {DeathSequence, BossGone, Notice}) {
        SCOPED_TRACE(route);
        load();
        gc()->Jefes[0] = makeTemplate("Boss 1", [](GameObject&) {});
        startQuietLevel(13);
        ASSERT_NE(dynamic_cast<BossMode*>(gc()->control.get()), nullptr);
        GameObject* boss = gc()->jef.get();  // the copy the level start placed
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->name(), "Boss 1(Clone)");
        seconds(1.5f);
        ASSERT_TRUE(boss->activeSelf());
        EXPECT_FALSE(gc()->win);
        LogCapture log;
        switch (route) {
            case DeathSequence:
                gc()->Win();
                break;
            case BossGone:
                boss->setActive(false);
                break;
            case Notice:
                notifications().post(nullptr, "MuerteBoss");
                break;
        }
        seconds(1);
        EXPECT_TRUE(gc()->win);
        if (route == Notice) {
            EXPECT_TRUE(log.contains("Gano"));
        }
        // The other routes arriving later change nothing.
        const int exp = Globals::ExperienciaRango;
        boss->setActive(false);
        notifications().post(nullptr, "MuerteBoss");
        gc()->Win();
        seconds(20);
        EXPECT_EQ(Globals::ExperienciaRango, exp);
        EXPECT_EQ(screens()->wins, 1);
        world = std::make_unique<World>();
        Globals::restoreInitialState();
    }
}

TEST_F(LevelFlow, ABossLevelsDeathNoticeEndsWithItsLevel) {
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        useRow("1,20,20,20,20,20,30,1,2,0,0,0,0");
        load();
        gc()->Jefes[0] = makeTemplate("Boss 1", [](GameObject&) {});
        startQuietLevel(13);
        seconds(1.5f);
        if (won)
            gc()->Win();
        else
            gc()->Finalizar();
        seconds(10);

        // A hordes level next, its director gone: only a stray notice could end it.
        useRow("1,20,20,20,20,20,30,0,1,0,0,0,0");
        startQuietLevel(14);
        const int wins = screens()->wins;
        notifications().post(nullptr, "MuerteBoss");
        seconds(20);
        EXPECT_FALSE(gc()->win);
        EXPECT_EQ(screens()->wins, wins);
        world = std::make_unique<World>();
        Globals::restoreInitialState();
    }
}

TEST_F(LevelFlow, AScreenManagerOrDisplayMissingIsSaidOnce) {
    useRow("1,20,20,20,20,20,30,0,0,0,0,0,0");
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        load();
        Globals::TiempoPorStage[2] = 12;
        world->destroy(
            world->find(links::kScreenManagerName));  // a scene that lacks it: no display opens either
        frames(1);
        LogCapture log;
        startQuietLevel(3);
        Globals::Puntos = won ? Globals::PuntosPorStage[2] : 0;
        seconds(40);  // the clock runs out, and a won ship has flown out
        EXPECT_EQ(gc()->win, won);
        EXPECT_EQ(gc()->GameOver, !won);
        EXPECT_EQ(log.count("no in-play display: the countdown runs unseen"), 1);
        EXPECT_EQ(log.count("no screen manager: the won screen cannot open"), won ? 1 : 0);
        EXPECT_EQ(log.count("no screen manager: the lost screen cannot open"), won ? 0 : 1);
        world = std::make_unique<World>();
        Globals::restoreInitialState();
    }
}

namespace {
double millisSince(double t0) {
    return threadMillisSince(t0);
}
}  // namespace

TEST_F(LevelFlow, SavedCountersAtTheTopOfIntStayThereThroughTheEventsThatRaiseThem) {
    // Each counter at the int maximum, and the event of play that adds to it.
    const struct {
        const char* key;
        int* field;
        const char* event;
    } counters[] = {
        {"Muertos", &Globals::EnemyDestroy, "a ship shot down"},
        {"Gemas", &Globals::Gemas, "a gem collected"},
        {"mal", &Globals::mal, "a short life, a loss"},
        {"regular", &Globals::regular, "a win after a death"},
        {"bien", &Globals::bien, "a win without a death"},
        {"Range", &Globals::Rango, "the experience bar, a rank up"},
    };
    for (const auto& c : counters) store.setInt(c.key, INT_MAX);
    store.setInt("Experiencia", INT_MAX);
    auto allAtTop = [&](const char* after) {
        for (const auto& c : counters)
            EXPECT_EQ(*c.field, INT_MAX) << c.key << " (" << c.event << ") after " << after;
    };
    useRow("1,100,0,0,0,0,30,0,1,0,0,0,0");  // hordes of type-1 ships
    load(9);                                 // the start-up shows the experience bar of the saved rank
    allAtTop("the start-up");

    startLevel(3);
    seconds(4);  // the first pair of the pre-wave is in play and can be hit
    std::vector<GameObject*> ships = world->findAllWithTag("Nave");
    ASSERT_FALSE(ships.empty());
    const glm::vec3 wreck = ships.front()->transform().position();
    GameObject* shield = world->createObject("Shield");
    shield->setTag("Shield");
    shield->transform().setPosition(wreck);
    shield->addComponent<SphereCollider>()->isTrigger = true;
    const double points = Globals::Puntos;
    frames(1);
    world->destroy(shield);
    EXPECT_EQ(Globals::Puntos - points, 5) << "the ship was shot down";
    allAtTop("a kill");
    ship()->transform().setPosition({wreck.x, 0, wreck.z});  // the gems it dropped come to the ship
    frames(10);
    EXPECT_GE(Globals::Puntos - points, 5 + 2) << "a gem was collected";
    allAtTop("a gem");

    kill();  // after four seconds alive: a poor life, and fewer than 15 kills since the last death
    allAtTop("a death");
    seconds(3.5f);
    gc()->Win();  // with a death in the level: a middling rating
    for (int s = 0; s < 30 && screens()->wins == 0; ++s) seconds(1);
    ASSERT_EQ(screens()->wins, 1);
    seconds(10);  // the won screen settles the experience (a rank up at the top rank) and saves
    allAtTop("a win");
    for (const auto& c : counters)
        EXPECT_EQ(store.getInt(c.key), INT_MAX) << c.key << " saved by the won screen";

    startQuietLevel(3);
    gc()->Win();  // no death: a good rating
    allAtTop("a clean win");
    startQuietLevel(3);
    gc()->Finalizar();  // lost: a poor rating, and the forced death's
    allAtTop("a loss");
    Globals::guardar();
    for (const auto& c : counters)
        EXPECT_EQ(store.getInt(c.key), INT_MAX) << c.key << " saved after the loss";
    EXPECT_GE(store.getInt("Experiencia"), 0);
}

TEST_F(LevelFlow, HordesRowsOfWavesThatSendNoShipEndEveryFrameInTime) {
    useRow("1,20,20,20,20,20,30,0,1,0,0,0,0");
    load();
    LogCapture quiet;  // two log lines a wave
    // Rows the level table's checks would turn away, given to the level start as it reads a row: waves
    // of a level with no ships, each waiting for an arena that is already clear.
    auto startEmptyWaves = [&](int waves) {
        startQuietLevel(3);
        Globals::Destruir = true;  // the arena clears of what the level's first frames sent, as at a death
        frames(2);
        Globals::Destruir = false;
        gc()->stage = {waves, 100, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
        const auto t0 = threadMillis();
        gc()->SetControl(1, 0, 0, 0);  // the director's sequence runs at once up to its first wait
        return millisSince(t0);
    };
    startEmptyWaves(10'000);
    for (int f = 0; f < 200 && !gc()->win; ++f) frames(1);
    EXPECT_TRUE(gc()->win) << "ten thousand empty waves are played out and the level is won";

    const double startMillis = startEmptyWaves(INT_MAX);
    auto* hordes = world->findWithTag(links::kGameControllerTag)->getComponent<SpawnAleatorio>();
    ASSERT_NE(hordes, nullptr);
    constexpr double kFrameMillis = 1000.0 / 60;
    std::vector<double> frameMillis;
    for (int f = 0; f < 7; ++f) {
        const int wave = hordes->oleadaAnterior;
        const auto t0 = threadMillis();
        frames(1);
        frameMillis.push_back(millisSince(t0));
        EXPECT_GT(hordes->oleadaAnterior, wave) << "the waves go on, frame after frame";
    }
    std::sort(frameMillis.begin(), frameMillis.end());
    std::printf(
        "2^31 - 1 empty waves: level start %.1f ms, frames %.1f to %.1f ms (median %.1f), %d waves by then\n",
        startMillis, frameMillis.front(), frameMillis.back(), frameMillis[3], hordes->oleadaAnterior);
    EXPECT_LT(startMillis, kFrameMillis * 4);
    EXPECT_LT(frameMillis[3], kFrameMillis) << "median of seven frames";
    EXPECT_LT(frameMillis.back(), kFrameMillis * 4);
    EXPECT_FALSE(gc()->win);
    gc()->Finalizar();
    frames(1);
    EXPECT_EQ(world->findWithTag(links::kGameControllerTag)->getComponent<SpawnAleatorio>(), nullptr);
}

TEST_F(LevelFlow, AHugeTotalOfShipsIsRefusedAndCannotOverflowPastTheChecks) {
    useRow("1,20,20,20,20,20,2147483647,0,1,0,0,0,0");
    load();
    ASSERT_TRUE(gc()->levelProblem(3).has_value()) << "the table's checks turn the row away";
    // Given to the level start past those checks, as the hordes director reads it, the shares stay whole.
    useRow("1,20,20,20,20,20,30,0,1,0,0,0,0");
    load();
    startQuietLevel(3);
    constexpr int kFifth = 429'496'729;  // 2147483647 x 20 / 100, taken whole
    EXPECT_EQ(gs::saturatingMulDiv(INT_MAX, 20, 100), kFifth);
    gc()->stage = {1, 20, 20, 20, 20, 20, INT_MAX, 0, 1, 0, 0, 0, 0};
    gc()->totalNaves = INT_MAX;
    gc()->naves = {kFifth, kFifth, kFifth, kFifth, kFifth};
    gc()->SetControl(1, 0, 0, 0);
    auto* hordes = world->findWithTag(links::kGameControllerTag)->getComponent<SpawnAleatorio>();
    ASSERT_NE(hordes, nullptr);
    EXPECT_EQ(hordes->naves, gc()->naves);
    EXPECT_EQ(hordes->previoOleada(1), 1'610'612'735);  // three quarters of the total
    EXPECT_EQ(hordes->CantidadOleada(1), INT_MAX);      // the whole total
    seconds(2);
    EXPECT_GT(gc()->manager->shipsCreated, 0);  // and the level plays
}

}  // namespace gs::test
