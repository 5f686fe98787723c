// The level table's row reader: any line either reads as a row that a level can be built from, or is
// refused with one tidy line naming the table, the row and the field.

#include <cstdint>
#include <string>

#include "Check.h"
#include "game/LevelTable.h"

namespace {

using namespace LevelTable;

void checkGoodRow(const LevelRow& r) {
    const int kind = r[8];
    FUZZ_CHECK(kind >= kTimed && kind <= kNormal);
    FUZZ_CHECK(r[9] >= 0 && r[9] <= 3);
    for (const int flag : {r[7], r[10], r[11], r[12]}) FUZZ_CHECK(flag == 0 || flag == 1);
    int sum = 0;
    for (int i = 1; i <= 5; ++i) {
        FUZZ_CHECK(r[i] >= 0 && r[i] <= 100);
        sum += r[i];
    }
    FUZZ_CHECK(sum == 100);
    const int least = kind == kHordes ? 1 : 0;
    FUZZ_CHECK(r[0] >= least && r[0] <= kMaxWaves);
    FUZZ_CHECK(r[6] >= least && r[6] <= kMaxShips);
}

std::string written(const LevelRow& r) {
    std::string line;
    for (int i = 0; i < kRowFields; ++i) line += (i ? "," : "") + std::to_string(r[i]);
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the row number, so the row's place in the table is fuzzed too.
    const int level = size ? data[0] % 103 - 1 : 1;
    const std::string line(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);

    const RowRead read = parseLevelRow(line, level);
    if (read.ok()) {
        checkGoodRow(read.row);
        // The row as the table's tool writes it reads back the same.
        const RowRead again = parseLevelRow(written(read.row), level);
        FUZZ_CHECK(again.ok() && again.row == read.row);
    } else {
        FUZZ_CHECK(fuzz::isOneTidyLine(read.problem));
        FUZZ_CHECK(read.problem.rfind("ManagerNavesV3 row " + std::to_string(level), 0) == 0);
    }

    // Through the table: the same answer where the row exists, a refusal past its end or outside 1 to 100.
    const std::vector<std::string> table = {line};
    const RowRead fromTable = readLevelRow(table, level);
    if (level == 1) {
        FUZZ_CHECK(fromTable.ok() == read.ok() && fromTable.problem == read.problem);
        if (read.ok()) FUZZ_CHECK(fromTable.row == read.row);
    } else {
        FUZZ_CHECK(!fromTable.ok() && fuzz::isOneTidyLine(fromTable.problem));
    }
    return 0;
}
