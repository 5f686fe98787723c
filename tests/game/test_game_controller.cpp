// The game controller's level row and its helpers.

#include <gtest/gtest.h>

#include <fstream>

#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/storage/TextResources.h"
#include "support/TempDir.h"

namespace {

// A level table of the given rows in a folder of its own, read instead of the game's.
struct CraftedTable {
    // Destroyed after the destructor's body has run, so the folder still exists when the text root
    // stops pointing at it.
    gs::test::TempDir dir;
    explicit CraftedTable(const std::vector<std::string>& rows) {
        std::ofstream f(dir.path / "ManagerNavesV3.txt");
        for (const auto& r : rows) f << r << "\n";
        // The stream is closed when the constructor returns, so the rows are sure to be on disk
        // only from then on; load no level in here.
        gs::setTextResourceRoot(dir.path);
    }
    ~CraftedTable() { gs::setTextResourceRoot({}); }
};

}  // namespace

TEST(GameControllerStage, ReadsTheRowAndDerivesTheShipsPerType) {
    CraftedTable table({"3,50,20,10,10,10,7,1,1,2,1,0,1"});
    GameController gc;
    gc.cargarStage(1);
    EXPECT_EQ(gc.stage, (std::array<int, 13>{3, 50, 20, 10, 10, 10, 7, 1, 1, 2, 1, 0, 1}));
    EXPECT_EQ(gc.ordas, 3);
    EXPECT_EQ(gc.totalNaves, 7);
    EXPECT_TRUE(gc.jefe);
    // Fields 2 to 6 are percentages of the total in field 7, cut down to whole ships: 7 x 20 / 100
    // = 1.4 gives 1, and 7 x 10 / 100 = 0.7 gives 0. The counts therefore need not add up to the
    // total.
    EXPECT_EQ(gc.naves, (std::array<int, 5>{3, 1, 0, 0, 0}));  // 7 x 50 / 100 = 3
}

TEST(GameControllerStage, ABadRowChangesNothing) {
    // Row 1 is good. Row 2 is one field short, row 3 has a letter for a number, and row 4 is wrong
    // only in its ninth field, so a row must be checked to its end before any of it is stored.
    CraftedTable table({"3,50,20,10,10,10,7,1,1,2,1,0,1", "9,9,9,9,9,9,9,9,9,9,9,9",
                        "1,x,3,4,5,6,7,8,9,1,2,3,4", "1,20,20,20,20,20,30,0,7,0,0,0,0"});
    GameController gc;
    // A good row goes in first, so that values left alone can be told from values never set.
    gc.cargarStage(1);
    const auto before = gc.stage;
    gs::LogCapture cap;
    // Level 0 is outside the range of levels, while 50 is inside it but past the table's four
    // rows; the two are reported differently.
    for (const int level : {0, 2, 3, 4, 50}) {
        gc.cargarStage(level);
        EXPECT_EQ(gc.stage, before) << level;
        EXPECT_EQ(gc.ordas, 3);
        EXPECT_EQ(gc.totalNaves, 7);
        EXPECT_TRUE(gc.jefe);
    }
    std::vector<std::string> lines;
    for (const auto& l : cap.lines()) lines.push_back(l.text);
    // One message per refused load, in the order of the levels above; the good load came before
    // the capture.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "No se puede cargar este stage ManagerNavesV3 row 0: there is no such level (levels go "
                  "from 1 to 100)",
                  "No se puede cargar este stage ManagerNavesV3 row 2, field 13 (whirlpool flag): missing (a "
                  "row has 13 fields, this one 12)",
                  "No se puede cargar este stage ManagerNavesV3 row 3, field 2 (type 1 percentage): \"x\" is "
                  "not a whole number",
                  "No se puede cargar este stage ManagerNavesV3 row 4, field 9 (level kind): 7 is not 0 to 3",
                  "No se puede cargar este stage ManagerNavesV3 row 50: missing (the table has 4 rows)"}));
}

// The level map asks about every level it shows, so the table is read once and not at each question; a test
// or a run that points the game at other tables is heard as soon as it does.
TEST(GameControllerStage, TheLevelTableIsReadOnceUntilTheTextRootIsSetAgain) {
    CraftedTable table({"3,50,20,10,10,10,7,1,1,2,1,0,1"});
    GameController gc;
    gc.cargarStage(1);
    EXPECT_EQ(gc.ordas, 3);
    // The temporary stream closes at the end of this statement, so the new row is on disk when the
    // next load still answers with the old one.
    std::ofstream(table.dir.path / "ManagerNavesV3.txt") << "2,50,20,10,10,10,9,0,3,0,0,0,0\n";
    gc.cargarStage(1);
    EXPECT_EQ(gc.ordas, 3);
    // Setting the same folder again is enough to drop the table held in memory.
    gs::setTextResourceRoot(table.dir.path);
    gc.cargarStage(1);
    EXPECT_EQ(gc.ordas, 2);
    EXPECT_EQ(gc.totalNaves, 9);

    gs::test::TempDir empty;
    gs::setTextResourceRoot(empty.path);
    gs::LogCapture cap;
    // The problem is returned, not logged. That the table is missing is remembered too: twenty
    // questions and one load bring a single "not found" line.
    for (int level = 1; level <= 20; ++level)
        EXPECT_EQ(gc.levelProblem(level), gs::cat("ManagerNavesV3 row ", level, ": the table is missing"));
    gc.cargarStage(4);
    EXPECT_EQ(gc.ordas, 2);
    std::vector<std::string> lines;
    for (const auto& l : cap.lines()) lines.push_back(l.text);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Text resource not found: ManagerNavesV3",
                         "No se puede cargar este stage ManagerNavesV3 row 4: the table is missing"}));
    Globals::restoreInitialState();
}

TEST(GameControllerStage, HelpersByLevel) {
    GameController gc;
    // The levels lie on both sides of each change: 2 and 3, 10 and 11, 30 and 31, 50 and 51.
    const std::pair<int, int> limits[] = {{1, 1},  {2, 1},  {3, 2},  {10, 2}, {11, 3},
                                          {30, 3}, {31, 4}, {50, 4}, {51, 5}, {100, 5}};
    for (auto [level, limit] : limits) {
        Globals::Nivel = level;
        EXPECT_EQ(gc.limitenaves(), limit) << level;
    }
    Globals::Puntos = 1234.9;
    // The fraction is cut off, not rounded: 1234.9 gives 1234.
    EXPECT_EQ(gc.getPuntos(), 1234);
    // The level and the score are static and would otherwise carry over into the next test of the
    // same run.
    Globals::restoreInitialState();
}
