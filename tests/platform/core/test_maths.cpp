/*
 * Checks the maths helpers against worked values, moving from scalars through angles, vectors and
 * rotations to smoothing and noise. Results that pass through rounding are compared within a
 * tolerance, while exact equality is kept for results that must be precise, such as landing on a
 * target or returning the identity for a zero vector. Rotations are compared through a distance
 * that ignores the quaternion's sign, and angles through their wrapped difference, so equal poses
 * written differently still match. The tests share only the constant axes and small comparison
 * helpers, so they can run in any order.
 */
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace gs {
namespace {

const glm::vec3 kRight(1.0f, 0.0f, 0.0f);
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
// Forward is +z with +x to the right and +y up. The expected signs of yaw, pitch and signedAngle
// below all depend on this choice.
const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

// The tolerance applies to each component separately, so the distance between the two vectors may
// be slightly larger than tol.
void expectVecNear(const glm::vec3& expected, const glm::vec3& actual, float tol = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

// q and -q are the same rotation, so compare against whichever sign is closer.
float rotationDistance(const glm::quat& a, const glm::quat& b) {
    // Copied into plain vectors so the quaternions can be subtracted and added. If b equals -a the
    // sum is zero, and the smaller length reports no distance.
    const glm::vec4 va(a.x, a.y, a.z, a.w);
    const glm::vec4 vb(b.x, b.y, b.z, b.w);
    return std::min(glm::length(va - vb), glm::length(va + vb));
}

void expectAngleNear(float expected, float actual, float tol) {
    // Comparing the wrapped difference makes 0 and 359.999 only 0.001 apart, where a plain
    // subtraction would report almost a full turn.
    EXPECT_NEAR(0.0f, deltaAngle(expected, actual), tol) << "expected " << expected << " got " << actual;
}

// ---- Scalars -------------------------------------------------------------------------------------------

TEST(Maths, LerpClampsTButUnclampedExtrapolates) {
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(lerp(2.0f, 4.0f, 2.0f), 4.0f);
    // The same call as the line above without the clamp: 2 + (4 - 2) * 2 = 6.
    EXPECT_FLOAT_EQ(lerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_TRUE(equals(lerp(glm::vec3(0.0f), glm::vec3(2.0f), 3.0f), glm::vec3(2.0f)));
    EXPECT_TRUE(equals(lerp(Color(0, 0, 0, 1), Color(1, 1, 1, 0), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f)));
    // A negative t runs backwards past the start: 0 - 1 * (1, -1) = (-1, 1).
    EXPECT_TRUE(
        equals(lerpUnclamped(glm::vec2(0.0f), glm::vec2(1.0f, -1.0f), -1.0f), glm::vec2(-1.0f, 1.0f)));
}

TEST(Maths, InverseLerpIsClampedAndSafeOnAnEmptyRange) {
    EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
    // A descending range works too: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(inverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(inverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // Both ends are equal, so the plain formula would divide 0 by 0. The result must be 0, not
    // NaN.
    EXPECT_FLOAT_EQ(inverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

TEST(Maths, RepeatAndPingPongWrapNegativeTimes) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // repeat wraps into one length, while pingPong folds a period of two lengths. For t = -4 and
    // length 3, repeat gives -4 + 6 = 2; pingPong also moves to 2 within its period of 6, which
    // lies on the rising half and stays 2. For t = 4, repeat gives 1 and pingPong comes back down
    // to 6 - 4 = 2.
    const Case cases[] = {
        {0.0f, 3.0f, 0.0f, 0.0f}, {2.0f, 3.0f, 2.0f, 2.0f},  {4.0f, 3.0f, 1.0f, 2.0f},
        {6.0f, 3.0f, 0.0f, 0.0f}, {-1.0f, 3.0f, 2.0f, 1.0f}, {-4.0f, 3.0f, 2.0f, 2.0f},
        {7.5f, 2.5f, 0.0f, 2.5f}, {-0.5f, 1.0f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(repeat(c.t, c.length), c.repeat, 1e-5f) << "t=" << c.t;
        EXPECT_NEAR(pingPong(c.t, c.length), c.pingPong, 1e-5f) << "t=" << c.t;
    }
}

TEST(Maths, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(approximately(1.0f, 1.00001f));
    // A gap of 0.5 is accepted at a million but would be huge at 1, so the tolerance has to grow
    // with the values compared.
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(approximately(0.0f, 0.0f));
    // Near zero the tolerance shrinks as well: a fixed margin such as 1e-6 would wrongly accept
    // this pair.
    EXPECT_FALSE(approximately(0.0f, 1e-30f));
    EXPECT_TRUE(approximately(-3.0f, -3.0f));
    EXPECT_FALSE(approximately(-3.0f, 3.0f));
}

TEST(Maths, SignTreatsZeroAsPositive) {
    EXPECT_EQ(sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so its sign bit must not turn the answer into -1.
    EXPECT_EQ(sign(-0.0f), 1.0f);
    EXPECT_EQ(sign(-1e-30f), -1.0f);
    EXPECT_EQ(sign(42.0f), 1.0f);
}

TEST(Maths, RoundingSendsHalvesToEven) {
    struct Case {
        float in, out;
    };
    // Exact halves go to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. The entries just
    // below and above 2.5 check that only a true half gets this treatment.
    const Case cases[] = {
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-0.5f, 0.0f},
        {1.5f, 2.0f},
        {0.5f, 0.0f},
        {-1.5f, -2.0f},
        {-2.5f, -2.0f},
        {2.4999998f, 2.0f},
        {2.5000002f, 3.0f},
        {-2.6f, -3.0f},
        {0.0f, 0.0f},
        {8388607.5f, 8388608.0f},  // the largest float with a fraction
        {16777216.0f, 16777216.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
        EXPECT_EQ(roundToIntHalfEven(c.in), static_cast<int>(c.out)) << c.in;
    }
    // EXPECT_EQ treats -0 and 0 as equal, so the table can't tell them apart. This checks that a
    // small negative input gives plain zero.
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.5f)));
    // Converting an out-of-range or NaN float to int is undefined in C++, so the function must
    // handle these first: large values stop at the int limits and NaN becomes 0.
    EXPECT_EQ(roundToIntHalfEven(3e9f), INT_MAX);
    EXPECT_EQ(roundToIntHalfEven(-3e9f), INT_MIN);
    EXPECT_EQ(roundToIntHalfEven(std::nanf("")), 0);
}

// ---- Angles and stepping -------------------------------------------------------------------------------

TEST(Maths, AnglesTakeTheShortWayRound) {
    struct Case {
        float from, to, delta;
    };
    // Results lie above -180 and up to 180. A half turn is reported as +180 from either side, and
    // 181 becomes 181 - 360 = -179. Whole turns drop out, so 720 to 10 is just 10.
    const Case cases[] = {{10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},
                          {0.0f, -180.0f, 180.0f}, {720.0f, 10.0f, 10.0f}, {-90.0f, 90.0f, 180.0f},
                          {45.0f, 45.0f, 0.0f},    {0.0f, 181.0f, -179.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(deltaAngle(c.from, c.to), c.delta, 1e-4f) << c.from << "->" << c.to;

    // The result continues from the start angle and is not wrapped: 350 + 20 * 0.5 = 360, not 0.
    EXPECT_NEAR(lerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(lerpAngle(350.0f, 10.0f, 2.0f), 370.0f, 1e-4f);  // t is clamped
    EXPECT_NEAR(moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    EXPECT_EQ(moveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);  // lands on target as given, not 370
}

TEST(Maths, MoveTowardsNeverOvershoots) {
    float x = 0.0f;
    glm::vec3 p(0.0f);
    const glm::vec3 goal(3.0f, 4.0f, 0.0f);  // 5 away
    // Ten steps are more than either needs: x arrives on the fourth (0.9, then 1) and p on the
    // fifth (4.8, then 5). The remaining steps check that both stay put.
    for (int i = 0; i < 10; ++i) {
        x = moveTowards(x, 1.0f, 0.3f);
        p = moveTowards(p, goal, 1.2f);
        EXPECT_LE(x, 1.0f);
        EXPECT_LE(glm::length(p), 5.0f + 1e-5f);
    }
    // Exact equality, because the last step must return the target itself and not a sum that
    // rounds close to it.
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(p, goal);
    EXPECT_FLOAT_EQ(moveTowards(5.0f, -5.0f, 2.0f), 3.0f);
    expectVecNear(glm::vec3(0.6f, 0.8f, 0.0f), moveTowards(glm::vec3(0.0f), goal, 1.0f));
    // Distance and step are both zero here, so scaling by step over distance would give NaN.
    EXPECT_EQ(moveTowards(goal, goal, 0.0f), goal);
}

TEST(Maths, EqualsUsesSquaredDistanceThreshold) {
    // The squared gap is 2.5e-11 here and 4e-10 on the next line, so the threshold lies between
    // them. The colour case sums four squares of 6.4e-11 to 2.56e-10, which is already too far.
    EXPECT_TRUE(equals(glm::vec3(1.0f), glm::vec3(1.0f + 5e-6f, 1.0f, 1.0f)));
    EXPECT_FALSE(equals(glm::vec3(1.0f), glm::vec3(1.0f + 2e-5f, 1.0f, 1.0f)));
    // Each component alone is under the threshold's square root but together they are not.
    EXPECT_FALSE(equals(Color(0.0f), Color(8e-6f, 8e-6f, 8e-6f, 8e-6f)));
    EXPECT_TRUE(equals(glm::vec2(-2.0f, 3.0f), glm::vec2(-2.0f, 3.0f)));
}

// ---- Vector slerp and angles ---------------------------------------------------------------------------

TEST(Maths, VectorSlerpTurnsDirectionAndBlendsLength) {
    // Length and direction are blended separately: halfway between 2 and 4 is 3, and the direction
    // is 45 degrees between +x and +z.
    const glm::vec3 mid = slerp(kRight * 2.0f, kForward * 4.0f, 0.5f);
    EXPECT_NEAR(glm::length(mid), 3.0f, 1e-5f);
    expectVecNear(glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)) * 3.0f, mid);
    // The angle advances evenly, unlike a normalised lerp.
    EXPECT_NEAR(angle(kRight, slerp(kRight, kForward, 1.0f / 3.0f)), 30.0f, 1e-3f);

    expectVecNear(kForward * 4.0f, slerp(kRight * 2.0f, kForward * 4.0f, 7.0f));  // clamped
    expectVecNear(-kRight, slerpUnclamped(kRight, kForward, 2.0f));               // keeps turning

    // Opposite vectors turn about some perpendicular axis, so the midpoint is perpendicular to both.
    for (const glm::vec3& a : {kRight, kUp, kForward, glm::normalize(glm::vec3(1.0f, 2.0f, 3.0f))}) {
        // For opposite vectors the cross product is zero and gives no turning axis, so one must be
        // picked. Trying all three axes and a slanted vector would expose a pick that happens to
        // be parallel to the input. The lengths 1 and 3 average to 2.
        const glm::vec3 half = slerp(a, -a * 3.0f, 0.5f);
        EXPECT_NEAR(glm::dot(half, a), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(half), 2.0f, 1e-5f);
        expectVecNear(-a * 3.0f, slerp(a, -a * 3.0f, 1.0f));
    }

    // A zero end cannot give a direction: plain lerp.
    expectVecNear(kUp * 0.5f, slerp(glm::vec3(0.0f), kUp, 0.5f));
    expectVecNear(kUp * 1.5f, slerp(kUp * 2.0f, kUp, 0.5f));  // parallel
}

TEST(Maths, VectorAngles) {
    EXPECT_NEAR(angle(kRight, kForward), 90.0f, 1e-5f);
    EXPECT_NEAR(angle(kRight, -kRight * 5.0f), 180.0f, 1e-5f);
    // A zero vector has no direction, so the angle is defined as exactly 0 and not NaN.
    EXPECT_EQ(angle(kRight, glm::vec3(0.0f)), 0.0f);
    // Precise for tiny angles, where acos of a dot product rounds to zero.
    EXPECT_NEAR(angle(kForward, glm::vec3(1e-4f, 0.0f, 1.0f)), 1e-4f * kRad2Deg, 1e-7f);

    // About +y, turning +z toward +x is positive, matching yaw.
    EXPECT_NEAR(signedAngle(kForward, kRight, kUp), 90.0f, 1e-5f);
    // Swapping the two vectors flips the sign, and so does reversing the axis on the next line.
    EXPECT_NEAR(signedAngle(kRight, kForward, kUp), -90.0f, 1e-5f);
    EXPECT_NEAR(signedAngle(kForward, kRight, -kUp), -90.0f, 1e-5f);
}

// ---- Rotations -----------------------------------------------------------------------------------------

TEST(Maths, QuaternionInterpolationTakesTheShortPath) {
    const glm::quat a = angleAxis(10.0f, kUp);
    const glm::quat b = angleAxis(350.0f, kUp);  // 20 degrees away the short way
    EXPECT_NEAR(angle(a, b), 20.0f, 1e-3f);
    // b and -b describe the same rotation, so both must lead through 0 degrees. Without the sign
    // check one of them would go the long way and end up near 180.
    for (const glm::quat& target : {b, -b}) {
        EXPECT_LT(rotationDistance(slerp(a, target, 0.5f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1e-5f);
        EXPECT_LT(rotationDistance(lerp(a, target, 0.5f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1e-5f);
    }
    EXPECT_LT(rotationDistance(slerp(a, b, 5.0f), b), 1e-5f);
    EXPECT_LT(rotationDistance(lerp(a, b, -5.0f), a), 1e-5f);

    const glm::quat c = euler(20.0f, 100.0f, -30.0f);
    const glm::quat d = euler(-60.0f, 10.0f, 80.0f);
    const float total = angle(c, d);
    // A quarter of t must cover a quarter of the angle, which holds for slerp but not in general
    // for a normalised lerp.
    EXPECT_NEAR(angle(c, slerp(c, d, 0.25f)), total * 0.25f, 1e-3f);
    EXPECT_NEAR(glm::length(slerp(c, d, 0.3f)), 1.0f, 1e-5f);
}

TEST(Maths, RotateTowardsStepsThenLands) {
    const glm::quat from = euler(0.0f, 0.0f, 0.0f);
    const glm::quat to = euler(0.0f, 90.0f, 0.0f);
    const glm::quat step = rotateTowards(from, to, 30.0f);
    EXPECT_NEAR(angle(from, step), 30.0f, 1e-3f);
    EXPECT_NEAR(angle(step, to), 60.0f, 1e-3f);
    // The step equals the whole angle, so rounding may decide whether it counts as arrived and a
    // small tolerance is allowed. The larger step on the next line must return the target exactly.
    EXPECT_LT(rotationDistance(rotateTowards(from, to, 90.0f), to), 1e-6f);
    EXPECT_EQ(rotateTowards(from, to, 1000.0f), to);
    EXPECT_EQ(rotateTowards(to, to, 5.0f), to);
}

TEST(Maths, FromToRotationMapsDirections) {
    // Covers unequal lengths, parallel vectors and exactly opposite ones, both along the axes and
    // slanted. The opposite pairs have no unique turning axis, so the function has to choose one.
    const std::vector<std::pair<glm::vec3, glm::vec3>> pairs = {
        {kForward, kRight},
        {kRight * 3.0f, kUp},
        {kUp, kUp * 2.0f},
        {kForward, -kForward},
        {kRight, -kRight},
        {glm::vec3(1, 2, 3), glm::vec3(-1, -2, -3)},
        {glm::vec3(1, 2, 3), glm::vec3(-2, 0.5f, 1)},
    };
    for (const auto& [from, to] : pairs) {
        const glm::quat q = fromToRotation(from, to);
        expectVecNear(glm::normalize(to), q * glm::normalize(from));
        // Many rotations carry one direction onto another, differing by a twist about the target.
        // Requiring the turn to equal the angle between the vectors rules out any extra twist.
        EXPECT_NEAR(angle(glm::quat(1.0f, 0.0f, 0.0f, 0.0f), q), angle(from, to),
                    1e-2f);  // the smallest turn
    }
    EXPECT_EQ(fromToRotation(glm::vec3(0.0f), kUp), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Maths, AngleAxisUsesDegreesAndNormalisesTheAxis) {
    // The axis has length 10. Used without normalising, it would give a quaternion that isn't unit
    // length and would distort the result.
    expectVecNear(kRight, angleAxis(90.0f, kUp * 10.0f) * kForward);
    // A zero axis can't be normalised, so the identity is returned and not NaN.
    EXPECT_EQ(angleAxis(45.0f, glm::vec3(0.0f)), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(Maths, EulerAppliesZThenXThenY) {
    struct Case {
        glm::vec3 angles, in, out;
    };
    // Each pose gives a different answer under any other order of application.
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},  // positive yaw turns +z toward +x
        {{90, 0, 0}, kForward, -kUp},    // positive pitch turns +z downward
        {{0, 0, 90}, kRight, kUp},       {{0, 90, 90}, kRight, kUp},
        {{90, 0, 90}, kRight, kForward}, {{90, 90, 0}, kUp, kRight},
    };
    // Traced for (90, 90, 0): z leaves +y alone, x turns it to +z, then y turns that to +x.
    // Applying y before x would leave +y in place for the first turn and end at +z.
    for (const Case& c : cases) expectVecNear(c.out, euler(c.angles) * c.in);
}

TEST(Maths, EulerAnglesReadBackInRange) {
    struct Case {
        glm::vec3 in, out;
    };
    // With x at 90 or -90, y and z turn about the same line, so only their combination can be
    // recovered and z is reported as 0. At +90 they subtract: 30 - 20 = 10. At -90 they add: 30 +
    // 20 = 50, and -400 + 20 = -380 reads as 340.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},           {{0, 90, 0}, {0, 90, 0}},
        {{0, 180, 0}, {0, 180, 0}},       {{0, 270, 0}, {0, 270, 0}},
        {{0, -90, 0}, {0, 270, 0}},       {{0, 0, 359.9f}, {0, 0, 359.9f}},
        {{359.9f, 0, 0}, {359.9f, 0, 0}}, {{-30, 0, 0}, {330, 0, 0}},
        {{30, -45, 10}, {30, 315, 10}},   {{45, 60, 75}, {45, 60, 75}},
        {{0, 0, 180}, {0, 0, 180}},       {{180, 0, 0}, {0, 180, 180}},  // x is read back within [-90, 90]
        {{90, 0, 0}, {90, 0, 0}},         {{90, 30, 20}, {90, 10, 0}},   // gimbal: y and z fold into y
        {{-90, 30, 20}, {270, 50, 0}},    {{270, 40, 0}, {270, 40, 0}},
        {{90, 0, 90}, {90, 270, 0}},      {{-90, -400, 20}, {270, 340, 0}},
    };
    for (const Case& c : cases) {
        const glm::quat q = euler(c.in);
        const glm::vec3 e = eulerAngles(q);
        SCOPED_TRACE(testing::Message() << "euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        // Compared as wrapped angles, because float noise around zero may read back as just under
        // 360.
        expectAngleNear(c.out.x, e.x, 2e-3f);
        expectAngleNear(c.out.y, e.y, 2e-3f);
        expectAngleNear(c.out.z, e.z, 2e-3f);
        // The wrapped comparison above would also accept 360 or -30, so the range from 0 up to but
        // not including 360 is checked separately.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // Whatever the three angles look like, building a rotation from them must give the same
        // pose again.
        EXPECT_LT(rotationDistance(euler(e), q), 2e-5f);
    }
}

TEST(Maths, EulerAnglesRoundTripAnyRotation) {
    // The fixed seed produces the same poses on each run, so a failure can be repeated.
    Random random(7);
    std::vector<glm::quat> poses;
    for (int i = 0; i < 4000; ++i) poses.push_back(random.rotation());
    // Near and at the gimbal poles, where float noise decides which branch is taken.
    for (float x : {90.0f, -90.0f, 89.999f, -89.999f, 89.99999f, 90.00001f, 270.0f}) {
        // The uneven steps of 37 and 23 degrees give 20 * 16 = 320 poses for each of the seven
        // pitches, or 2240 near the poles besides the 4000 random ones.
        for (float y = -360.0f; y <= 360.0f; y += 37.0f) {
            for (float z = -180.0f; z <= 180.0f; z += 23.0f) poses.push_back(euler(x, y, z));
        }
    }
    poses.push_back(glm::quat(2.0f, 0.0f, 0.0f, 0.0f));  // not unit: read as its normalised rotation
    for (const glm::quat& q : poses) {
        const glm::vec3 e = eulerAngles(q);
        ASSERT_TRUE(e.x >= 0.0f && e.x < 360.0f && e.y >= 0.0f && e.y < 360.0f && e.z >= 0.0f &&
                    e.z < 360.0f);
        // Compared with the normalised q because the last pose has length 2. ASSERT stops at the
        // first bad pose, which keeps thousands of repeated failures out of the output.
        ASSERT_LT(rotationDistance(euler(e), glm::normalize(q)), 1e-5f)
            << "q=(" << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ")";
    }
}

TEST(Maths, LookRotationPointsForwardAndKeepsUp) {
    const glm::quat right = lookRotation(kRight);
    expectVecNear(kRight, right * kForward);
    EXPECT_NEAR(eulerAngles(right).y, 90.0f, 1e-3f);
    expectAngleNear(180.0f, eulerAngles(lookRotation(-kForward)).y, 1e-3f);
    EXPECT_LT(rotationDistance(lookRotation(kForward), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1e-6f);

    const std::vector<std::pair<glm::vec3, glm::vec3>> cases = {
        {glm::vec3(1, 1, 1), kUp},      {glm::vec3(-3, 0.5f, -2), kUp},
        {glm::vec3(0, -1, 0.01f), kUp}, {kForward, glm::vec3(1, 1, 0)},  // rolled: up leans right
        {kRight, glm::vec3(0, 2, 5)},                                    // up not perpendicular to forward
    };
    for (const auto& [forward, up] : cases) {
        const glm::quat q = lookRotation(forward, up);
        // Normalised first because the projection below is correct only for a unit vector. For
        // forward (1, 1, 1) and up +y, dot is 0.577, and removing that part leaves (-1/3, 2/3,
        // -1/3).
        const glm::vec3 f = glm::normalize(forward);
        expectVecNear(f, q * kForward);
        // +y goes to the part of up perpendicular to forward.
        expectVecNear(glm::normalize(up - glm::dot(up, f) * f), q * kUp, 1e-4f);
    }

    // No direction to face, so the identity is returned.
    EXPECT_EQ(lookRotation(glm::vec3(0.0f)), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    for (const glm::vec3& f : {kUp, -kUp * 2.0f}) {  // parallel to up: still faces forward, still a rotation
        const glm::quat q = lookRotation(f, kUp);
        // With up parallel to forward, nothing is left of up after the projection, so the roll is
        // free. Only the facing direction and the unit length can be checked.
        expectVecNear(glm::normalize(f), q * kForward);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
}

// ---- Smoothing -----------------------------------------------------------------------------------------

TEST(Maths, SmoothDampFollowsTheSpringFormula) {
    // Values of the damped-spring step worked by hand for w = 2, x = 0.2.
    float velocity = 0.0f;
    const float out = smoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f);
    // Both expected numbers use one decay factor of about 0.81895: 10 - 12 * 0.81895 = 0.1726 and
    // 4 * 0.81895 = 3.2758. An exact exp(-0.2) of 0.81873 would give about 0.1752, well outside
    // the tolerance, so replacing the approximation breaks this test.
    EXPECT_NEAR(out, 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);

    float still = 1.5f;
    // A zero time step happens when the game is paused. Position and velocity must both survive it
    // unchanged, so motion resumes as it was.
    EXPECT_EQ(smoothDamp(4.0f, 10.0f, still, 0.3f, 0.0f), 4.0f);  // no time, no motion
    EXPECT_EQ(still, 1.5f);
}

TEST(Maths, SmoothDampSettlesWithoutPassingTheTarget) {
    struct Case {
        float from, to, velocity, smoothTime, dt;
    };
    // The two flung cases start at speed 100 with only 1 unit to go, so a 0.1 s step would carry
    // them far past. The zero smooth time must not turn into a division by zero.
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f, 0.5f, 1.0f / 60.0f}, {10.0f, -5.0f, 0.0f, 0.2f, 0.1f},
        {0.0f, 1.0f, 100.0f, 1.0f, 0.1f},  // flung past: clamped
        {0.0f, -1.0f, -100.0f, 1.0f, 0.1f},      {3.0f, 4.0f, 0.0f, 0.0f, 1.0f / 60.0f},  // zero smooth time
    };
    for (const Case& c : cases) {
        float x = c.from;
        float v = c.velocity;
        for (int i = 0; i < 600; ++i) {
            x = smoothDamp(x, c.to, v, c.smoothTime, c.dt);
            // The starting side decides which way an overshoot lies, so the bound is an upper one
            // when rising and a lower one when falling. It is checked on each step, since a brief
            // overshoot could settle again before the end.
            if (c.to > c.from) {
                ASSERT_LE(x, c.to);
            } else {
                ASSERT_GE(x, c.to);
            }
        }
        EXPECT_NEAR(x, c.to, 1e-3f) << c.from << "->" << c.to;
    }
    float v = 100.0f;
    EXPECT_EQ(smoothDamp(0.0f, 1.0f, v, 1.0f, 0.1f), 1.0f);
    // The leftover speed must go along with the overshoot; if it were kept, the next step would
    // push past the target again.
    EXPECT_EQ(v, 0.0f);
}

TEST(Maths, SmoothDampVectorsAndAngles) {
    glm::vec3 p(0.0f, 5.0f, -2.0f);
    glm::vec3 pv(0.0f);
    glm::vec2 q(1.0f, 1.0f);
    glm::vec2 qv(0.0f);
    // 300 steps of 0.02 s make 6 s, which is 20 smooth times and ample for settling within 1e-3.
    // The z of p starts on its target and has to stay there while the other components move.
    for (int i = 0; i < 300; ++i) {
        p = smoothDamp(p, glm::vec3(1.0f, -5.0f, -2.0f), pv, 0.3f, 0.02f);
        q = smoothDamp(q, glm::vec2(-1.0f, 3.0f), qv, 0.3f, 0.02f);
    }
    expectVecNear(glm::vec3(1.0f, -5.0f, -2.0f), p, 1e-3f);
    EXPECT_NEAR(q.x, -1.0f, 1e-3f);
    EXPECT_NEAR(q.y, 3.0f, 1e-3f);

    // 350 -> 10 goes up through 360, never down through 180.
    float a = 350.0f;
    float av = 0.0f;
    for (int i = 0; i < 300; ++i) {
        a = smoothDampAngle(a, 10.0f, av, 0.2f, 0.02f);
        // The angle is left unwrapped and climbs toward 370. A value below 350 would mean it had
        // started the long way down.
        ASSERT_GE(a, 350.0f);
    }
    // The final value is near 370, so it matches 10 only as a wrapped angle.
    expectAngleNear(10.0f, a, 1e-2f);
}

// ---- Noise ---------------------------------------------------------------------------------------------

TEST(Maths, PerlinNoiseIsBoundedSmoothAndDeterministic) {
    // The extremes start at the opposite ends of the range, so the first sample replaces both
    // unless it is itself an extreme.
    float lo = 1.0f;
    float hi = 0.0f;
    // The odd steps keep samples from falling on the same spot in each cell, and give roughly
    // 68,000 points across positive and negative coordinates.
    for (float x = -20.0f; x <= 20.0f; x += 0.137f) {
        for (float y = -20.0f; y <= 20.0f; y += 0.173f) {
            const float n = perlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
            // A shift of 0.001 may change the value by less than 0.01, which limits the slope to
            // about 10 and would reveal jumps at cell borders.
            ASSERT_LT(std::fabs(perlinNoise(x + 1e-3f, y) - n), 0.01f);
            ASSERT_LT(std::fabs(perlinNoise(x, y + 1e-3f) - n), 0.01f);
            ASSERT_EQ(n, perlinNoise(x, y));
        }
    }
    // It actually varies between lattice points and uses a good part of its range.
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);

    // At whole coordinates the noise sits in the middle of its range, so sampling only integers
    // would give a constant 0.5.
    for (int i = -3; i <= 3; ++i) EXPECT_FLOAT_EQ(perlinNoise(static_cast<float>(i), 7.0f), 0.5f);

    // The fade curve makes the slope continuous across cell borders too, so the field shows no creases.
    const float h = 1e-3f;
    for (int k = -4; k <= 4; ++k) {
        for (float other = 0.1f; other < 3.0f; other += 0.45f) {
            const float edge = static_cast<float>(k);
            // Subtracts the slope just left of the border from the slope just right of it. A
            // smooth field gives nearly 0, while a crease leaves a difference that does not shrink
            // with h.
            const float slopeInX = (perlinNoise(edge + h, other) - perlinNoise(edge, other)) / h -
                                   (perlinNoise(edge, other) - perlinNoise(edge - h, other)) / h;
            const float slopeInY = (perlinNoise(other, edge + h) - perlinNoise(other, edge)) / h -
                                   (perlinNoise(other, edge) - perlinNoise(other, edge - h)) / h;
            EXPECT_LT(std::fabs(slopeInX), 0.05f) << "x border " << k << " at y " << other;
            EXPECT_LT(std::fabs(slopeInY), 0.05f) << "y border " << k << " at x " << other;
        }
    }
    // Far from the origin and across the table's wrap it stays valid and continuous.
    const float far = perlinNoise(1e6f + 0.3f, -1e6f + 0.7f);
    // Floats near a million are 0.0625 apart, so the fraction 0.3 is really stored as 0.3125. The
    // test therefore asks only for a value within range.
    EXPECT_TRUE(far >= 0.0f && far <= 1.0f);
    // The two points lie 0.002 apart on either side of 256, so a mismatch in the lattice values
    // there would show up as a jump.
    EXPECT_LT(std::fabs(perlinNoise(255.999f, 0.5f) - perlinNoise(256.001f, 0.5f)), 0.01f);
    // NaN has no cell to look up, so the middle value is returned and NaN does not spread to the
    // caller.
    EXPECT_EQ(perlinNoise(NAN, 1.0f), 0.5f);
}

}  // namespace
}  // namespace gs
