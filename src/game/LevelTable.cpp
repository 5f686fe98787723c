/*
 * Turns the text lines of two comma-separated number tables into checked values, and holds the
 * star thresholds of the hundred levels. A line is split at its commas, its fields are parsed as
 * whole numbers and then tested against ranges, and a fault becomes one line of text in the result
 * instead of a log entry. For a level row the ranges depend on the level kind found in that same
 * row, and the type percentages are summed once the fields have passed. Parsing keeps no state
 * between calls; the star count reads its thresholds from Globals.
 */
#include "game/LevelTable.h"

#include <charconv>

#include "game/Globals.h"

namespace LevelTable {

namespace {

// Points for one, two and three stars, level 1 first.
constexpr StarPoints kStarPoints = {{
    // Levels 1-20
    {100, 175, 300},
    {100, 150, 210},
    {500, 850, 1000},
    {200, 250, 350},
    {400, 500, 700},
    {900, 1150, 1400},
    {250, 275, 325},
    {1000, 1250, 1600},
    {260, 290, 350},
    {10000, 12000, 15000},
    {1000, 1300, 1750},
    {575, 620, 680},
    {1800, 2000, 2400},
    {625, 660, 695},
    {2300, 2500, 3200},
    {675, 710, 760},
    {2100, 2400, 2800},
    {2800, 3000, 3400},
    {750, 790, 840},
    {15000, 18000, 21000},
    // Levels 21-40
    {3000, 3300, 3700},
    {825, 850, 885},
    {3600, 3900, 4300},
    {875, 920, 975},
    {4100, 4300, 4800},
    {4300, 4600, 5000},
    {950, 1000, 1100},
    {1000, 1050, 1125},
    {1075, 1125, 1200},
    {26000, 35000, 39000},
    {4900, 5200, 5600},
    {5000, 5300, 5700},
    {1100, 1150, 1250},
    {5400, 5650, 6100},
    {1150, 1200, 1300},
    {4800, 5100, 5500},
    {5700, 6100, 6600},
    {1225, 1300, 1400},
    {1300, 1400, 1500},
    {16000, 20000, 25000},
    // Levels 41-60
    {1365, 1430, 1500},
    {1400, 1450, 1550},
    {1475, 1575, 1675},
    {1500, 1580, 1710},
    {1510, 1550, 1660},
    {3000, 3300, 4000},
    {3350, 3630, 4400},
    {1100, 1250, 1500},
    {6600, 6900, 7500},
    {20000, 23000, 28000},
    {5000, 5200, 5600},
    {5600, 5900, 6400},
    {2400, 2600, 3000},
    {2500, 2650, 2800},
    {5400, 5850, 6075},
    {3000, 3210, 3450},
    {3250, 3445, 3651},
    {3600, 3750, 4000},
    {1600, 1900, 2200},
    {21000, 25000, 29500},
    // Levels 61-80
    {6000, 6500, 7500},
    {3450, 3770, 4350},
    {6950, 7500, 8500},
    {5000, 5300, 6000},
    {5250, 5800, 6500},
    {1300, 1450, 1650},
    {550, 600, 750},
    {6000, 6500, 7500},
    {6250, 6900, 7800},
    {25000, 29000, 33000},
    {6750, 7500, 8200},
    {7000, 7700, 8500},
    {7250, 7900, 8800},
    {7500, 8100, 9000},
    {3800, 4100, 4700},
    {2400, 2650, 3000},
    {5000, 5500, 6200},
    {5500, 6000, 7000},
    {7000, 7700, 8900},
    {27000, 30000, 36000},
    // Levels 81-100
    {10500, 11600, 12800},
    {3100, 3500, 4300},
    {10700, 11900, 13700},
    {6500, 7100, 8000},
    {16500, 17700, 19000},
    {7600, 8000, 8600},
    {5200, 6000, 7000},
    {21000, 22000, 23500},
    {22500, 24000, 26000},
    {26000, 29000, 34000},
    {6300, 6700, 7200},
    {1850, 2000, 2200},
    {3000, 3500, 4300},
    {30000, 31500, 33500},
    {31500, 33000, 35000},
    {33000, 34500, 36900},
    {2400, 2600, 2950},
    {7400, 7800, 8300},
    {37500, 39500, 43000},
    {31000, 62000, 93000},
}};

constexpr std::string_view kLevelTable = "ManagerNavesV3";
constexpr std::string_view kTimeTable = "TimeAndPoints";

// The order must match the indexes in rowRanges, since readNumbers pairs name, range and value by
// position.
constexpr std::array<std::string_view, kRowFields> kRowFieldNames = {"waves",
                                                                     "type 1 percentage",
                                                                     "type 2 percentage",
                                                                     "type 3 percentage",
                                                                     "type 4 percentage",
                                                                     "type 5 percentage",
                                                                     "total ships",
                                                                     "boss flag",
                                                                     "level kind",
                                                                     "spawner kind",
                                                                     "speed flag",
                                                                     "bombs flag",
                                                                     "whirlpool flag"};
constexpr std::array<std::string_view, 2> kTimeFieldNames = {"seconds", "points"};

// Both ends are allowed values: {1, 5} accepts 1 and 5 and refuses 0 and 6.
struct Range {
    int lo, hi;
};

std::string str(int v) {
    return std::to_string(v);
}
std::string str(size_t v) {
    return std::to_string(v);
}
std::string str(const Range& r) {
    return str(r.lo) + " to " + str(r.hi);
}

// Strips spaces and tabs only; another character, a carriage return included, stays in the field
// and makes it fail as a number. A field of nothing but blanks gives an empty view, which
// readNumbers reports as empty.
std::string_view trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A field as it stood, short and printable: whatever the resource holds, the error stays one tidy line.
std::string quote(std::string_view text) {
    constexpr size_t kShown = 16;
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A byte outside printable ASCII becomes a question mark, so a letter stored as two UTF-8
        // bytes shows as two of them.
        out += c < 0x20 || c >= 0x7f ? '?' : static_cast<char>(c);
    }
    if (text.size() > kShown) out += "...";
    return out + "\"";
}

// Returns one field more than there are commas, so an empty line gives one empty field and
// "30,500," gives three, the last empty. The views point into the caller's text, which must
// outlive them.
std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

// The start of every error line: the table, the row, and the field when there is one.
std::string where(std::string_view table, int row, int field = -1, std::string_view name = {}) {
    std::string out = std::string(table) + " row " + str(row);
    if (field >= 0) {
        // `field` counts from 0 and the message from 1: index 8 named "level kind" reads "field 9
        // (level kind)". `row` is printed as given, so callers pass it counted from 1.
        out += ", field " + str(field + 1);
        if (!name.empty()) out += " (" + std::string(name) + ")";
    }
    return out + ": ";
}

// Reads the fields of a row that must have exactly `names.size()` whole numbers; the first fault found,
// field by field, becomes the problem.
template <size_t N>
bool readNumbers(std::string_view table, int row, std::string_view line,
                 const std::array<std::string_view, N>& names, const std::array<Range, N>& ranges,
                 std::array<int, N>& out, std::string& problem) {
    // Works in two passes, first the form of the fields and their number, then their ranges. A
    // letter in field 9 is therefore reported ahead of a value too large in field 1.
    const std::vector<std::string_view> fields = splitFields(line);
    for (size_t i = 0; i < N; ++i) {
        const auto fail = [&](const std::string& why) {
            problem = where(table, row, static_cast<int>(i), names[i]) + why;
            return false;
        };
        if (i >= fields.size())
            return fail("missing (a row has " + str(N) + " fields, this one " + str(fields.size()) + ")");
        const std::string_view text = trim(fields[i]);
        if (text.empty()) return fail("empty");
        int v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // A number too big for an int has no value to print, so its text is quoted beside the
        // allowed range; the range pass below can print the parsed value instead.
        if (ec == std::errc::result_out_of_range) return fail(quote(text) + " is not " + str(ranges[i]));
        // from_chars stops at the first character it can't use, so "12x" parses as 12 with `end`
        // short of the text's end. Checking `end` is what refuses it.
        if (ec != std::errc() || end != text.data() + text.size())
            return fail(quote(text) + " is not a whole number");
        // Stored before its range is known, so after a false return `out` may hold some of the
        // row's values and must not be used.
        out[i] = v;
    }
    if (fields.size() > N) {
        problem = where(table, row, static_cast<int>(N)) + "one too many (a row has " + str(N) +
                  " fields, this one " + str(fields.size()) + ")";
        return false;
    }
    for (size_t i = 0; i < N; ++i) {
        if (out[i] < ranges[i].lo || out[i] > ranges[i].hi) {
            problem =
                where(table, row, static_cast<int>(i), names[i]) + str(out[i]) + " is not " + str(ranges[i]);
            return false;
        }
    }
    return true;
}

// What each field of a row may hold. Waves and ships matter only to the hordes director, which needs at
// least one of each; the other kinds leave them to the debug start and may hold 0.
std::array<Range, kRowFields> rowRanges(int kind) {
    // With kind 1 a row of 0 waves fails as "0 is not 1 to 5", while the same 0 passes for the
    // other kinds.
    const int least = kind == kHordes ? 1 : 0;
    std::array<Range, kRowFields> r{};
    r[0] = {least, kMaxWaves};
    for (int i = 1; i <= 5; ++i) r[i] = {0, 100};
    r[6] = {least, kMaxShips};
    r[7] = {0, 1};
    r[8] = {0, 3};
    r[9] = {0, 3};
    for (int i = 10; i <= 12; ++i) r[i] = {0, 1};
    return r;
}

}  // namespace

// Splits the line once to find the kind, then has readNumbers go through the whole row with the
// ranges that kind gives. On a problem the returned row may be partly filled, so callers check
// ok() before using it.
RowRead parseLevelRow(std::string_view line, int level) {
    RowRead read;
    // The kind decides the other fields' ranges, so it is read on its own first.
    const std::vector<std::string_view> fields = splitFields(line);
    // Stays in force when field 9 is absent or unreadable. That loses no error, because
    // readNumbers meets the same field again and reports it.
    int kind = kTimed;
    if (fields.size() > 8) {
        const std::string_view text = trim(fields[8]);
        int v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc() && end == text.data() + text.size()) kind = v;
    }
    if (!readNumbers(kLevelTable, level, line, kRowFieldNames, rowRanges(kind), read.row, read.problem))
        return read;
    // Runs only after the ranges have passed, so each share is 0 to 100 and the sum is at most
    // 500. Shares of 20, 20, 20, 20 and 10 give "they add up to 90, not 100".
    int sum = 0;
    for (int i = 1; i <= 5; ++i) sum += read.row[i];
    if (sum != 100)
        read.problem = std::string(kLevelTable) + " row " + str(level) +
                       ", fields 2 to 6 (type percentages): they add up to " + str(sum) + ", not 100";
    return read;
}

RowRead readLevelRow(const std::vector<std::string>& lines, int level) {
    // Must come before the cast to size_t below, where a negative level would turn into a huge
    // number, and before the index level - 1.
    if (level < 1 || level > kLevels) {
        RowRead read;
        read.problem =
            where(kLevelTable, level) + "there is no such level (levels go from 1 to " + str(kLevels) + ")";
        return read;
    }
    if (static_cast<size_t>(level) > lines.size()) {
        RowRead read;
        read.problem = where(kLevelTable, level) + "missing (the table has " + str(lines.size()) + " rows)";
        return read;
    }
    return parseLevelRow(lines[level - 1], level);
}

// Goes through the hundred levels whatever it finds, so one bad row costs only its own level.
// Lines after the hundredth are not looked at.
TimeAndPoints readTimeAndPoints(const std::vector<std::string>& lines) {
    TimeAndPoints table;
    constexpr std::array<Range, 2> kRanges = {Range{1, kMaxSeconds}, Range{1, kMaxPoints}};
    for (int i = 0; i < kLevels; ++i) {
        std::string& problem = table.problems[i];
        if (static_cast<size_t>(i) >= lines.size()) {
            problem = where(kTimeTable, i + 1) + "missing (the table has " + str(lines.size()) + " rows)";
            continue;
        }
        // The row is parsed into a local pair and copied only on success. A row like "30,0", whose
        // first number is good, thus leaves its level at 0 seconds and not at 30.
        std::array<int, 2> values{};
        if (!readNumbers(kTimeTable, i + 1, lines[i], kTimeFieldNames, kRanges, values, problem)) continue;
        table.seconds[i] = values[0];
        table.points[i] = values[1];
    }
    return table;
}

// The reference is to a constant that lives as long as the program, so callers may keep it.
const StarPoints& starPoints() {
    return kStarPoints;
}

int starsForPoints(int level, double points) {
    if (level < 1 || level > kLevels) return 0;
    int stars = 0;
    // Counts the thresholds reached without stopping at the first one missed, so their order
    // doesn't matter. With 100, 175 and 300, 180 points give 2 stars, and exactly 300 give 3.
    for (const int threshold : Globals::PuntosHastaEstrellas[level - 1])
        if (threshold > 0 && points >= threshold) ++stars;
    return stars;
}

}  // namespace LevelTable
