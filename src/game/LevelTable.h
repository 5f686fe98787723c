#pragma once
// The rules every level is built from, in one place so no screen or report can drift from another: how
// many levels there are and how the level map batches them, the readers of the two tables every level is
// built from (the level table "ManagerNavesV3", 13 numbers a level, and "TimeAndPoints", a timed level's
// seconds and a level's required points), and the points each level's stars take. The readers take the
// resource's lines and give the values or the one line that says what is wrong; logging and the game state
// are their callers' business, so anything can check a table without a scene.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace LevelTable {

inline constexpr int kLevels = 100;
// The level map opens its levels in batches of twenty, each batch with its own highest open level.
inline constexpr int kBatch = 20;
inline constexpr int kBatches = kLevels / kBatch;
inline constexpr int kRowFields = 13;

// Level kinds (field 9 of a row).
inline constexpr int kTimed = 0, kHordes = 1, kBoss = 2, kNormal = 3;

// The hordes director's share tables cover one to five waves: with more, every wave but the fifth would be
// sent no ship and only wait for an empty arena, so a row never asks for more.
inline constexpr int kMaxWaves = 5;
// At the half a kill to two kills a second a good player manages, 1000 ships are 8 to 33 minutes of one
// level, far past the longest the game means (about 10); and 1000 times a percentage stays far inside an int.
inline constexpr int kMaxShips = 1000;
// An hour: the shipped timed levels run 30 to 600 seconds.
inline constexpr int kMaxSeconds = 3600;
// A hundred times the highest star threshold of any level (93000).
inline constexpr int kMaxPoints = 10'000'000;

// Waves, five type percentages, total ships, boss flag, level kind, spawner kind, speed, bombs and
// whirlpool flags.
using LevelRow = std::array<int, kRowFields>;

struct RowRead {
    LevelRow row{};
    std::string problem;  // empty when the row is good
    bool ok() const { return problem.empty(); }
};

// `line` as row `level` of the level table: 13 whole numbers separated by commas (blanks around a number
// are allowed), each inside its field's range, the percentages adding up to 100. A bad row gives one line
// naming the table, the row and the field, e.g. "ManagerNavesV3 row 12, field 9 (level kind): 4 is not
// 0 to 3".
RowRead parseLevelRow(std::string_view line, int level);
// Row `level` of the table's lines; a level outside 1 to 100 or past the table's end is a bad row.
RowRead readLevelRow(const std::vector<std::string>& lines, int level);

struct TimeAndPoints {
    std::vector<int> seconds = std::vector<int>(kLevels, 0);
    std::vector<int> points = std::vector<int>(kLevels, 0);
    // Per level, the line saying what is wrong with its row; empty when it is good. A bad row leaves its
    // level at 0 seconds and 0 points.
    std::vector<std::string> problems = std::vector<std::string>(kLevels);
};

// The 100 rows "seconds,points" of "TimeAndPoints", each number whole and at least 1.
TimeAndPoints readTimeAndPoints(const std::vector<std::string>& lines);

// Points for one, two and three stars, per level (level 1 first): what the game state loads.
using StarPoints = std::array<std::array<int, 3>, kLevels>;
const StarPoints& starPoints();

// Stars (0 to 3) that `points` earn in `level` by the game state's thresholds for one, two and three stars.
// A level outside 1 to 100, or a threshold left at 0 (not loaded), earns nothing for that star.
int starsForPoints(int level, double points);

}  // namespace LevelTable
