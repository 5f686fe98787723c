// The percentiles of a window's frame times in its report: by the nearest rank, so one slow frame in a
// hundred stays out of the 99th percentile and two are in it; a run without frames reports zero.

#include <gtest/gtest.h>

#include "platform/app/FrameTimes.h"

namespace gs {
namespace {

TEST(FrameTimes, PercentilesAreTheNearestRankOfTheFramesAdded) {
    auto times = [](std::initializer_list<double> ms) {
        FrameTimes t;
        for (double m : ms) t.add(m);
        return t;
    };
    FrameTimes hundred;
    for (int i = 0; i < 99; ++i) hundred.add(10);
    hundred.add(80);
    FrameTimes twoHundred = hundred;
    for (int i = 0; i < 100; ++i) twoHundred.add(10);
    const struct {
        const char* what;
        FrameTimes t;
        double q, want;
    } cases[] = {
        {"no frames", FrameTimes{}, 0.5, 0},
        {"one frame", times({7}), 0.99, 7},
        {"median of an odd count, added out of order", times({5, 1, 3}), 0.5, 3},
        {"median of an even count is the lower middle", times({4, 1, 3, 2}), 0.5, 2},
        {"one slow frame in a hundred", hundred, 0.99, 10},
        {"the slowest is the whole", hundred, 1.0, 80},
        {"one slow frame in two hundred", twoHundred, 0.99, 10},
        {"two slow frames in a hundred",
         [&] {
             FrameTimes t = hundred;
             t.add(80);
             return t;
         }(),
         0.99, 80},
        {"the fastest", times({5, 1, 3}), 0.0, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.t.percentile(c.q), c.want) << c.what;
}

}  // namespace
}  // namespace gs
