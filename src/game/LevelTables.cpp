/*
 * Reads rows of two comma-separated number tables into arrays of ints, refusing a row with the
 * wrong number of fields, a field that isn't a whole number or a value outside its range. Both
 * readers share one path: split, trim, parse, then check ranges. A level row adds two steps, a
 * first look at its kind to choose the ranges and a last check that its percentages total 100.
 * Problems travel back as text beside the values, and nothing is kept between calls.
 */
#include "game/LevelTables.h"

#include <charconv>

namespace LevelTables {

namespace {

constexpr std::string_view kLevelTable = "ManagerNavesV3";
constexpr std::string_view kTimeTable = "TimeAndPoints";

// Used only in error text, by position: a name moved here without its range in rowRanges would
// blame the wrong field.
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

struct Range {
    int lo, hi;
};

std::string str(int v) {
    return std::to_string(v);
}
// Sizes get their own overload so that a size_t is not narrowed to int on its way into a message.
std::string str(size_t v) {
    return std::to_string(v);
}
std::string str(const Range& r) {
    return str(r.lo) + " to " + str(r.hi);
}

// The early return matters: with no other character in the text both searches give npos, and there
// would be no first character to start from.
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
        out += c < 0x20 || c >= 0x7f ? '?' : static_cast<char>(c);
    }
    // Text of exactly 16 bytes is shown whole; from 17 on the dots tell the reader that something
    // was cut.
    if (text.size() > kShown) out += "...";
    return out + "\"";
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            // The text after the last comma is always a field, even when empty, so a trailing
            // comma counts as one field more.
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
    // The views borrow from `line`, which stays alive for the whole call.
    const std::vector<std::string_view> fields = splitFields(line);
    for (size_t i = 0; i < N; ++i) {
        // Sets the problem and returns false, so that each check can leave the function in one
        // statement.
        const auto fail = [&](const std::string& why) {
            problem = where(table, row, static_cast<int>(i), names[i]) + why;
            return false;
        };
        // Checked before the index below. A short row is blamed on the first field it lacks: with
        // 12 of 13 fields that is field 13, the whirlpool flag.
        if (i >= fields.size())
            return fail("missing (a row has " + str(N) + " fields, this one " + str(fields.size()) + ")");
        const std::string_view text = trim(fields[i]);
        if (text.empty()) return fail("empty");
        int v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // Tested ahead of the general failure, since an overflowing number is still a number and
        // is better described by the range it misses.
        if (ec == std::errc::result_out_of_range) return fail(quote(text) + " is not " + str(ranges[i]));
        if (ec != std::errc() || end != text.data() + text.size())
            return fail(quote(text) + " is not a whole number");
        out[i] = v;
    }
    // Reached only when the first N fields are whole numbers. The surplus field has no name, so
    // the message gives its place alone, field 14 for a level row.
    if (fields.size() > N) {
        problem = where(table, row, static_cast<int>(N)) + "one too many (a row has " + str(N) +
                  " fields, this one " + str(fields.size()) + ")";
        return false;
    }
    // Waits until the whole row has parsed, so a range fault is reported only for a row of the
    // right shape.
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
    // A kind outside 0 to 3 also gets the lower limit 0 here; the range of r[8] is what refuses
    // it.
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

// Field 9 is parsed twice, here to pick the ranges and in readNumbers to be validated and stored.
RowRead parseLevelRow(std::string_view line, int level) {
    RowRead read;
    // The kind decides the other fields' ranges, so it is read on its own first.
    const std::vector<std::string_view> fields = splitFields(line);
    int kind = kTimed;
    // Index 8 exists only with nine fields or more; a shorter row keeps the default kind and fails
    // in readNumbers as missing a field.
    if (fields.size() > 8) {
        const std::string_view text = trim(fields[8]);
        int v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc() && end == text.data() + text.size()) kind = v;
    }
    if (!readNumbers(kLevelTable, level, line, kRowFieldNames, rowRanges(kind), read.row, read.problem))
        return read;
    // The percentages sit at indexes 1 to 5, which the message counts from 1 as fields 2 to 6.
    int sum = 0;
    for (int i = 1; i <= 5; ++i) sum += read.row[i];
    if (sum != 100)
        read.problem = std::string(kLevelTable) + " row " + str(level) +
                       ", fields 2 to 6 (type percentages): they add up to " + str(sum) + ", not 100";
    return read;
}

// Levels count from 1 and lines from 0, so level 1 is lines[0]. Both bounds are tested before that
// index is used.
RowRead readLevelRow(const std::vector<std::string>& lines, int level) {
    if (level < 1 || level > kLevels) {
        RowRead read;
        read.problem = where(kLevelTable, level) + "there is no such level (levels go from 1 to 100)";
        return read;
    }
    if (static_cast<size_t>(level) > lines.size()) {
        RowRead read;
        read.problem = where(kLevelTable, level) + "missing (the table has " + str(lines.size()) + " rows)";
        return read;
    }
    return parseLevelRow(lines[level - 1], level);
}

TimeAndPoints readTimeAndPoints(const std::vector<std::string>& lines) {
    TimeAndPoints table;
    constexpr std::array<Range, 2> kRanges = {Range{1, kMaxSeconds}, Range{1, kMaxPoints}};
    for (int i = 0; i < kLevels; ++i) {
        // A reference into the result, so the text written through it, here or by readNumbers,
        // lands in this level's slot.
        std::string& problem = table.problems[i];
        if (static_cast<size_t>(i) >= lines.size()) {
            problem = where(kTimeTable, i + 1) + "missing (the table has " + str(lines.size()) + " rows)";
            continue;
        }
        // Keeps a half-read row away from the table: only when both numbers pass are they copied,
        // and otherwise the level stays at 0 and 0.
        std::array<int, 2> values{};
        if (!readNumbers(kTimeTable, i + 1, lines[i], kTimeFieldNames, kRanges, values, problem)) continue;
        table.seconds[i] = values[0];
        table.points[i] = values[1];
    }
    return table;
}

}  // namespace LevelTables
