// The mission hub: loading and drawing the current missions, winning them, and drawing again.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/Globals.h"
#include "game/PrefsArray.h"
#include "game/SceneLinks.h"
#include "missions/GameControllerMissions.h"
#include "missions/MissionManager.h"
#include "missions/PlayerMissions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/SphereCollider.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "services/LenguajeController.h"
#include "support/GameSceneFixture.h"
#include "support/StaticStateGuard.h"
#include "support/WorldFixture.h"
#include "ui/JuegoMenu.h"

namespace gs::test {
namespace {

std::vector<bool> flagsOf(std::initializer_list<int> ids, size_t n = 25) {
    std::vector<bool> flags(n, false);
    for (int id : ids) flags[static_cast<size_t>(id)] = true;
    return flags;
}

std::array<int, 3> slots() {
    return MissionManager::idMisionesActuales;
}

// The missions something in the game reports today: a whirlpool level won without being swallowed (1), a
// level won without a death (2), kills (3), item uses
// (4, 15, 16, 21, 22, 23), the level started with the mission's weapon (5, at a rank past the first
// weapon's), side-gun switches (6), alive long enough (7), ships frozen or caught by one nova (8, 9), a
// stone's crystal (11), the mirror clone with the side guns on (12), the helper drone (13), destroyed by the
// named ship type (14), a win right after a supernova (17), gems (18), destroyed by a bonus target (19), a
// bomb-field level won (20) and bomb-field refills (24).
const std::set<int> kReportable = {0,  1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12,
                                   13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

// Missions go by number, 1 to 24, and the hub's flags by id: number n reads flag n - 1, and no number
// outside them is current, not even through the spare flag after the last.
TEST(MissionNumbers, AMissionIsCurrentByItsNumberAndNoStrayNumberIs) {
    StaticStateGuard guard;
    MissionManager::Misiones[0] = MissionManager::Misiones[23] = MissionManager::Misiones[24] = true;
    const struct {
        int number;
        bool current;
    } cases[] = {
        {mission::kUntouched, true},
        {mission::kNoDeath, false},
        {mission::kMagneticWaves, false},
        {mission::kRefills, true},
        {0, false},
        {25, false},
        {-1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(MissionManager::isCurrent(c.number), c.current) << c.number;
}

class Hub : public WorldTest {
  protected:
    Hub() {
        gameRandom().clearScript();
        gameRandom().seed(11);
        LenguajeController::ReadFile(1);  // the game speaks Spanish
        Globals::Rango = 5;               // a pilot who may buy a weapon past the first: mission 5 is drawn
    }
    ~Hub() override {
        world.reset();
        gameRandom().clearScript();
    }
    // The hub's scene object appears, as the scene builds it.
    void startHub() { make("Missions")->addComponent<MissionManager>(); }
    std::vector<bool> saved() const { return PrefsArray::getBoolArray("Misiones"); }

    // Reports mission number n through the game controller's owner (2 to 23 of its own).
    void report(int n) {
        if (!owner) owner = make(links::kGameControllerName)->addComponent<GameControllerMissions>();
        owner->misionRealizada(n);
    }

    PreferenceStore store;
    StaticStateGuard guard{&store};
    GameControllerMissions* owner = nullptr;
};

TEST_F(Hub, FirstStartDrawsThreeDistinctMissionsAndSavesThem) {
    LogCapture log;
    startHub();
    const auto s = slots();
    EXPECT_EQ(std::set<int>(s.begin(), s.end()).size(), 3u);
    for (int id : s) {
        EXPECT_TRUE(kReportable.contains(id)) << id;
        EXPECT_TRUE(MissionManager::Misiones[static_cast<size_t>(id)]);
    }
    EXPECT_EQ(saved(), flagsOf({s[0], s[1], s[2]}));
    const auto& lines = log.lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const LogCapture::Line& l) { return l.text.starts_with("la nueva mision es "); }),
        3);
}

// What a saved set becomes: kept in id order when the game could have written it, else drawn afresh.
TEST_F(Hub, LoadsTheSavedSetOrDrawsAfresh) {
    struct Case {
        const char* what;
        std::vector<bool> stored;
        std::vector<double> draws;
        std::array<int, 3> slots;
    };
    const Case cases[] = {
        {"three saved", flagsOf({13, 1, 6}), {}, {1, 6, 13}},
        {"one saved, two drawn", flagsOf({6}), {4, 1}, {6, 4, 1}},
        {"too short", flagsOf({1, 4, 6}, 24), {6, 4, 1}, {6, 4, 1}},
        {"too long", flagsOf({1, 4, 6}, 30), {6, 4, 1}, {6, 4, 1}},
        {"four set", flagsOf({1, 4, 6, 13}), {6, 4, 1}, {6, 4, 1}},
        // Mission 10 has no detector: its slot, and the one saved with it unset, are drawn afresh.
        {"undetected one let go", flagsOf({9, 6}), {1, 4}, {6, 1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissionManager::restoreInitialState();
        PrefsArray::setBoolArray("Misiones", c.stored);
        gameRandom().clearScript();
        gameRandom().script(c.draws);
        startHub();
        EXPECT_EQ(slots(), c.slots);
        EXPECT_EQ(gameRandom().scriptedLeft(), 0u);
        EXPECT_EQ(saved(), flagsOf({c.slots[0], c.slots[1], c.slots[2]}));
        EXPECT_EQ(MissionManager::eventOf(c.slots[0])->subscriberCount(), 1u);
    }
}

// A draw that lands on a taken id, or on a mission nothing reports, takes one more draw among the free
// reportable ids only.
TEST_F(Hub, TheDrawEndsAndSkipsTakenIdsAndMissionsNothingReports) {
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 4}));
    // 1 is taken: the second draw picks index 1 of the free ids {0, 2, 3, 5, ...}.
    gameRandom().script({1, 1});
    startHub();
    EXPECT_EQ(slots(), (std::array<int, 3>{1, 4, 2}));

    // A source that always says 9 (mission 10): every draw still ends on a free reportable id.
    for (int round = 0; round < 30; ++round) {
        gameRandom().script({9, 9});
        MissionManager::Misiones[static_cast<size_t>(MissionManager::idMisionesActuales[0])] = false;
        MissionManager::idMisionesActuales[0] = -1;
        MissionManager::newMision();
        EXPECT_TRUE(kReportable.contains(MissionManager::idMisionesActuales[0]));
    }
    EXPECT_FALSE(MissionManager::Misiones[9]);

    // Left to chance, every reportable mission comes up and nothing else does.
    gameRandom().clearScript();
    std::set<int> drawn;
    for (int round = 0; round < 200; ++round) {
        for (int& slot : MissionManager::idMisionesActuales) {
            if (slot >= 0) MissionManager::Misiones[static_cast<size_t>(slot)] = false;
            slot = -1;
        }
        MissionManager::newMision();
        for (int id : slots()) drawn.insert(id);
    }
    EXPECT_EQ(drawn, kReportable);
}

TEST_F(Hub, DrawingMissionFourteenPicksAndSavesItsShip) {
    gameRandom().script({13, 3, 1, 4});  // mission 14, ship type 3, then missions 2 and 5
    startHub();
    EXPECT_EQ(PlayerMissions::nave, "N3(Clone)");
    EXPECT_EQ(store.getString("navMission"), "N3(Clone)");
    EXPECT_EQ(MissionManager::cargarTexto(13), "Cae ante la nave N3(Clone)");
}

TEST_F(Hub, AWinIsClearedRecordedAndSavedAtOnce) {
    Globals::Nivel = 65;
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 6, 13}));
    startHub();
    LogCapture log;
    report(2);  // a level won without a death
    EXPECT_EQ(MissionManager::MisionGanada, 1);
    EXPECT_FALSE(MissionManager::Misiones[1]);
    EXPECT_EQ(slots(), (std::array<int, 3>{-1, 6, 13}));
    EXPECT_EQ(saved(), flagsOf({6, 13}));
    EXPECT_EQ(MissionManager::MisionesCompletas, (std::array<int, 3>{1, -1, -1}));
    EXPECT_EQ(MissionManager::ExperienciaPorMision, (std::array<int, 3>{100, 0, 0}));
    EXPECT_EQ(MissionManager::misiones.Puntos, (std::vector<int>{100, 0, 0}));
    EXPECT_EQ(MissionManager::misiones.Mision, (std::vector<std::string>{"Gana un nivel sin morir", "", ""}));
    EXPECT_TRUE(log.contains("gane la mision 1"));
    EXPECT_TRUE(log.contains("Gana un nivel sin morires la mision completa"));
    EXPECT_EQ(MissionManager::eventOf(1)->subscriberCount(), 0u);

    // The same report again pays nothing; a mission that is not current pays nothing either.
    report(2);
    report(4);
    EXPECT_EQ(MissionManager::ExperienciaPorMision, (std::array<int, 3>{100, 0, 0}));
}

TEST_F(Hub, TwoWinsInALevelThenTheNextLevelStartsEmpty) {
    Globals::Nivel = 95;
    Globals::Rango = 40;
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 4, 13}));
    startHub();
    report(5);
    report(2);
    EXPECT_EQ(MissionManager::misiones.Puntos, (std::vector<int>{200, 100, 0}));
    EXPECT_EQ(MissionManager::misiones.Mision,
              (std::vector<std::string>{"Juega con el arma número 4", "Gana un nivel sin morir", ""}));
    EXPECT_EQ(slots(), (std::array<int, 3>{-1, -1, 13}));

    MissionManager::misiones = MisionesConPuntos{};  // as the level start does
    MissionManager::ReinicioMisiones();
    EXPECT_EQ(MissionManager::MisionesCompletas, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(MissionManager::ExperienciaPorMision, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(MissionManager::misiones.Puntos, (std::vector<int>{0, 0, 0}));
}

TEST_F(Hub, AMissionWonAndDrawnAgainHasOneHandlerAndPaysOnce) {
    Globals::Nivel = 65;
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 6, 13}));
    startHub();
    report(2);
    MissionManager::ReinicioMisiones();
    gameRandom().script({1});  // the next level choice draws mission 2 again
    MissionManager::newMision();
    EXPECT_EQ(slots(), (std::array<int, 3>{1, 6, 13}));
    EXPECT_EQ(MissionManager::eventOf(1)->subscriberCount(), 1u);
    EXPECT_EQ(saved(), flagsOf({1, 6, 13}));

    LogCapture log;
    report(2);
    EXPECT_EQ(log.count("gane la mision 1"), 1);
    EXPECT_EQ(MissionManager::MisionesCompletas, (std::array<int, 3>{1, -1, -1}));
}

TEST_F(Hub, TextsFollowTheCurrentTargets) {
    Globals::Rango = 40;
    GameControllerMissions::setMision();
    PlayerMissions::setCantidad();
    PlayerMissions::nave = "N2(Clone)";
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {0, "Gana un nivel con remolino\nsin ser tragado"},
        {4, "Juega con el arma número 4"},  // the highest weapon rank 40 may buy
        {5, "Usa 20 disparos múltiples"},
        {13, "Cae ante la nave N2(Clone)"},
        {14, "Lanza 40 Bombas de Hielo"},
        {19, "Gana un nivel\ncon campo de bombas"},
        {22, "Usa la Onda Magnética 28 veces"},
        {-1, ""},
        {24, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MissionManager::cargarTexto(c.id), c.text) << c.id;

    MissionManager::idMisionesActuales = {0, -1, 19};
    EXPECT_EQ(MissionManager::TextoMisionesActuales(),
              (std::array<std::string, 3>{"Gana un nivel con remolino\nsin ser tragado", "",
                                          "Gana un nivel\ncon campo de bombas"}));
}

// Without a screen manager in the scene the win is still cleared and recorded.
TEST_F(Hub, AWinWithoutAScreenManagerIsStillRecorded) {
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 6, 13}));
    startHub();
    make(links::kScreenManagerName);  // the name, but no screen manager on it
    report(2);
    EXPECT_EQ(MissionManager::MisionesCompletas[0], 1);
}

// The hub in the game's own scene: its draw at start-up and a clean level won.
class HubInScene : public GameSceneTest {
  protected:
    // The banner text on the open in-play display, or "" when none shows.
    std::string banner() const {
        GameObject* display = world->find("Juego(Clone)");
        if (!display) return "";
        auto* menu = display->getComponent<JuegoMenu>();
        if (!menu->MisionTexto->activeSelf()) return "";
        return menu->MisionTexto->getComponentInChildren<Text>()->text;
    }
};

TEST_F(HubInScene, ALevelWonWithoutADeathWinsMissionTwo) {
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 6, 13}));
    loadGame();
    EXPECT_EQ(slots(), (std::array<int, 3>{1, 6, 13}));
    startLevel(1);
    EXPECT_EQ(banner(), "");
    gc()->Win();
    EXPECT_NE(banner(), "");  // the won mission's banner shows on the display
    EXPECT_EQ(MissionManager::MisionesCompletas[0], 1);
    EXPECT_GT(MissionManager::misiones.Puntos[0], 0);
    EXPECT_EQ(PrefsArray::getBoolArray("Misiones"), flagsOf({6, 13}));
}

// Mission 5 is judged as the level starts: the weapon equipped against the mission's weapon.
TEST_F(HubInScene, ALevelStartedWithTheMissionsWeaponWinsMissionFive) {
    for (const int weapon : {1, 0}) {
        SCOPED_TRACE(weapon);
        // A fresh run each time.
        world.reset();
        Globals::restoreInitialState();
        MissionManager::restoreInitialState();
        store.deleteAll();
        world = std::make_unique<World>();
        PrefsArray::setBoolArray("Misiones", flagsOf({4, 6, 13}));
        store.setInt("Weapon", weapon);
        store.setInt("Range", 5);  // the rank that may buy weapon 1: the mission's weapon
        PrefsArray::setBoolArray("Waepons", {true, true, false, false, false, false, false});
        loadGame();
        startLevel(1);
        const bool won = weapon == 1;
        EXPECT_EQ(MissionManager::MisionesCompletas[0], won ? 4 : -1);
        EXPECT_EQ(MissionManager::Misiones[4], !won);
        EXPECT_EQ(banner() != "", won);  // its banner shows over the level's first seconds
        seconds(1);
        EXPECT_EQ(banner() != "", won);
    }
}

// The ship's mission flags belong to one level: mission 14, won in one level and drawn again, is won again.
TEST_F(HubInScene, MissionFourteenCanBeWonInEveryLevelItIsDrawnFor) {
    store.setString("navMission", "N1(Clone)");
    store.setInt("Vidas", 1);
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 6, 13}));
    loadGame();
    const auto killedByAChaser = [&] {
        seconds(4.5f);  // past the spawn shield
        ASSERT_TRUE(gc()->Player->activeSelf());
        GameObject* chaser = world->createObject("N1(Clone)");
        chaser->setTag("Nave");
        chaser->transform().setPosition(gc()->Player->transform().position());
        chaser->addComponent<SphereCollider>()->isTrigger = true;
        frames(2);
        EXPECT_FALSE(gc()->Player->activeSelf());
        world->destroy(chaser);
    };
    startLevel(1);
    killedByAChaser();
    EXPECT_EQ(MissionManager::MisionesCompletas[0], 13);
    EXPECT_FALSE(MissionManager::Misiones[13]);

    // The next level choice draws mission 14 and the same ship type again.
    frames(60);
    Globals::Vidas = 1;
    gameRandom().script({13, 1});
    gc()->ActivarRemolino();
    EXPECT_EQ(gameRandom().scriptedLeft(), 0u);
    ASSERT_TRUE(MissionManager::Misiones[13]);
    if (GameObject* lost = world->find("GameOverMenu(Clone)")) world->destroy(lost);
    startLevel(2);
    killedByAChaser();
    EXPECT_EQ(MissionManager::MisionesCompletas[0], 13);
    EXPECT_FALSE(MissionManager::Misiones[13]);
}

}  // namespace
}  // namespace gs::test
