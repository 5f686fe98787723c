// The game controller's level row and its helpers.

#include <gtest/gtest.h>

#include <fstream>

#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/storage/TextResources.h"
#include "support/TempDir.h"

namespace {

// A level table of the given rows in a folder of its own, read instead of the game's.
struct CraftedTable {
    gs::test::TempDir dir;
    explicit CraftedTable(const std::vector<std::string>& rows) {
        std::ofstream f(dir.path / "ManagerNavesV3.txt");
        for (const auto& r : rows) f << r << "\n";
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
    EXPECT_EQ(gc.naves, (std::array<int, 5>{3, 1, 0, 0, 0}));  // 7 x 50 / 100 = 3
}

TEST(GameControllerStage, AFailedReadKeepsWhatCameBefore) {
    CraftedTable table({"3,50,20,10,10,10,7,1,1,2,1,0,1", "9,9,9,9,9,9,9,9,9,9,9,9", "1,x,3,4,5,6,7,8,9,1,2,3,4"});
    GameController gc;
    gc.cargarStage(1);
    const auto before = gc.stage;
    gs::LogCapture cap;
    gc.cargarStage(0);
    EXPECT_EQ(gc.stage, before);
    gc.cargarStage(2);  // 12 fields: the first 12 change, the derived values do not
    EXPECT_EQ(gc.stage[11], 9);
    EXPECT_EQ(gc.stage[12], 1);
    EXPECT_EQ(gc.ordas, 3);
    EXPECT_EQ(gc.totalNaves, 7);
    EXPECT_TRUE(gc.jefe);
    gc.cargarStage(3);
    EXPECT_EQ(gc.stage[0], 1);
    EXPECT_EQ(gc.stage[1], 9);
    gc.cargarStage(50);
    int failures = 0;
    for (const auto& l : cap.lines()) failures += l.text.rfind("No se puede cargar este stage ", 0) == 0;
    EXPECT_EQ(failures, 4);
}

TEST(GameControllerStage, HelpersByLevel) {
    GameController gc;
    const std::pair<int, int> limits[] = {{1, 1}, {2, 1}, {3, 2}, {10, 2}, {11, 3}, {30, 3}, {31, 4}, {50, 4},
                                          {51, 5}, {100, 5}};
    for (auto [level, limit] : limits) {
        Globals::Nivel = level;
        EXPECT_EQ(gc.limitenaves(), limit) << level;
    }
    Globals::Puntos = 1234.9;
    EXPECT_EQ(gc.getPuntos(), 1234);
    Globals::restoreInitialState();
}
