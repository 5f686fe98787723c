// Levels played by the program with items in their slots: the autopilot presses each ready button, and
// every item it holds is used before the level ends.

#include <gtest/gtest.h>

#include <array>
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
