// The pickups in levels the program plays itself: the bonus grids of a timed level, laid inside the walls
// and cleared for the multi-shot, the stone's crystal carried into the save, and the menu road spending
// the crystals at the exchange for the item that opens the second batch.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LevelRun.h"
#include "game/PrefsArray.h"

namespace gs::test {
namespace {

namespace fs = std::filesystem;

std::string readReport(const fs::path& dir) {
    std::ifstream f(dir / "report.json");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

fs::path runDir(const std::string& name) {
    return fs::temp_directory_path() / ("gridstorm-pickups-" + std::to_string(::getpid()) + "-" + name);
}

TEST(PickupsRun, ATimedLevelLaysItsGridsInsideTheWallsAndAClearedOneGivesTheMultiShot) {
    const fs::path dir = runDir("21");
    const LevelResult r = playLevel(GS_BINARY, 21, dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(playedToItsEnd(r)) << r.outcome;
    const std::string json = readReport(dir);
    ASSERT_NE(json.find("\"bonus_grids\": {"), std::string::npos) << json;
    const double laid = reportNumber(json, "laid"), cleared = reportNumber(json, "cleared");
    std::printf("level 21: %s, %.0f points; grids laid %.0f, cleared %.0f; crystals %.0f\n",
                r.outcome.c_str(), r.points, laid, cleared, reportNumber(json, "crystals"));
    EXPECT_GE(laid, 1) << "at 500 points";
    EXPECT_GE(cleared, 1) << "a clearing is counted as it gives the multi-shot and its line";
    EXPECT_LE(cleared, laid);
    // Columns 7 apart about the centre, rows from 42 toward the centre: never past a wall at 80.
    EXPECT_LE(reportNumber(json, "farthest_x"), 42);
    EXPECT_LE(reportNumber(json, "farthest_z"), 42);
    fs::remove_all(dir);
}

TEST(PickupsRun, TheStonesCrystalReachesTheSaveAndTheMenuRoadTradesItForTheItemThatOpensLevel21) {
    const fs::path dir = runDir("stone");
    const LevelResult r = playLevel(GS_BINARY, 21, dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const int crystals = static_cast<int>(reportNumber(readReport(dir), "crystals", 0));
    ASSERT_GE(crystals, 1) << "the seed's stone is shot to pieces";
    {
        PreferenceStore save(dir / "data");
        EXPECT_EQ(save.getInt("Crystales"), crystals);
        // A pilot one trade short of the helper drone (the cheaper of the two items that open levels 21 to
        // 40), with its gems and rank, who has played batch 1 through.
        save.setInt("CrystalesCambiados", 3 - crystals);
        save.setInt("Gemas", 2500);
        save.setInt("Range", 16);
        save.setString("NivelMaximo", PrefsArray::encodeIntArray({21, 21, 0, 0, 0}));
        // Its weapon the best its rank buys: the shop's first errand is the item.
        save.setInt("Weapon", 2);
        save.setString("Waepons",
                       PrefsArray::encodeBoolArray({true, true, true, false, false, false, false}));
        saveLives(save, 6);
        save.commit();
    }
    const fs::path report = dir / "road.json";
    const std::string cmd = std::string(GS_BINARY) +
                            " --headless --autopilot --seed 1 --seconds 240 --data-dir " +
                            (dir / "data").string() + " --report " + report.string() + " 2>&1";
    std::string output;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
        EXPECT_EQ(pclose(p), 0) << output;
    }
    std::ifstream f(report);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string json = ss.str();
    PreferenceStore save(dir / "data");
    EXPECT_EQ(save.getInt("CrystalesCambiados"), 3) << "every crystal held was traded";
    EXPECT_EQ(save.getInt("Crystales"), static_cast<int>(reportNumber(json, "crystals", 0)));
    const std::vector<bool> owned = PrefsArray::decodeBoolArray("ItemUsed", save.getString("ItemUsed"));
    ASSERT_GT(owned.size(), 3u);
    EXPECT_TRUE(owned[2]) << "the helper drone, which opens levels 21 to 40";
    const std::vector<int> played = reportArray(json, "levels_played");
    ASSERT_FALSE(played.empty()) << json;
    EXPECT_GE(played.front(), 21) << json;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gs::test
