// The level table: 100 rows of 13 integers, boss levels at every tenth level, hordes levels long enough
// to earn their first star and short enough to play through; and the stars a level's points earn, the one
// reckoning the won screen keeps and the run's report gives.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "game/Globals.h"
#include "game/ItemTable.h"
#include "game/LevelTable.h"
#include "platform/core/Log.h"
#include "platform/storage/TextResources.h"
#include "support/GameSceneFixture.h"
#include "support/OwnTextRoot.h"
#include "support/TempDir.h"
#include "ui/GameWonMenu.h"

TEST(LevelTable, EveryRowIsValidAndFollowsThePacingRules) {
    const auto lines = gs::loadTextResource("ManagerNavesV3");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), size_t{LevelTable::kLevels});
    Globals::CargarPuntosHastaEstrellas();
    int kinds[4] = {0, 0, 0, 0};
    for (int level = 1; level <= LevelTable::kLevels; ++level) {
        // The reader holds the fields to their ranges and the percentages to 100; what follows are the
        // pacing rules the shipped table keeps on top.
        const LevelTable::RowRead read = LevelTable::readLevelRow(*lines, level);
        ASSERT_TRUE(read.ok()) << read.problem;
        const LevelTable::LevelRow& r = read.row;
        const int waves = r[0], total = r[6], boss = r[7], kind = r[8], spawner = r[9];
        EXPECT_GE(waves, 1);
        EXPECT_GT(total, 0);
        if (level % 10 == 0) {
            EXPECT_EQ(kind, 2) << "level " << level;
            EXPECT_EQ(boss, 1) << "level " << level;
            EXPECT_EQ(r[10], 0) << "boss levels never run the speed cycle";
            EXPECT_EQ(spawner, 2)
                << "the single-type director, at its boss-level caps, sends the ships beside a boss";
        } else {
            EXPECT_TRUE(kind == 0 || kind == 1 || kind == 3) << "level " << level;
            EXPECT_EQ(boss, 0) << "level " << level;
            EXPECT_GE(spawner, 0);
            EXPECT_LE(spawner, 2);
        }
        // About 9 points a kill must reach the first star, and the waves (about 1.85 ships for each ship of
        // the total) must fall to a good player's half a kill a second or more within 10 minutes.
        if (kind == 1) {
            EXPECT_GE(total * 9, Globals::PuntosHastaEstrellas[level - 1][0]) << "level " << level;
            EXPECT_LE(total, 200) << "level " << level;
        }
        ++kinds[kind];
    }
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);
    EXPECT_GT(kinds[3], 0);
    EXPECT_EQ(kinds[2], 10);
}

namespace gs::test {
namespace {

// The game's two level tables, one row changed, read by the real scene.
class HostileTables : public GameSceneTest {
  protected:
    void useTables(int level, const std::string& levelRow, const std::string& timeRow) {
        setTextResourceRoot({});
        const std::pair<const char*, const std::string&> tables[] = {{"ManagerNavesV3", levelRow},
                                                                     {"TimeAndPoints", timeRow}};
        for (const auto& [name, row] : tables) {
            std::vector<std::string> lines = *loadTextResource(name);
            if (!row.empty()) lines[level - 1] = row == "-" ? "" : row;
            std::ofstream f(dir.path / (std::string(name) + ".txt"));
            for (const auto& l : lines) f << l << "\n";
        }
        useOwnTextRoot(dir.path);
    }
    // The level map over a loaded game whose progress reaches level 6, the first batch's tab yet to press.
    GameObject* openLevelMap() {
        store.setInt("Vidas", 3);
        loadGame();
        Globals::NivelMaximo = {6, 0, 0, 0, 0};
        screens()->OnMenuNiveles();
        seconds(1.5f);
        return world->find("MenuNiveles(Clone)");
    }
    TempDir dir;
};

// The shipped tables, the progress and the items set by each case.
class LevelMapProgress : public GameSceneTest {};

}  // namespace

TEST_F(HostileTables, ABadRowIsRefusedWithOneLineNamingTheTableTheRowAndTheField) {
    const struct {
        int level;
        std::string levelRow, timeRow;  // "" keeps the shipped row, "-" makes it an empty line
        std::string line;
    } cases[] = {
        {3, "1,60,30,0,10,0,54,0,4,0,0,0,0", "",
         "ManagerNavesV3 row 3, field 9 (level kind): 4 is not 0 to 3"},
        {3, "1,60,30,0,10,0,54,0,-1,0,0,0,0", "",
         "ManagerNavesV3 row 3, field 9 (level kind): -1 is not 0 to 3"},
        {3, "1,60,30,0,10,0,54,0,0,4,0,0,0", "",
         "ManagerNavesV3 row 3, field 10 (spawner kind): 4 is not 0 to 3"},
        {2, "1,60,30,0,10,0,0,0,1,0,0,0,0", "",
         "ManagerNavesV3 row 2, field 7 (total ships): 0 is not 1 to 1000"},
        {2, "1,60,30,0,10,0,-28,0,1,0,0,0,0", "",
         "ManagerNavesV3 row 2, field 7 (total ships): -28 is not 1 to 1000"},
        {2, "1,60,30,0,10,0,2000000000,0,1,0,0,0,0", "",
         "ManagerNavesV3 row 2, field 7 (total ships): 2000000000 is not 1 to 1000"},
        {2, "0,60,30,0,10,0,28,0,1,0,0,0,0", "", "ManagerNavesV3 row 2, field 1 (waves): 0 is not 1 to 5"},
        {2, "10000,60,30,0,10,0,28,0,1,0,0,0,0", "",
         "ManagerNavesV3 row 2, field 1 (waves): 10000 is not 1 to 5"},
        {2, "2147483647,60,30,0,10,0,28,0,1,0,0,0,0", "",
         "ManagerNavesV3 row 2, field 1 (waves): 2147483647 is not 1 to 5"},
        {2, "2147483648,60,30,0,10,0,28,0,1,0,0,0,0", "",
         "ManagerNavesV3 row 2, field 1 (waves): \"2147483648\" is not 1 to 5"},
        {3, "1,120,-20,0,0,0,54,0,0,0,0,0,0", "",
         "ManagerNavesV3 row 3, field 2 (type 1 percentage): 120 is not 0 to 100"},
        {3, "1,60,20,0,10,0,54,0,0,0,0,0,0", "",
         "ManagerNavesV3 row 3, fields 2 to 6 (type percentages): they add up to 90, not 100"},
        {3, "1,60,30,0,10,0,54,0,0,0,0,0", "",
         "ManagerNavesV3 row 3, field 13 (whirlpool flag): missing (a row has 13 fields, this one 12)"},
        {3, "1,60,30,0,10,0,54,0,0,0,0,0,0,0", "",
         "ManagerNavesV3 row 3, field 14: one too many (a row has 13 fields, this one 14)"},
        {3, "1,60,30,0,10,0,54,0,0,0,2,0,0", "",
         "ManagerNavesV3 row 3, field 11 (speed flag): 2 is not 0 to 1"},
        {3, "1,60,30,0,10,0,54,5,0,0,0,0,0", "",
         "ManagerNavesV3 row 3, field 8 (boss flag): 5 is not 0 to 1"},
        {3, "1,60,30,0,10,0,54,0,0,0,0,-1,0", "",
         "ManagerNavesV3 row 3, field 12 (bombs flag): -1 is not 0 to 1"},
        {3,
         "1,6\x1b"
         "0,30,0,10,0,54,0,0,0,0,0,0",
         "", "ManagerNavesV3 row 3, field 2 (type 1 percentage): \"6?0\" is not a whole number"},
        {3, "-", "", "ManagerNavesV3 row 3, field 1 (waves): empty"},
        // A boss row wins at once where there is no boss to fight.
        {1, "1,100,0,0,0,0,10,1,2,0,0,0,0", "",
         "level 1 is a boss level, and bosses belong to levels 10 and up"},
        {100, "1,100,0,0,0,0,10,1,2,0,0,0,0", "",
         "level 100 is a boss level, and the game has no boss 10 yet"},
        // A timed level's seconds and a timed or normal level's points.
        {1, "", "0,100", "TimeAndPoints row 1, field 1 (seconds): 0 is not 1 to 3600"},
        {3, "", "115,-500", "TimeAndPoints row 3, field 2 (points): -500 is not 1 to 10000000"},
        {7, "", "80", "TimeAndPoints row 7, field 2 (points): missing (a row has 2 fields, this one 1)"},
        {3, "", "115,500,7", "TimeAndPoints row 3, field 3: one too many (a row has 2 fields, this one 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        useTables(c.level, c.levelRow, c.timeRow);
        store.setInt("Vidas", 3);
        LogCapture log;
        loadGame();
        const auto problem = run::levelStartProblem(c.level);
        EXPECT_EQ(problem, c.line);
        if (problem) {
            // Played the way the menus start a level: the loadout opens, play is refused, nothing of it runs.
            log.clear();
            run::launchLevel(c.level);
            frames(4);
            EXPECT_EQ(gc()->levelStarted(), 0);
            EXPECT_FALSE(gc()->beginToplay);
            EXPECT_EQ(gc()->control, nullptr);
            EXPECT_EQ(world->find("Juego(Clone)"), nullptr);
            EXPECT_EQ(log.count(c.line), 1);
            seconds(2);
            EXPECT_EQ(screens()->wins + screens()->losses, 0);
        }
        world = std::make_unique<World>();
        Globals::restoreInitialState();
    }
}

TEST_F(HostileTables, TheLevelMapShowsARefusedLevelClosedAndTakesNoPress) {
    LogCapture refused;  // the row's line, said as the map asks and as the press is refused
    useTables(5, "1,60,30,0,10,0,70,0,0,9,0,0,0", "");
    GameObject* map = openLevelMap();
    ASSERT_NE(map, nullptr);
    press(&map->transform().find("Niveles/Pestanas/Pestana0")->gameObject());
    GameObject* level5 = &map->transform().find("SelectorNiveles/Content/Lote1/Nivel4")->gameObject();
    GameObject* level6 = &map->transform().find("SelectorNiveles/Content/Lote1/Nivel5")->gameObject();
    EXPECT_TRUE(level5->transform().find("Lock")->gameObject().activeSelf());
    EXPECT_FALSE(level6->transform().find("Lock")->gameObject().activeSelf());
    press(level5);
    seconds(5);
    EXPECT_EQ(gc()->levelStarted(), 0);
    EXPECT_NE(world->find("MenuNiveles(Clone)"), nullptr);
    press(level6);
    playFromLoadout();
    EXPECT_EQ(gc()->levelStarted(), 6);
    Globals::NivelMaximo = {5, 0, 0, 0, 0};
    EXPECT_EQ(run::highestStartableLevel(), 4);
}

// A table that turns every row away locks the whole page; opening the page says each of its rows' lines once,
// and opening it again, or a batch whose tab does not open, says nothing more.
TEST_F(HostileTables, TheLevelMapSaysOnceEachRowOfTheShownBatchTheTableTurnsAway) {
    const struct {
        bool twelveFieldRows;  // else an empty file
        std::string tail;      // each row's line after "ManagerNavesV3 row N"
    } cases[] = {
        {false, ": missing (the table has 0 rows)"},
        {true, ", field 13 (whirlpool flag): missing (a row has 13 fields, this one 12)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        {
            std::ofstream f(dir.path / "ManagerNavesV3.txt");
            for (int row = 1; c.twelveFieldRows && row <= LevelTable::kLevels; ++row)
                f << "1,60,30,0,10,0,54,0,0,0,0,0\n";
        }
        useOwnTextRoot(dir.path);
        LogCapture log;
        GameObject* map = openLevelMap();
        ASSERT_NE(map, nullptr);
        for (int opening = 0; opening < 2; ++opening) {
            press(&map->transform().find("Niveles/Pestanas/Pestana0")->gameObject());
            for (int level = 1; level <= 40; ++level)
                EXPECT_EQ(log.count(gs::cat("ManagerNavesV3 row ", level, c.tail)), level <= 20 ? 1 : 0)
                    << "level " << level << ", opening " << opening;
            EXPECT_TRUE(map->transform()
                            .find("SelectorNiveles/Content/Lote1/Nivel0/Lock")
                            ->gameObject()
                            .activeSelf());
            press(&map->transform().find("SelectorNiveles/Content/Back")->gameObject());
            seconds(0.5f);
            press(&map->transform().find("Niveles/Pestanas/Pestana1")->gameObject());
            seconds(0.5f);
            press(&map->transform().find("VentanaEmergente/Close")->gameObject());
            seconds(0.5f);
        }
        world = std::make_unique<World>();
        Globals::restoreInitialState();
    }
}

TEST_F(HostileTables, RowsWhoseUnusedFieldsAreEmptyStillStart) {
    // Only hordes levels need waves and ships, and only timed and normal levels read the seconds and points.
    const struct {
        int level;
        std::string levelRow, timeRow;
    } cases[] = {
        {3, "0,100,0,0,0,0,0,0,0,0,0,0,0", ""},
        {7, "0,100,0,0,0,0,0,0,3,1,0,0,0", ""},
        {2, " 1 ,60,30,0,10,0, 28,0,1,0,0,0,0", "0,-1"},
        {2, "5,0,0,0,0,100,1000,0,1,0,1,1,1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levelRow);
        useTables(c.level, c.levelRow, c.timeRow);
        store.setInt("Vidas", 3);
        LogCapture log;  // a bad time row is said once at start-up, and still does not stop a hordes level
        loadGame();
        EXPECT_EQ(log.contains("TimeAndPoints row 2, field 1 (seconds): 0 is not 1 to 3600"),
                  !c.timeRow.empty());
        EXPECT_EQ(run::levelStartProblem(c.level), std::nullopt);
        startLevel(c.level);
        EXPECT_TRUE(gc()->beginToplay);
        world = std::make_unique<World>();
        Globals::restoreInitialState();
    }
}

// The highest level the map lets the player start: its batch's tab opens (an item of the batch owned) and its
// button is unlocked (at most the batch's highest open level).
TEST_F(LevelMapProgress, TheHighestStartableLevelIsOneTheLevelMapOpens) {
    const struct {
        std::vector<int> nivelMaximo;
        std::vector<int> items;  // owned, beyond the empty slot
        std::optional<int> level;
    } cases[] = {
        {{6, 0, 0, 0, 0}, {0}, 6},
        {{20, 21, 0, 0, 0}, {0}, 20},
        {{21, 41, 61, 81, 100}, {0, 8}, 99},  // level 100's boss is not in the game yet
        {{20, 21, 0, 0, 0}, {0, 3}, 21},
        {{20, 35, 49, 0, 0}, {0, 4}, 49},
        {{20, 35, 50, 0, 0}, {2}, 35},
        {{21, 41, 61, 81, 99}, {0, 8}, 99},
        {{21, 41, 61, 81, 101}, {}, std::nullopt},
        {{0, 21, 0, 0, 0}, {0}, std::nullopt},
    };
    store.setInt("Vidas", 3);
    loadGame();
    for (const auto& c : cases) {
        Globals::NivelMaximo = c.nivelMaximo;
        Globals::ItemsUsed.assign(Globals::ItemsUsed.size(), false);
        Globals::ItemsUsed[ItemTable::kEmptySlot] = true;
        for (int item : c.items) Globals::ItemsUsed[item] = true;
        EXPECT_EQ(run::highestStartableLevel(), c.level) << c.nivelMaximo[1] << " " << c.items.size();
    }
}

}  // namespace gs::test

namespace {

TEST(LevelStars, EachThresholdReachedEarnsOneStar) {
    Globals::CargarPuntosHastaEstrellas();  // level 5: 400, 500, 700
    struct Case {
        int level;
        double points;
        int stars;
    };
    const Case cases[] = {
        {5, 0, 0},   {5, 399.9, 0},   {5, 400, 1},     {5, 499, 1}, {5, 500, 2},   {5, 699, 2},  {5, 700, 3},
        {5, 1e9, 3}, {100, 92999, 2}, {100, 93000, 3}, {0, 1e9, 0}, {101, 1e9, 0}, {-3, 1e9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelTable::starsForPoints(c.level, c.points), c.stars) << c.level << " " << c.points;
}

// A table without thresholds (never loaded) gives no star for nothing: points of 0 must not pass a 0.
TEST(LevelStars, AThresholdOfZeroIsNoStar) {
    Globals::restoreInitialState();
    EXPECT_EQ(LevelTable::starsForPoints(5, 0), 0);
    EXPECT_EQ(LevelTable::starsForPoints(5, 5000), 0);
    Globals::CargarPuntosHastaEstrellas();
}

}  // namespace
