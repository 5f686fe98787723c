// The level table: 100 rows of 13 integers, boss levels at every tenth level, hordes levels long enough
// to earn their first star and short enough to play through.

#include <gtest/gtest.h>

#include <charconv>
#include <numeric>
#include <string_view>

#include "game/Globals.h"
#include "platform/storage/TextResources.h"

namespace {

std::vector<int> fields(std::string_view line) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t comma = std::min(line.find(',', start), line.size());
        int v = 0;
        const auto [end, ec] = std::from_chars(line.data() + start, line.data() + comma, v);
        if (ec != std::errc() || end != line.data() + comma) return {};
        out.push_back(v);
        start = comma + 1;
    }
    return out;
}

}  // namespace

TEST(LevelTable, EveryRowIsValidAndFollowsThePacingRules) {
    const auto lines = gs::loadTextResource("ManagerNavesV3");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 100u);
    Globals::CargarPuntosHastaEstrellas();
    int kinds[4] = {0, 0, 0, 0};
    for (int level = 1; level <= 100; ++level) {
        const std::vector<int> r = fields((*lines)[level - 1]);
        ASSERT_EQ(r.size(), 13u) << "level " << level;
        const int waves = r[0], total = r[6], boss = r[7], kind = r[8], spawner = r[9];
        EXPECT_EQ(std::accumulate(r.begin() + 1, r.begin() + 6, 0), 100) << "level " << level;
        for (int i = 1; i <= 5; ++i) EXPECT_GE(r[i], 0) << "level " << level;
        for (int i = 10; i <= 12; ++i) EXPECT_TRUE(r[i] == 0 || r[i] == 1) << "level " << level;
        EXPECT_GE(waves, 1);
        EXPECT_LE(waves, 5);
        EXPECT_GT(total, 0);
        if (level % 10 == 0) {
            EXPECT_EQ(kind, 2) << "level " << level;
            EXPECT_EQ(boss, 1) << "level " << level;
            EXPECT_EQ(r[10], 0) << "boss levels never run the speed cycle";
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
