// Items used in a running level of the real scene, through the in-play display's item buttons: when they
// act, what each one does and counts, the multi-shot's overlaps, the kill streak's praise lines and how they
// show, the bonus-target grid's calls, and the freeze and wave periods.

#include <cmath>
#include <functional>
#include <map>

#include "game/PrefsArray.h"
#include "missions/GameControllerMissions.h"
#include "missions/MissionManager.h"
#include "missions/PlayerMissions.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "services/LenguajeController.h"
#include "support/ItemSlotsFixture.h"
#include "ui/GameWonMenu.h"
#include "ui/JuegoMenu.h"

namespace gs::test {
namespace {

class ItemsInPlay : public ItemSlotsTest {};

// Each item with its mission: the first use counts, and the target's last use reports the mission.
struct ItemCase {
    int item;
    int mission;
    int GameController::*counter;                   // null: the mission is reported once, on its condition
    int target;                                     // index into the rank's targets; -1 for a single use
    std::function<bool(PlayerController&)> effect;  // what shows the item acted, where the scene has it
};

TEST_F(ItemsInPlay, EachItemActsAndCountsItsMissionWhileTheLevelRuns) {
    const std::vector<ItemCase> cases = {
        {0, 22, &GameController::contadorBombas, 6, {}},
        {1, 21, &GameController::contadorEscudos, 8,
         [](PlayerController& ship) { return ship.shield->activeSelf(); }},
        {2, 13, nullptr, -1, {}},
        {3, 16, &GameController::contadorNovas, 5, {}},
        {4, 23, &GameController::contadorOndas, 7, [](PlayerController& ship) { return ship.ondaRunning(); }},
        {5, 4, &GameController::contadorSuperBombas, 0, {}},
        {6, 0, nullptr, -1, [](PlayerController& ship) { return ship.disparaDoble(); }},
        {7, 15, &GameController::contadorNovasFrias, 4, {}},
    };
    play({kEmpty, kEmpty, kEmpty});
    GameController& gc = *this->gc();
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.item);
        if (c.mission) makeCurrent(c.mission);
        const int uses = c.target < 0 ? 1 : GameControllerMissions::mision[static_cast<size_t>(c.target)];
        if (c.counter) {
            ASSERT_GE(uses, 2) << "the rank's target needs more than one use";
        }
        const int before = gc.itemsUsed[static_cast<size_t>(c.item)];
        gc.CrearItems(c.item);
        frames(1);
        EXPECT_EQ(gc.itemsUsed[static_cast<size_t>(c.item)], before + 1);
        if (c.effect) {
            EXPECT_TRUE(c.effect(*ship()));
        }
        if (c.counter) {
            EXPECT_EQ(gc.*c.counter, 1);
            EXPECT_FALSE(won(c.mission));
            for (int u = 1; u < uses; ++u) gc.CrearItems(c.item);
            EXPECT_EQ(gc.*c.counter, uses);
        }
        if (c.mission) {
            EXPECT_TRUE(won(c.mission));
        }
        MissionManager::ReinicioMisiones();
    }
    // The helper drone reports its mission once however often it comes.
    makeCurrent(13);
    gc.CrearItems(2);
    MissionManager::ReinicioMisiones();
    makeCurrent(13);
    gc.CrearItems(2);
    EXPECT_FALSE(won(13));
    // The mirror clone's mission wants the side guns firing: the multi-shot still runs.
    makeCurrent(12);
    gc.CrearItems(8);
    EXPECT_TRUE(won(12));
}

TEST_F(ItemsInPlay, NothingActsOrCoolsDownOutsideARunningLevel) {
    enum When { Running, BeforeStart, AfterWin, AfterLoss, Paused, ShipDead };
    for (const When when : {Running, BeforeStart, AfterWin, AfterLoss, Paused, ShipDead}) {
        SCOPED_TRACE(when);
        world.reset();
        world = std::make_unique<World>();
        MissionManager::ReinicioMisiones();
        if (when == BeforeStart) {
            loadGame();
            makeCurrent(21);
            gc()->CrearItems(1);
            EXPECT_EQ(gc()->contadorEscudos, 0);
            EXPECT_EQ(gc()->itemsUsed[1], 0);
            continue;
        }
        play({1, kEmpty, kEmpty});
        makeCurrent(21);
        if (when == AfterWin) gc()->Win();
        if (when == AfterLoss) gc()->Finalizar();
        if (when == Paused) menu->OnPause();
        if (when == ShipDead) gc()->Player->setActive(false);
        frames(1);
        // What the slot's button calls, pressed or not: the pause and the level's end hide the buttons, and
        // the won fly-out takes the display away.
        menu = display && world->find("Juego(Clone)") ? menu : nullptr;
        if (menu) menu->OnClickItemButton(0);
        gc()->CrearItems(1);
        const bool acts = when == Running;
        EXPECT_EQ(gc()->contadorEscudos, acts ? 2 : 0);
        EXPECT_EQ(gc()->itemsUsed[1], acts ? 2 : 0);
        if (menu) {
            EXPECT_EQ(menu->coolingDown(0), acts);
        }
    }
}

TEST_F(ItemsInPlay, TheButtonUsesItsSlotsItemAndCoolsDown) {
    play({kEmpty, 1, 6});
    pressSlot(1);
    EXPECT_EQ(gc()->itemsUsed[1], 1);
    EXPECT_TRUE(menu->coolingDown(1));
    pressSlot(1);
    EXPECT_EQ(gc()->itemsUsed[1], 1) << "a cooling slot does nothing";
    pressSlot(2);
    EXPECT_EQ(gc()->itemsUsed[6], 1);
    EXPECT_TRUE(ship()->disparaDoble());
}

TEST_F(ItemsInPlay, OverlappingMultiShotsEachEndTheirOwnAndTheLevelEndsTheRest) {
    play({6, kEmpty, kEmpty});
    gc()->setDestruir();  // no ship comes to cut the run short
    Globals::Weapon = 4;  // a volley weapon: its fast timing goes and comes back with the side guns
    ship()->SetConsecutivos();
    const int volleys = ship()->consecutivos;
    pressSlot(0);
    seconds(3);
    // Five seconds of pause count for nothing.
    menu->OnPause();
    seconds(5);
    display->getComponent<Canvas>()->layOut();
    press(&display->transform().find("PanelPausa/Resume")->gameObject());
    gc()->CrearItems(6);  // a second one, as a capsule brings it, 3 s into the first
    EXPECT_EQ(gc()->multiShotsRunning(), 2);
    seconds(11.9f);
    EXPECT_TRUE(ship()->disparaDoble());
    seconds(0.3f);  // 15 s of play: the first ends, the second goes on
    EXPECT_EQ(gc()->multiShotsRunning(), 1);
    EXPECT_TRUE(ship()->disparaDoble());
    EXPECT_EQ(ship()->consecutivos, 1) << "the fast timing stays while one runs";
    seconds(3);
    EXPECT_FALSE(ship()->disparaDoble());
    EXPECT_EQ(ship()->consecutivos, volleys);

    // One still running when the level ends is ended there.
    gc()->CrearItems(6);
    seconds(1);
    gc()->Win();
    EXPECT_EQ(gc()->multiShotsRunning(), 0);
    EXPECT_FALSE(ship()->disparaDoble());
    EXPECT_EQ(ship()->consecutivos, volleys);
}

TEST_F(ItemsInPlay, AKillStreakPraisesItsMilestonesAndRestartsAfterAGapAndAtEachLevel) {
    play({kEmpty, kEmpty, kEmpty});
    gc()->setDestruir();         // no ship comes, so the ship's own fire adds no kill of its own
    std::map<int, int> praised;  // kill of the streak -> language line shown
    for (int kill = 1; kill <= 81; ++kill) {
        gc()->lastItemText = -1;
        gc()->setmuerte();
        if (gc()->lastItemText >= 0) praised[kill] = gc()->lastItemText;
        seconds(1);
    }
    EXPECT_EQ(praised, (std::map<int, int>{{16, 38}, {36, 39}, {61, 40}, {81, 41}}));
    seconds(3.1f);  // 4.1 s since the last kill
    gc()->setmuerte();
    EXPECT_EQ(gc()->MuertesConsecutivas, 0);
    gc()->setmuerte();
    EXPECT_EQ(gc()->MuertesConsecutivas, 1);
    startLevel(3);
    gc()->setDestruir();
    gc()->setmuerte();
    EXPECT_EQ(gc()->MuertesConsecutivas, 0) << "a new level starts its own streak";
}

TEST_F(ItemsInPlay, TheGridComesOnceALevelAtFiveHundredPoints) {
    play({kEmpty, kEmpty, kEmpty});
    for (int kill = 0; kill < 4; ++kill) gc()->setPuntos(120);
    EXPECT_EQ(gc()->gridCalls, 0);
    gc()->setPuntos(20);  // 500
    EXPECT_EQ(gc()->gridCalls, 1);
    gc()->setPuntos(600);
    EXPECT_EQ(gc()->gridCalls, 1);
    startLevel(3);
    gc()->setPuntos(499);
    EXPECT_EQ(gc()->gridCalls, 1);
    gc()->setPuntos(1);
    EXPECT_EQ(gc()->gridCalls, 2);
}

// A praise line rides with the ship, lying on the play plane, and goes three quarters of a second after
// the newest one came.
TEST_F(ItemsInPlay, APraiseLineRidesWithTheShipAndGoesAfterThreeQuartersOfASecond) {
    play({kEmpty, kEmpty, kEmpty});
    gc()->setDestruir();
    GameController& gc = *this->gc();
    GameObject& text = *gc.ItemText;
    Transform& ship = gc.Player->transform();
    const auto liesFlat = [&] {
        return std::abs(glm::dot(text.transform().rotation(), euler(90, 0, 0))) > 1 - 1e-5f;
    };
    gc.ShowItemText(38);
    EXPECT_TRUE(text.activeInHierarchy());
    EXPECT_EQ(text.getComponent<TextMesh>()->text, LenguajeController::getStringSpecific(38));
    EXPECT_EQ(text.transform().parent(), &ship);
    EXPECT_LT(glm::distance(text.transform().position(), ship.position() + glm::vec3(0, 0, 20)), 1e-4f);
    EXPECT_TRUE(liesFlat());
    ship.setPosition(ship.position() + glm::vec3(30, 0, -10));
    EXPECT_LT(glm::distance(text.transform().position(), ship.position() + glm::vec3(0, 0, 20)), 1e-4f);

    seconds(0.5f);
    gc.ShowItemText(39);
    EXPECT_TRUE(liesFlat()) << "each line lies the same way, however many came before";
    seconds(0.6f);
    EXPECT_TRUE(text.activeSelf()) << "the newer line keeps its full time";
    seconds(0.2f);
    EXPECT_FALSE(text.activeSelf());
    EXPECT_EQ(text.transform().parent(), &gc.transform());

    // The rating word of a death is shown where the ship went down, not carried off with it.
    gc.Player->setActive(false);
    gc.ShowItemText(40);
    EXPECT_TRUE(text.activeInHierarchy());
    EXPECT_EQ(text.transform().parent(), &gc.transform());
    seconds(0.8f);
    EXPECT_FALSE(text.activeSelf());
}

TEST_F(ItemsInPlay, TheGridComesAtTheGivenPointsOrAfterAQuietSpellOfPlay) {
    play({kEmpty, kEmpty, kEmpty});
    gc()->setDestruir();
    GameController& gc = *this->gc();
    const struct {
        int points, needed;
        bool grid;
    } byPoints[] = {{499, 500, false}, {500, 500, true}, {501, 500, true}, {0, 0, true}};
    for (const auto& c : byPoints) {
        SCOPED_TRACE(c.points);
        gc.puntos = c.points;
        gc.X2Spawn = false;
        const int before = gc.gridCalls;
        gc.x2PerPoints(c.needed);
        EXPECT_EQ(gc.gridCalls - before, c.grid ? 1 : 0);
        EXPECT_EQ(gc.X2Spawn, c.grid);
    }
    // Seconds since the last item or bonus; the side guns firing are a bonus still running.
    const struct {
        float quiet;
        bool paused, sideGuns, grid;
    } spells[] = {
        {15.5f, false, false, true},
        {14.5f, false, false, false},
        {20, true, false, false},
        {20, false, true, false},
    };
    for (const auto& c : spells) {
        SCOPED_TRACE(c.quiet);
        if (c.sideGuns) gc.CrearItems(6);
        gc.tiempoItem = Time::time() - c.quiet;
        Globals::Pause = c.paused;
        const int before = gc.gridCalls;
        gc.ActivarX2();
        Globals::Pause = false;
        EXPECT_EQ(gc.gridCalls - before, c.grid ? 1 : 0);
        if (c.sideGuns) {
            EXPECT_FLOAT_EQ(gc.tiempoItem, Time::time());
        }
    }
    // With no ship to read the side guns of, the log says so and nothing is placed.
    const Ref<GameObject> player = gc.Player;
    gc.Player = nullptr;
    gc.tiempoItem = Time::time() - 20;
    const int before = gc.gridCalls;
    LogCapture log;
    gc.ActivarX2();
    gc.Player = player;
    EXPECT_EQ(gc.gridCalls, before);
    EXPECT_TRUE(log.contains("ActivarX2: no player ship to read the side guns of"));
}

// The freeze period lasts seven waits of 2 s; cleared meanwhile it lets go at its next look and leaves a
// later period alone.
TEST_F(ItemsInPlay, TheFreezePeriodLastsFourteenSecondsUnlessClearedMeanwhile) {
    play({kEmpty, kEmpty, kEmpty});
    gc()->setDestruir();
    GameController& gc = *this->gc();
    const int lives = gc.vidas, saved = Globals::Vidas;
    gc.Congelar();
    gc.SetVida(3);
    EXPECT_FALSE(Globals::Congelar);
    EXPECT_EQ(gc.vidas, lives);
    EXPECT_EQ(Globals::Vidas, saved);

    gc.startSequence(gc.congelar());
    EXPECT_TRUE(Globals::Congelar);
    seconds(13.9f);
    EXPECT_TRUE(Globals::Congelar);
    seconds(0.2f);
    EXPECT_FALSE(Globals::Congelar);

    gc.startSequence(gc.congelar());
    seconds(3);
    Globals::Congelar = false;
    seconds(1.1f);
    Globals::Congelar = true;  // someone else's period, begun after this one looked
    seconds(12);
    EXPECT_TRUE(Globals::Congelar);
}

// The thrown wave leaves the ship at 25 units a second along the ship's forward direction; its period
// runs 5 seconds, cut short at the first look after the ship leaves play.
TEST_F(ItemsInPlay, AThrownWaveLeavesTheShipAndItsPeriodEndsWithTheShip) {
    const struct {
        float shipDownAt;  // 0: the ship stays
        float endsAt;
    } cases[] = {{0, 5}, {1.5f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shipDownAt);
        world = std::make_unique<World>();
        play({kEmpty, kEmpty, kEmpty});
        gc()->setDestruir();
        GameController& gc = *this->gc();
        GameObject* wave = world->createObject("ThrownWave");
        wave->setActive(false);
        auto* body = wave->addComponent<Rigidbody>();
        gc.ondaObject = wave;
        Transform& ship = gc.Player->transform();
        ship.setRotation(euler(0, 90, 0));  // facing +x
        const glm::vec3 from = ship.position();
        gc.lanzarOnda();
        EXPECT_TRUE(wave->activeSelf());
        EXPECT_LT(glm::distance(wave->transform().position(), from), 1e-4f);
        EXPECT_GT(std::abs(glm::dot(wave->transform().rotation(), gc.transform().rotation())), 1 - 1e-5f);
        EXPECT_LT(glm::distance(body->velocity(), glm::vec3(25, 0, 0)), 1e-3f);
        EXPECT_TRUE(Globals::onda);
        if (c.shipDownAt > 0) {
            seconds(c.shipDownAt);
            gc.Player->setActive(false);
            seconds(c.endsAt - c.shipDownAt - 0.1f);
        } else {
            seconds(c.endsAt - 0.1f);
        }
        EXPECT_TRUE(Globals::onda);
        seconds(0.2f);
        EXPECT_FALSE(Globals::onda);
    }
}

}  // namespace
}  // namespace gs::test

namespace gs::test {
namespace {

TEST(MissionWeapon, IsTheHighestTheRankMayBuyHeldToTheRanksValue) {
    StaticStateGuard guard;
    const struct {
        int rank, weapon;
    } cases[] = {{1, -1}, {4, -1}, {5, 1}, {14, 2}, {20, 3}, {30, 4}, {42, 5}, {60, 6}, {99, 6}};
    for (const auto& c : cases) {
        Globals::Rango = c.rank;
        EXPECT_EQ(GameControllerMissions::armaMision(), c.weapon) << c.rank;
        // Without a weapon past the first the mission is never drawn, so it is neither free nor impossible.
        EXPECT_EQ(MissionManager::canBeReported(4), c.weapon >= 1) << c.rank;
    }
}

// The missions whose count comes from play, each won by its scripted case on the real scene.
TEST_F(ItemsInPlay, EachMissionCountedInPlayIsWonByItsCase) {
    const struct {
        int mission;
        std::function<void(GameController&)> act;
    } cases[] = {
        {3,
         [](GameController& gc) {
             for (int k = 0; k < GameControllerMissions::mision[12]; ++k) gc.setmuerte();
         }},
        {6,
         [](GameController& gc) {
             for (int k = 0; k < PlayerMissions::Cantidad[0]; ++k) gc.CrearItems(6);
         }},
        {18,
         [](GameController& gc) {
             for (int k = 0; k < GameControllerMissions::mision[11]; ++k) gc.SetCoin();
         }},
        {12,
         [this](GameController& gc) {
             gc.CrearItems(8);
             EXPECT_FALSE(won(12)) << "the clone alone, without the side guns";
             gc.CrearItems(6);
             gc.CrearItems(8);
         }},
        {13, [](GameController& gc) { gc.CrearItems(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        play({kEmpty, kEmpty, kEmpty});
        gc()->setDestruir();
        makeCurrent(c.mission);
        EXPECT_TRUE(MissionManager::canBeReported(c.mission - 1));
        c.act(*gc());
        EXPECT_TRUE(won(c.mission));
    }
    // A level won within five seconds of a supernova; later is too late.
    for (const float after : {4.0f, 5.1f}) {
        SCOPED_TRACE(after);
        play({kEmpty, kEmpty, kEmpty});
        gc()->setDestruir();
        makeCurrent(17);
        gc()->CrearItems(3);
        seconds(after);
        gc()->Win();
        EXPECT_EQ(won(17), after < 5);
    }
}

// The helper drone and the mirror clone each stay out to the end of their latest use, however the uses
// overlap; an earlier use's end does not take the ally away.
TEST_F(ItemsInPlay, AnAllyUsedAgainWhileOutStaysOutToTheLaterEnd) {
    const struct {
        int item;
        float lasts;
        Ref<GameObject> GameController::*ally;
    } allies[] = {{2, 15, &GameController::ayudante}, {8, 20, &GameController::espejo}};
    for (const auto& a : allies) {
        SCOPED_TRACE(a.item);
        play({kEmpty, kEmpty, kEmpty});
        gc()->setDestruir();  // no ship comes to end the ship's life, which takes the clone away
        const GameObject& ally = *(gc()->*a.ally);
        gc()->CrearItems(a.item);
        EXPECT_TRUE(ally.activeSelf());
        seconds(5);
        gc()->CrearItems(a.item);
        seconds(a.lasts - 5 + 0.3f);
        EXPECT_TRUE(ally.activeSelf()) << "the first use's end leaves the second's ally out";
        seconds(5);
        EXPECT_FALSE(ally.activeSelf());
        // Used once more after that, it is out for its own time again.
        gc()->CrearItems(a.item);
        seconds(a.lasts - 0.3f);
        EXPECT_TRUE(ally.activeSelf());
        seconds(0.6f);
        EXPECT_FALSE(ally.activeSelf());
    }
}

// A mission won by what happens in play reaches the won screen: its line and its points are listed there.
TEST_F(ItemsInPlay, AMissionWonInPlayIsListedWithItsPointsOnTheWonScreen) {
    play({kEmpty, kEmpty, kEmpty});
    gc()->setDestruir();
    makeCurrent(3);
    for (int k = 0; k < GameControllerMissions::mision[12]; ++k) gc()->setmuerte();
    ASSERT_TRUE(won(3));
    gc()->Win();
    GameWonMenu* screen = nullptr;
    for (int f = 0; f < 50 * 30 && !screen; ++f) {
        frames(1);
        if (GameObject* g = world->find("GameWonMenu(Clone)")) screen = g->getComponent<GameWonMenu>();
    }
    ASSERT_NE(screen, nullptr);
    const Text* lines = screen->DescripcionMisiones->getComponent<Text>();
    for (int f = 0; f < 50 * 20 && lines->text.empty(); ++f) frames(1);
    EXPECT_EQ(lines->text.rfind("- ", 0), 0u) << lines->text;
    EXPECT_NE(lines->text.find(" Pts\n"), std::string::npos) << lines->text;
    EXPECT_TRUE(screen->TituloMisionesGanadas->activeSelf());
}

TEST_F(ItemsInPlay, ASavedMissionFourteenWithoutItsShipDrawsOne) {
    std::vector<bool> flags(25, false);
    flags[1] = flags[6] = flags[13] = true;
    PrefsArray::setBoolArray("Misiones", flags);
    loadGame();
    EXPECT_TRUE(MissionManager::Misiones[13]);
    EXPECT_EQ(PlayerMissions::nave.substr(0, 1), "N");
    EXPECT_EQ(store.getString("navMission"), PlayerMissions::nave);
}

}  // namespace
}  // namespace gs::test
