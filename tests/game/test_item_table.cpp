// Which items have an effect in play: the game's own answer, and a test's override of it that must not
// outlive the test.

#include "game/ItemTable.h"

#include <gtest/gtest.h>

#include <array>

#include "support/StaticStateGuard.h"

namespace gs::test {
namespace {

std::array<bool, ItemTable::kCount> effects() {
    std::array<bool, ItemTable::kCount> now{};
    for (int i = 0; i < ItemTable::kCount; ++i) now[static_cast<size_t>(i)] = ItemTable::hasEffect(i);
    return now;
}

TEST(ItemTable, AnOverrideHoldsWhileItLivesAndNestedOnesUnwindInTurn) {
    StaticStateGuard guard;
    ASSERT_EQ(effects(), ItemTable::kWithEffect);
    {
        const ItemTable::EffectOverride every{true};
        EXPECT_TRUE(ItemTable::hasEffect(2) && ItemTable::hasEffect(8));
        {
            ItemTable::EffectOverride inner;
            inner.set(0, false).set(ItemTable::kCount, true);  // past the last item: nothing to change
            EXPECT_FALSE(ItemTable::hasEffect(0));
            EXPECT_TRUE(ItemTable::hasEffect(2)) << "the inner one starts from the outer one";
        }
        EXPECT_EQ(effects(), (std::array<bool, ItemTable::kCount>{true, true, true, true, true, true, true,
                                                                  true, true}));
    }
    EXPECT_EQ(effects(), ItemTable::kWithEffect);
}

TEST(ItemTable, TheEmptySlotAndStrayIdsNeverHaveAnEffect) {
    StaticStateGuard guard;
    const ItemTable::EffectOverride every{true};
    for (const int id : {-1, ItemTable::kEmptySlot, ItemTable::kChoices, 12})
        EXPECT_FALSE(ItemTable::hasEffect(id)) << id;
}

}  // namespace
}  // namespace gs::test
