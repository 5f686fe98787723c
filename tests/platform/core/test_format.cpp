// The one value formatter of log lines and texts.

#include <gtest/gtest.h>

#include "platform/core/Log.h"

using namespace gs;

TEST(Format, ValuesPrintTheWayTheGameShowsThem) {
    const std::pair<std::string, std::string> cases[] = {
        {formatValue(true), "True"},
        {formatValue(false), "False"},
        {formatValue(3.0f), "3"},
        {formatValue(-0.0f), "0"},
        {formatValue(1e6), "1000000"},
        {formatValue(0.1f), "0.1"},  // the shortest text that reads back as the same float
        {formatValue(2.5), "2.5"},
        {formatValue(1.0 / 3.0), "0.3333333333333333"},
        {formatValue(-7), "-7"},
        {formatValue(glm::vec3(1, 2.26f, -3)), "(1.0, 2.3, -3.0)"},
        {formatValue(glm::vec2(0.5f, 0)), "(0.5, 0.0)"},
        {cat("Nivel ", 3, " ", true, " ", 0.5f), "Nivel 3 True 0.5"},
    };
    for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

TEST(Format, LogCaptureSeesExactLinesAndLevels) {
    LogCapture outer;
    {
        LogCapture inner;
        logValues("Todo");
        logError("Corrupt preference file for Items");
        EXPECT_TRUE(inner.contains("Todo"));
        EXPECT_EQ(inner.lines()[1].level, LogLevel::Error);
    }
    logWarning("after");
    EXPECT_EQ(outer.lines().size(), 3u);  // captures nest: the outer one saw everything
    EXPECT_EQ(outer.count("Corrupt preference file for Items"), 1);
}
