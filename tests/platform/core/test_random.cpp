#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace gs {
namespace {

constexpr int kDraws = 20000;

TEST(Random, IntRangeCoversHalfOpenIntervals) {
    struct Case {
        int a, b, lo, hi;  // every value in [lo, hi] must appear and nothing else
    };
    const Case cases[] = {
        {0, 3, 0, 2},    // [a, b)
        {3, 0, 1, 3},    // (b, a]
        {-2, 2, -2, 1},  //
        {5, 4, 5, 5},    // one value, a itself
        {7, 7, 7, 7},    // a == b
    };
    Random random(11);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.range(c.a, c.b);
            ASSERT_GE(v, c.lo) << c.a << ", " << c.b;
            ASSERT_LE(v, c.hi) << c.a << ", " << c.b;
            seen.insert(v);
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.a << ", " << c.b;
    }
}

TEST(Random, IntRangeHandlesTheFullIntSpan) {
    Random random(3);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(random.range(INT_MIN, INT_MAX), INT_MAX);
        EXPECT_GT(random.range(INT_MAX, INT_MIN), INT_MIN);
    }
}

TEST(Random, IntRangeIsUnbiasedForAwkwardSpans) {
    // A span of 3 * 2^30: reducing a 32-bit draw modulo the span would make the first third of the range
    // twice as likely as the rest (one half instead of one third).
    const int a = INT_MIN;
    const int b = 1 << 30;                 // INT_MIN + 3 * 2^30
    const int firstThirdEnd = -(1 << 30);  // INT_MIN + 2^30
    Random random(5);
    int inFirstThird = 0;
    for (int i = 0; i < kDraws; ++i) inFirstThird += random.range(a, b) < firstThirdEnd;
    EXPECT_NEAR(inFirstThird / static_cast<double>(kDraws), 1.0 / 3.0, 0.02);

    // And small spans come out even.
    int counts[3] = {};
    for (int i = 0; i < kDraws * 3; ++i) ++counts[random.range(0, 3)];
    for (int count : counts) EXPECT_NEAR(count, kDraws, kDraws * 0.05);
}

TEST(Random, FloatDrawsStayWithinClosedBoundsInEitherOrder) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {{2.0f, 5.0f}, {5.0f, 2.0f}, {-1.0f, 1.0f}, {0.1f, 0.3f}, {3.0f, 3.0f}};
    Random random(17);
    for (const Case& c : cases) {
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        float minSeen = hi;
        float maxSeen = lo;
        for (int i = 0; i < kDraws; ++i) {
            const float v = random.range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            minSeen = std::min(minSeen, v);
            maxSeen = std::max(maxSeen, v);
        }
        EXPECT_LT(minSeen - lo, (hi - lo) * 0.001f + 1e-6f) << c.a << ", " << c.b;
        EXPECT_LT(hi - maxSeen, (hi - lo) * 0.001f + 1e-6f) << c.a << ", " << c.b;
    }
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.value();
        ASSERT_TRUE(v >= 0.0f && v <= 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(Random, SameSeedSameSequence) {
    Random a(1234);
    Random b(1234);
    Random other(1235);
    int differences = 0;
    for (int i = 0; i < 200; ++i) {
        const int ia = a.range(0, 1000);
        ASSERT_EQ(ia, b.range(0, 1000));
        ASSERT_EQ(a.range(-1.0f, 1.0f), b.range(-1.0f, 1.0f));
        ASSERT_EQ(a.onUnitSphere(), b.onUnitSphere());
        ASSERT_EQ(a.rotation(), b.rotation());
        differences += ia != other.range(0, 1000);
    }
    EXPECT_GT(differences, 150);

    // Reseeding restarts the sequence.
    Random c(99);
    const float first = c.value();
    c.value();
    c.seed(99);
    EXPECT_EQ(c.value(), first);
}

TEST(Random, SequenceIsStableAcrossBuilds) {
    // Saved replays depend on these exact draws; changing the generator breaks every recorded seed.
    Random random(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(random.range(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{83, 378, 680, 924, 991, 769, 719, 850}));
}

TEST(Random, ScriptedOutcomesComeFirstThenDrawingResumes) {
    Random scripted(8);
    Random plain(8);
    scripted.script({0.25, 7.9, -3.0});
    scripted.script({42.0});  // queued behind the first batch
    EXPECT_EQ(scripted.scriptedLeft(), 4u);

    // Shape and rotation draws leave the queue alone.
    EXPECT_EQ(scripted.insideUnitCircle(), plain.insideUnitCircle());
    EXPECT_EQ(scripted.insideUnitSphere(), plain.insideUnitSphere());
    EXPECT_EQ(scripted.onUnitSphere(), plain.onUnitSphere());
    EXPECT_EQ(scripted.rotation(), plain.rotation());
    EXPECT_EQ(scripted.scriptedLeft(), 4u);

    EXPECT_EQ(scripted.value(), 0.25f);
    EXPECT_EQ(scripted.range(0, 10), 7);           // truncated
    EXPECT_EQ(scripted.range(1.0f, 2.0f), -3.0f);  // as is, even outside the range
    EXPECT_EQ(scripted.range(5, 5), 42);           // even a one-value range takes it
    EXPECT_EQ(scripted.scriptedLeft(), 0u);

    // Scripted calls drew nothing, so the sequence continues where it was.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(scripted.range(0, 100), plain.range(0, 100));

    scripted.script({0.5, 0.5});
    scripted.clearScript();
    EXPECT_EQ(scripted.scriptedLeft(), 0u);
    EXPECT_EQ(scripted.value(), plain.value());

    scripted.script({-2.5, 1e12});
    EXPECT_EQ(scripted.range(0, 10), -2);       // toward zero
    EXPECT_EQ(scripted.range(0, 10), INT_MAX);  // saturated rather than overflowing
}

TEST(Random, ShapesAreUniform) {
    Random random(21);
    int circleInner = 0;
    int sphereInner = 0;
    int sphereBand = 0;
    int rotationBand = 0;
    glm::vec3 sphereSum(0.0f);
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec2 c = random.insideUnitCircle();
        const glm::vec3 s = random.insideUnitSphere();
        const glm::vec3 d = random.onUnitSphere();
        const glm::quat q = random.rotation();
        ASSERT_LE(glm::length(c), 1.0f);
        ASSERT_LE(glm::length(s), 1.0f);
        ASSERT_NEAR(glm::length(d), 1.0f, 1e-5f);
        ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
        circleInner += glm::length(c) < 0.5f;
        sphereInner += glm::length(s) < 0.5f;
        sphereBand += std::fabs(d.z) < 0.5f;
        rotationBand += std::fabs((q * glm::vec3(0.0f, 0.0f, 1.0f)).y) < 0.5f;
        sphereSum += d;
    }
    // Uniform by area and volume: half the radius holds a quarter of the disc and an eighth of the ball.
    // Uniform on the sphere: each coordinate is uniform in [-1, 1], so |z| < 0.5 half of the time.
    EXPECT_NEAR(circleInner / static_cast<double>(kDraws), 0.25, 0.015);
    EXPECT_NEAR(sphereInner / static_cast<double>(kDraws), 0.125, 0.015);
    EXPECT_NEAR(sphereBand / static_cast<double>(kDraws), 0.5, 0.015);
    EXPECT_NEAR(rotationBand / static_cast<double>(kDraws), 0.5, 0.015);
    EXPECT_LT(glm::length(sphereSum / static_cast<float>(kDraws)), 0.03f);
}

TEST(Random, GameAndPresentationSourcesAreIndependent) {
    ASSERT_NE(&gameRandom(), &presentationRandom());
    gameRandom().seed(77);
    std::vector<int> alone;
    for (int i = 0; i < 50; ++i) alone.push_back(gameRandom().range(0, 1 << 20));

    gameRandom().seed(77);
    presentationRandom().script({0.5});
    std::vector<int> interleaved;
    for (int i = 0; i < 50; ++i) {
        presentationRandom().value();
        presentationRandom().onUnitSphere();
        interleaved.push_back(gameRandom().range(0, 1 << 20));
    }
    EXPECT_EQ(alone, interleaved);
    EXPECT_EQ(gameRandom().scriptedLeft(), 0u);
}

}  // namespace
}  // namespace gs
