#include "platform/core/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace gs {

// ---- Scalars -------------------------------------------------------------------------------------------

float clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}

float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float repeat(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    const float wrapped = repeat(t, length * 2.0f);
    return length - std::fabs(wrapped - length);
}

bool approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
    return std::fabs(b - a) < tolerance;
}

float sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

float roundHalfEven(float f) {
    if (!std::isfinite(f)) return f;
    // f - trunc(f) is exact for every float, so exact halves are recognised reliably; done by hand rather
    // than with nearbyint so the result never depends on the FPU rounding mode.
    if (std::fabs(f - std::trunc(f)) == 0.5f) return 2.0f * std::round(f * 0.5f) + 0.0f;
    return std::round(f) + 0.0f;  // + 0 turns -0 into +0
}

int roundToIntHalfEven(float f) {
    if (std::isnan(f)) return 0;
    const float r = roundHalfEven(f);
    // 2^31 is exactly representable; anything at or beyond it saturates instead of overflowing.
    if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (r < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

// ---- Angles --------------------------------------------------------------------------------------------

float deltaAngle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

// ---- Vectors and colours -------------------------------------------------------------------------------

glm::vec2 lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * clamp01(t);
}
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * clamp01(t);
}
glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * clamp01(t);
}
glm::vec2 lerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * t;
}
glm::vec3 lerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}
glm::vec4 lerpUnclamped(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    const glm::vec3 toTarget = target - current;
    const float distSq = glm::dot(toTarget, toTarget);
    if (distSq == 0.0f || (maxDistanceDelta >= 0.0f && distSq <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(distSq) * maxDistanceDelta;
}

namespace {

template <typename V>
float squaredDistance(const V& a, const V& b) {
    const V d = a - b;
    return glm::dot(d, d);
}

// A unit vector perpendicular to the unit vector v, chosen from whichever world axis v is least aligned
// with so the cross product is never degenerate.
glm::vec3 anyPerpendicular(const glm::vec3& v) {
    const glm::vec3 other = std::fabs(v.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

bool equals(const glm::vec2& a, const glm::vec2& b) {
    return squaredDistance(a, b) < 1e-10f;
}
bool equals(const glm::vec3& a, const glm::vec3& b) {
    return squaredDistance(a, b) < 1e-10f;
}
bool equals(const Color& a, const Color& b) {
    return squaredDistance(a, b) < 1e-10f;
}

glm::vec3 slerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
    const float lenA = glm::length(a);
    const float lenB = glm::length(b);
    if (lenA < 1e-6f || lenB < 1e-6f) return lerpUnclamped(a, b, t);

    const glm::vec3 dirA = a / lenA;
    const glm::vec3 dirB = b / lenB;
    const glm::vec3 c = glm::cross(dirA, dirB);
    const float sinTheta = glm::length(c);
    const float cosTheta = glm::dot(dirA, dirB);
    const float length = lenA + (lenB - lenA) * t;

    glm::vec3 axis;
    float theta;
    if (sinTheta > 1e-6f) {
        axis = c / sinTheta;
        theta = std::atan2(sinTheta, cosTheta);
    } else if (cosTheta > 0.0f) {
        // Same direction (up to rounding): nothing to turn.
        return glm::normalize(lerpUnclamped(dirA, dirB, t)) * length;
    } else {
        axis = anyPerpendicular(dirA);
        theta = kPi;
    }
    // Rodrigues' rotation of dirA about an axis perpendicular to it.
    const float phi = theta * t;
    const glm::vec3 dir = dirA * std::cos(phi) + glm::cross(axis, dirA) * std::sin(phi);
    return dir * length;
}

glm::vec3 slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

float angle(const glm::vec3& from, const glm::vec3& to) {
    const float lengths = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (lengths < 1e-15f) return 0.0f;
    // atan2 keeps precision for nearly parallel vectors, where acos of the dot product does not.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * kRad2Deg;
}

float signedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    return angle(from, to) * sign(glm::dot(axis, glm::cross(from, to)));
}

// ---- Rotations -----------------------------------------------------------------------------------------

glm::quat angleAxis(float deg, const glm::vec3& axis) {
    const float len = glm::length(axis);
    if (len < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(deg * kDeg2Rad, axis / len);
}

glm::quat slerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
    glm::quat target = b;
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {  // q and -q are the same rotation; take the short way
        target = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        return glm::normalize(a * (1.0f - t) + target * t);
    }
    const float theta = std::acos(std::min(cosTheta, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return glm::normalize(a * wa + target * wb);
}

glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) {
    return slerpUnclamped(a, b, clamp01(t));
}

glm::quat lerp(const glm::quat& a, const glm::quat& b, float t) {
    const float u = clamp01(t);
    const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - u) + target * u);
}

float angle(const glm::quat& a, const glm::quat& b) {
    const glm::quat d = glm::conjugate(a) * b;
    const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(s, std::fabs(d.w)) * kRad2Deg;
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float total = angle(from, to);
    if (total == 0.0f) return to;
    const float t = std::min(1.0f, maxDegrees / total);
    return t >= 1.0f ? to : slerpUnclamped(from, to, t);
}

glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float lenFrom = glm::length(from);
    const float lenTo = glm::length(to);
    if (lenFrom < 1e-12f || lenTo < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = from / lenFrom;
    const glm::vec3 t = to / lenTo;
    const float d = glm::dot(f, t);
    if (d < -0.999999f) {
        const glm::vec3 axis = anyPerpendicular(f);
        return glm::quat(0.0f, axis.x, axis.y, axis.z);  // half a turn about axis
    }
    // The half-way quaternion: (1 + cos, sin * axis) normalised is the rotation by the angle between them.
    const glm::vec3 c = glm::cross(f, t);
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / len;
    const glm::vec3 side = glm::cross(up, f);
    const float sideLen = glm::length(side);
    if (sideLen < 1e-6f) return fromToRotation(glm::vec3(0.0f, 0.0f, 1.0f), f);
    const glm::vec3 x = side / sideLen;
    const glm::vec3 y = glm::cross(f, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, f)));
}

glm::quat euler(float x, float y, float z) {
    const glm::quat qx = angleAxis(x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = angleAxis(y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = angleAxis(z, glm::vec3(0.0f, 0.0f, 1.0f));
    return qy * qx * qz;
}

glm::quat euler(const glm::vec3& degrees) {
    return euler(degrees.x, degrees.y, degrees.z);
}

namespace {

constexpr double kRad2DegD = 180.0 / 3.14159265358979323846;

// Wraps an angle in degrees into [0, 360).
float wrap360(double deg) {
    float d = static_cast<float>(std::fmod(deg, 360.0));
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;  // a tiny negative angle rounds to 360 after the add
    return d + 0.0f;               // turns -0 into +0
}

}  // namespace

glm::vec3 eulerAngles(const glm::quat& q) {
    // Worked in double from the rotation matrix R = Ry(y) * Rx(x) * Rz(z), whose relevant entries are
    //   R[1][2] = -sin x,  R[0][2] = sin y cos x,  R[2][2] = cos y cos x,
    //   R[1][0] = cos x sin z,  R[1][1] = cos x cos z  (row, column).
    double w = q.w, x = q.x, y = q.y, z = q.z;
    const double n = std::sqrt(w * w + x * x + y * y + z * z);
    if (n < 1e-30) return glm::vec3(0.0f);
    w /= n, x /= n, y /= n, z /= n;

    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    const double sinX = -m12;
    // cos x from the column entries rather than sqrt(1 - sin^2 x), which loses half the digits near +-90.
    const double cosX = std::hypot(m02, m22);
    // Float quaternions built for exactly +-90 land within about 3e-7 of zero here; below the threshold the
    // rotation error of dropping z is at most a few millionths of a radian.
    if (cosX < 2e-6) {
        // Gimbal lock: y and z turn about the same axis, so give y the whole twist. With z = 0,
        // R[2][0] = -sin y and R[0][0] = cos y for either sign of x.
        const double yaw = std::atan2(-m20, m00) * kRad2DegD;
        return glm::vec3(wrap360(sinX > 0.0 ? 90.0 : -90.0), wrap360(yaw), 0.0f);
    }
    return glm::vec3(wrap360(std::atan2(sinX, cosX) * kRad2DegD), wrap360(std::atan2(m02, m22) * kRad2DegD),
                     wrap360(std::atan2(m10, m11) * kRad2DegD));
}

// ---- Smoothing -----------------------------------------------------------------------------------------

float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    return SmoothDampStep(smoothTime, dt)(current, target, velocity);
}

glm::vec2 smoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float dt) {
    const SmoothDampStep step(smoothTime, dt);
    return glm::vec2(step(current.x, target.x, velocity.x), step(current.y, target.y, velocity.y));
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
    const SmoothDampStep step(smoothTime, dt);
    return glm::vec3(step(current.x, target.x, velocity.x), step(current.y, target.y, velocity.y),
                     step(current.z, target.z, velocity.z));
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt) {
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, dt);
}

// ---- Noise ---------------------------------------------------------------------------------------------

namespace {

// A fixed shuffle of 0..255, repeated once so corner hashes can index p[p[x] + y + 1] without wrapping.
// Built from a constant seed at compile time so every build and machine sees the same field.
constexpr std::array<uint8_t, 512> makePermutation() {
    std::array<uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<uint8_t>(i);
    uint64_t state = 0x6772696473746f72ull;
    for (int i = 255; i > 0; --i) {
        // splitmix64 step
        state += 0x9e3779b97f4a7c15ull;
        uint64_t r = state;
        r = (r ^ (r >> 30)) * 0xbf58476d1ce4e5b9ull;
        r = (r ^ (r >> 27)) * 0x94d049bb133111ebull;
        r ^= r >> 31;
        const int j = static_cast<int>(r % static_cast<uint64_t>(i + 1));
        const uint8_t tmp = p[i];
        p[i] = p[j];
        p[j] = tmp;
    }
    std::array<uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
}

constexpr std::array<uint8_t, 512> kPerm = makePermutation();

float fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of the offset (x, y) with one of eight gradients picked by the hash.
float grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

// The lattice cell index of a coordinate, wrapped to the table size without overflowing an int.
int latticeIndex(float floored) {
    return static_cast<int>(floored - 256.0f * std::floor(floored / 256.0f)) & 255;
}

}  // namespace

float perlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = latticeIndex(fx);
    const int yi = latticeIndex(fy);
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = fade(dx);
    const float v = fade(dy);

    const int aa = kPerm[kPerm[xi] + yi];
    const int ab = kPerm[kPerm[xi] + yi + 1];
    const int ba = kPerm[kPerm[xi + 1] + yi];
    const int bb = kPerm[kPerm[xi + 1] + yi + 1];

    const float bottom = lerpUnclamped(grad(aa, dx, dy), grad(ba, dx - 1.0f, dy), u);
    const float top = lerpUnclamped(grad(ab, dx, dy - 1.0f), grad(bb, dx - 1.0f, dy - 1.0f), u);
    const float n = lerpUnclamped(bottom, top, v);  // roughly in [-1, 1]
    return clamp01(0.5f + 0.5f * n);
}

}  // namespace gs
