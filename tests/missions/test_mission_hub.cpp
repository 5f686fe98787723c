// The mission hub: loading and drawing the current missions, winning them, and drawing again.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/Globals.h"
#include "game/PrefsArray.h"
#include "missions/GameControllerMissions.h"
#include "missions/MissionManager.h"
#include "missions/PlayerMissions.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PreferenceStore.h"
#include "support/GameSceneFixture.h"
#include "support/WorldFixture.h"
#include "platform/ui/Text.h"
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

class Hub : public WorldTest {
  protected:
    Hub() {
        Globals::restoreInitialState();
        MissionManager::restoreInitialState();
        setPrefs(&store);
        gameRandom().clearScript();
        gameRandom().seed(11);
    }
    ~Hub() override {
        world.reset();
        gameRandom().clearScript();
        MissionManager::restoreInitialState();
        Globals::restoreInitialState();
        setPrefs(nullptr);
    }
    // The hub's scene object appears, as the scene builds it.
    void startHub() { make("Missions")->addComponent<MissionManager>(); }
    std::vector<bool> saved() const { return PrefsArray::getBoolArray("Misiones"); }

    // Reports mission number n through the game controller's owner (2 to 23 of its own).
    void report(int n) {
        if (!owner) owner = make("GameController")->addComponent<GameControllerMissions>();
        owner->misionRealizada(n);
    }

    PreferenceStore store;
    GameControllerMissions* owner = nullptr;
};

TEST_F(Hub, FirstStartDrawsThreeDistinctMissionsAndSavesThem) {
    LogCapture log;
    startHub();
    const auto s = slots();
    EXPECT_EQ(std::set<int>(s.begin(), s.end()).size(), 3u);
    for (int id : s) {
        EXPECT_TRUE(id >= 0 && id < 24 && id != 9) << id;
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
        {"three saved", flagsOf({20, 3, 10}), {}, {3, 10, 20}},
        {"one saved, two drawn", flagsOf({7}), {2, 4}, {7, 2, 4}},
        {"too short", flagsOf({3, 10, 20}, 24), {1, 2, 4}, {1, 2, 4}},
        {"too long", flagsOf({3, 10, 20}, 30), {1, 2, 4}, {1, 2, 4}},
        {"four set", flagsOf({3, 10, 20, 22}), {1, 2, 4}, {1, 2, 4}},
        {"mission 10 let go", flagsOf({9, 5}), {6, 0}, {5, 6, 0}},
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

// A draw that lands on a taken id, or on mission 10, takes one more draw among the free ids only.
TEST_F(Hub, TheDrawEndsAndSkipsTakenIdsAndMissionTen) {
    PrefsArray::setBoolArray("Misiones", flagsOf({0, 1}));
    // 1 is taken: the second draw picks index 0 of the free ids {2, 3, ...}; then 9 is never drawn.
    gameRandom().script({1, 0});
    startHub();
    EXPECT_EQ(slots(), (std::array<int, 3>{0, 1, 2}));

    // A source that always says 9: every draw still ends on a free id.
    for (int round = 0; round < 30; ++round) {
        gameRandom().script({9, 9});
        MissionManager::Misiones[static_cast<size_t>(MissionManager::idMisionesActuales[0])] = false;
        MissionManager::idMisionesActuales[0] = -1;
        MissionManager::newMision();
        EXPECT_NE(MissionManager::idMisionesActuales[0], 9);
        EXPECT_NE(MissionManager::idMisionesActuales[0], -1);
    }
    EXPECT_FALSE(MissionManager::Misiones[9]);
}

TEST_F(Hub, DrawingMissionFourteenPicksAndSavesItsShip) {
    gameRandom().script({13, 3, 0, 1});  // mission 14, ship type 3, then two more
    startHub();
    EXPECT_EQ(PlayerMissions::nave, "N3(Clone)");
    EXPECT_EQ(store.getString("navMission"), "N3(Clone)");
    EXPECT_EQ(MissionManager::cargarTexto(13), "line 65 N3(Clone)");
}

TEST_F(Hub, AWinIsClearedRecordedAndSavedAtOnce) {
    Globals::Nivel = 65;
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 5, 7}));
    startHub();
    LogCapture log;
    report(2);  // a level won without a death
    EXPECT_EQ(MissionManager::MisionGanada, 1);
    EXPECT_FALSE(MissionManager::Misiones[1]);
    EXPECT_EQ(slots(), (std::array<int, 3>{-1, 5, 7}));
    EXPECT_EQ(saved(), flagsOf({5, 7}));
    EXPECT_EQ(MissionManager::MisionesCompletas, (std::array<int, 3>{1, -1, -1}));
    EXPECT_EQ(MissionManager::ExperienciaPorMision, (std::array<int, 3>{100, 0, 0}));
    EXPECT_EQ(MissionManager::misiones.Puntos, (std::vector<int>{100, 0, 0}));
    EXPECT_EQ(MissionManager::misiones.Mision, (std::vector<std::string>{"line 47", "", ""}));
    EXPECT_TRUE(log.contains("gane la mision 1"));
    EXPECT_TRUE(log.contains("line 47es la mision completa"));
    EXPECT_EQ(MissionManager::eventOf(1)->subscriberCount(), 0u);

    // The same report again pays nothing; a mission that is not current pays nothing either.
    report(2);
    report(4);
    EXPECT_EQ(MissionManager::ExperienciaPorMision, (std::array<int, 3>{100, 0, 0}));
}

TEST_F(Hub, TwoWinsInALevelThenTheNextLevelStartsEmpty) {
    Globals::Nivel = 95;
    Globals::Rango = 40;
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 2, 20}));
    startHub();
    report(3);
    report(21);
    EXPECT_EQ(MissionManager::misiones.Puntos, (std::vector<int>{300, 500, 0}));
    EXPECT_EQ(MissionManager::misiones.Mision,
              (std::vector<std::string>{"line 48 450 line 49", "line 53 25 line 72", ""}));
    EXPECT_EQ(slots(), (std::array<int, 3>{1, -1, -1}));

    MissionManager::misiones = MisionesConPuntos{};  // as the level start does
    MissionManager::ReinicioMisiones();
    EXPECT_EQ(MissionManager::MisionesCompletas, (std::array<int, 3>{-1, -1, -1}));
    EXPECT_EQ(MissionManager::ExperienciaPorMision, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(MissionManager::misiones.Puntos, (std::vector<int>{0, 0, 0}));
}

TEST_F(Hub, AMissionWonAndDrawnAgainHasOneHandlerAndPaysOnce) {
    Globals::Nivel = 65;
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 5, 7}));
    startHub();
    report(2);
    MissionManager::ReinicioMisiones();
    gameRandom().script({1});  // the next level choice draws mission 2 again
    MissionManager::newMision();
    EXPECT_EQ(slots(), (std::array<int, 3>{1, 5, 7}));
    EXPECT_EQ(MissionManager::eventOf(1)->subscriberCount(), 1u);
    EXPECT_EQ(saved(), flagsOf({1, 5, 7}));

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
        {0, "line 46"},
        {4, "line 52 7"},
        {5, "line 53 20 line 54"},
        {13, "line 65 N2(Clone)"},
        {14, "line 50 40 line 66"},
        {19, ""},
        {22, "line 53 line 7428line 75"},
        {-1, ""},
        {24, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(MissionManager::cargarTexto(c.id), c.text) << c.id;

    MissionManager::idMisionesActuales = {0, -1, 19};
    EXPECT_EQ(MissionManager::TextoMisionesActuales(), (std::array<std::string, 3>{"line 46", "", ""}));
}

// Without a screen manager in the scene the win is still cleared and recorded.
TEST_F(Hub, AWinWithoutAScreenManagerIsStillRecorded) {
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 5, 7}));
    startHub();
    make("UI Manager");  // the name, but no screen manager on it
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
    PrefsArray::setBoolArray("Misiones", flagsOf({1, 5, 7}));
    loadGame();
    EXPECT_EQ(slots(), (std::array<int, 3>{1, 5, 7}));
    startLevel(1);
    EXPECT_EQ(banner(), "");
    gc()->Win();
    EXPECT_NE(banner(), "");  // the won mission's banner shows on the display
    EXPECT_EQ(MissionManager::MisionesCompletas[0], 1);
    EXPECT_GT(MissionManager::misiones.Puntos[0], 0);
    EXPECT_EQ(PrefsArray::getBoolArray("Misiones"), flagsOf({5, 7}));
}

}  // namespace
}  // namespace gs::test
