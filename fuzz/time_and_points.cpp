// The "TimeAndPoints" reader: any text gives 100 levels, each either read whole and in range or refused
// with one tidy line naming the table, the row and the field, at 0 seconds and 0 points.

#include <cstdint>
#include <string>
#include <string_view>

#include "Check.h"
#include "game/LevelTable.h"
#include "platform/storage/TextResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace LevelTable;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TimeAndPoints table = readTimeAndPoints(gs::splitLines(text));
    FUZZ_CHECK(table.seconds.size() == kLevels && table.points.size() == kLevels &&
               table.problems.size() == kLevels);
    for (int i = 0; i < kLevels; ++i) {
        if (table.problems[i].empty()) {
            FUZZ_CHECK(table.seconds[i] >= 1 && table.seconds[i] <= kMaxSeconds);
            FUZZ_CHECK(table.points[i] >= 1 && table.points[i] <= kMaxPoints);
        } else {
            FUZZ_CHECK(fuzz::isOneTidyLine(table.problems[i]));
            FUZZ_CHECK(table.problems[i].rfind("TimeAndPoints row " + std::to_string(i + 1), 0) == 0);
            FUZZ_CHECK(table.seconds[i] == 0 && table.points[i] == 0);
        }
    }
    return 0;
}
