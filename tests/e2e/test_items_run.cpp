// Levels played by the program with items in their slots: the autopilot presses each ready button, and
// every item it holds is used before the level ends.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LevelRun.h"
#include "game/ItemTable.h"
#include "game/PrefsArray.h"

namespace gs::test {
namespace {

constexpr int kEmpty = ItemTable::kEmptySlot;

struct ItemsRun {
    int level;
    std::array<int, 3> slots;
};

class PlayedWithItems : public ::testing::TestWithParam<ItemsRun> {};

TEST_P(PlayedWithItems, EndsWithinFifteenMinutesUsingEveryItemItHolds) {
    const ItemsRun run = GetParam();
    const std::string name = std::to_string(run.level) + "-" + std::to_string(run.slots[0]) +
                             std::to_string(run.slots[1]) + std::to_string(run.slots[2]);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("gridstorm-items-" + std::to_string(::getpid()) + "-" + name);
    const LevelResult r = playLevel(GS_BINARY, run.level, dir, 900, 6, true, "", [&](PreferenceStore& save) {
        // Items 0, 1 and 3 to 7 owned (and the empty slot), in the slots of this run.
        save.setString("ItemUsed", PrefsArray::encodeBoolArray(
                                       {true, true, false, true, true, true, true, true, false, true}));
        save.setString("Items", PrefsArray::encodeIntArray({run.slots[0], run.slots[1], run.slots[2]}));
    });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(r.outcome == "won" || r.outcome == "lost") << r.outcome << "\n" << r.output;
    ASSERT_EQ(r.itemsUsed.size(), static_cast<size_t>(ItemTable::kCount)) << r.output;
    for (const int item : run.slots)
        if (item != kEmpty) {
            EXPECT_GE(r.itemsUsed[static_cast<size_t>(item)], 1) << "item " << item;
        }
    for (int item : {2, 8}) EXPECT_EQ(r.itemsUsed[static_cast<size_t>(item)], 0) << "item " << item;
    // The missions won are saved as done at once: none of them is current in the save the run leaves.
    {
        PreferenceStore save(dir / "data");
        const std::vector<bool> current = PrefsArray::decodeBoolArray("Misiones", save.getString("Misiones"));
        for (const int n : r.missionsWon) {
            ASSERT_LT(static_cast<size_t>(n - 1), current.size());
            EXPECT_FALSE(current[static_cast<size_t>(n - 1)]) << "mission " << n;
        }
    }
    std::filesystem::remove_all(dir);
}

// A save that can buy the helper drone and the mirror clone, with the multi-shot in a slot and both allies'
// missions current: the autopilot buys both through the shop's buttons, puts them in the loadout's empty
// slots, and in level 1 uses all three (the clone while the side guns run), which wins both missions.
TEST(AlliesRun, TheAutopilotBuysBothAlliesSlotsThemAndWinsTheirMissionsInPlay) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("gridstorm-allies-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    {
        PreferenceStore save(dir / "data");
        saveLives(save, 6);
        save.setInt("Gemas", 16000);  // 1,000 for the drone and 15,000 for the clone
        save.setInt("Range", 57);
        save.setInt("CrystalesCambiados", 80);
        // Weapons 0 to 5 owned and the fifth equipped: no weapon left that the gems buy.
        save.setString("Waepons", PrefsArray::encodeBoolArray({true, true, true, true, true, true, false}));
        save.setInt("Weapon", 5);
        save.setString("ItemUsed", PrefsArray::encodeBoolArray(
                                       {true, false, false, false, false, false, true, false, false, true}));
        save.setString("Items", PrefsArray::encodeIntArray({6, kEmpty, kEmpty}));
        std::vector<bool> current(25, false);
        current[11] = current[12] = true;  // missions 12 and 13; the map draws the third
        save.setString("Misiones", PrefsArray::encodeBoolArray(current));
        save.commit();
    }
    const fs::path report = dir / "report.json", log = dir / "log.txt";
    const std::string cmd =
        std::string(GS_BINARY) + " --headless --autopilot --seed 1 --seconds 75 --data-dir " +
        (dir / "data").string() + " --report " + report.string() + " --log " + log.string() + " 2>&1";
    std::string output;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
        EXPECT_EQ(pclose(p), 0) << output;
    }
    std::stringstream json, text;
    json << std::ifstream(report).rdbuf();
    text << std::ifstream(log).rdbuf();
    const std::string lines = text.str();
    // Bought in the shop, one after the other, and placed in slots 1 and 2.
    size_t at = 0;
    for (const char* press : {"presses Shop", "presses Tab1", "presses Items/Item2", "presses Items/Buy",
                              "presses Items/Item8", "presses Items/Buy", "presses ItemPanel/Slot1/Left",
                              "presses ItemPanel/Slot2/Left", "presses Play"}) {
        at = lines.find(press, at);
        ASSERT_NE(at, std::string::npos) << press << "\n" << lines;
    }
    const std::vector<int> used = reportArray(json.str(), "items_used");
    ASSERT_EQ(used.size(), static_cast<size_t>(ItemTable::kCount)) << json.str();
    for (const int item : {2, 6, 8}) EXPECT_GE(used[static_cast<size_t>(item)], 1) << "item " << item;
    // Level 1 played to its end, both missions won in it.
    EXPECT_EQ(reportArray(json.str(), "levels_played").at(0), 1) << json.str();
    EXPECT_NE(json.str().find("GameWonMenu"), std::string::npos) << json.str();
    for (const char* won : {"gane la mision 11", "gane la mision 12"})
        EXPECT_NE(lines.find(won), std::string::npos) << won;
    {
        PreferenceStore save(dir / "data");
        const std::vector<bool> owned = PrefsArray::decodeBoolArray("ItemUsed", save.getString("ItemUsed"));
        ASSERT_GT(owned.size(), 8u);
        EXPECT_TRUE(owned[2] && owned[8]);
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(TimedAndHordes, PlayedWithItems,
                         ::testing::Values(ItemsRun{21, {3, 7, 4}}, ItemsRun{21, {0, 1, 5}},
                                           ItemsRun{21, {6, kEmpty, kEmpty}}, ItemsRun{22, {3, 7, 4}},
                                           ItemsRun{22, {0, 1, 5}}, ItemsRun{22, {6, kEmpty, kEmpty}}),
                         [](const auto& info) {
                             const ItemsRun& p = info.param;
                             return "Level" + std::to_string(p.level) + "Slots" + std::to_string(p.slots[0]) +
                                    std::to_string(p.slots[1]) + std::to_string(p.slots[2]);
                         });

}  // namespace
}  // namespace gs::test
