#pragma once
// Scalar, vector, angle and rotation helpers shared by gameplay and presentation code.
//
// World axes: +x right, +y up, +z forward. Yaw 0 faces +z and positive yaw turns +z toward +x.
// Angles in this interface are in degrees unless a name says otherwise.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

namespace gs {

// An RGBA colour with components nominally in [0, 1].
using Color = glm::vec4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive float; approximately() uses eight of it as its absolute floor.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// ---- Scalars -------------------------------------------------------------------------------------------

float clamp(float value, float min, float max);
int clamp(int value, int min, int max);
float clamp01(float value);

// Linear interpolation with t clamped to [0, 1].
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
// Where value lies between a and b as a fraction in [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float value);

// Steps current toward target by at most maxDelta, never overshooting.
float moveTowards(float current, float target, float maxDelta);

// Bounces t back and forth between 0 and length.
float pingPong(float t, float length);
// Wraps t into [0, length], like a modulo that is also well defined for negative t.
float repeat(float t, float length);

// True when a and b differ by less than a millionth of the larger magnitude (with a tiny absolute floor).
bool approximately(float a, float b);

// -1 for negative values, +1 otherwise (zero counts as positive).
float sign(float f);

// Rounds to the nearest integer, sending exact halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
float roundHalfEven(float f);
// roundHalfEven as an int, saturating at the int range (NaN gives 0).
int roundToIntHalfEven(float f);

// ---- Angles (degrees) ----------------------------------------------------------------------------------

// The shortest signed difference target - current, in (-180, 180].
float deltaAngle(float current, float target);
// Interpolates between two angles the short way round, t clamped to [0, 1].
float lerpAngle(float a, float b, float t);
// moveTowards for angles: takes the short way round and lands exactly on target.
float moveTowardsAngle(float current, float target, float maxDelta);

// ---- Vectors and colours -------------------------------------------------------------------------------

glm::vec2 lerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t);
glm::vec2 lerpUnclamped(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 lerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec4 lerpUnclamped(const glm::vec4& a, const glm::vec4& b, float t);

// Steps current toward target by at most maxDistanceDelta, never overshooting.
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);

// Equality up to rounding noise: the sum of squared component differences is below 1e-10.
bool equals(const glm::vec2& a, const glm::vec2& b);
bool equals(const glm::vec3& a, const glm::vec3& b);
bool equals(const Color& a, const Color& b);

// Spherical interpolation, t clamped: the direction turns from a's toward b's at a steady rate while the
// length goes linearly from |a| to |b|. A zero vector falls back to lerp; opposite vectors turn about a
// fixed perpendicular axis.
glm::vec3 slerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 slerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);

// The unsigned angle between two vectors in [0, 180]; 0 if either is zero.
float angle(const glm::vec3& from, const glm::vec3& to);
// angle(from, to), signed by the right-hand rule about axis (about +y, turning +z toward +x is positive).
float signedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

// ---- Rotations -----------------------------------------------------------------------------------------

// A rotation of deg degrees about axis (normalised here; a zero axis gives identity).
glm::quat angleAxis(float deg, const glm::vec3& axis);

// Spherical interpolation along the shortest path, t clamped to [0, 1].
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
// As slerp but t may leave [0, 1] to extrapolate along the same arc.
glm::quat slerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// Normalised linear interpolation along the shortest path, t clamped to [0, 1]; cheaper than slerp.
glm::quat lerp(const glm::quat& a, const glm::quat& b, float t);

// The angle in degrees, in [0, 180], of the rotation that takes a to b.
float angle(const glm::quat& a, const glm::quat& b);
// Turns from toward to by at most maxDegrees, landing exactly on to.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

// The smallest rotation taking direction from to direction to (identity if either is zero).
glm::quat fromToRotation(const glm::vec3& from, const glm::vec3& to);

// The rotation that maps +z onto forward and +y as close to up as possible. A zero forward gives identity;
// a forward parallel to up gives the smallest rotation from +z to forward.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

// Builds a rotation from Euler angles in degrees, applied z first, then x, then y (q = qy * qx * qz).
glm::quat euler(float x, float y, float z);
glm::quat euler(const glm::vec3& degrees);
// Reads the Euler angles of q back, each in [0, 360); euler(eulerAngles(q)) reproduces q up to sign.
// At x = +-90 (gimbal lock) the whole twist goes into y and z is 0.
glm::vec3 eulerAngles(const glm::quat& q);

// ---- Smoothing -----------------------------------------------------------------------------------------

// Critically damped spring toward target that settles in about smoothTime seconds; velocity carries the
// spring state between calls and the result never passes target.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
// smoothDamp with its smoothing time and step fixed: the spring's constants are worked out once, for a loop
// that moves many values alike. Gives exactly what smoothDamp gives for the same arguments.
class SmoothDampStep {
  public:
    SmoothDampStep(float smoothTime, float dt)
        : w_(2.0f / std::max(smoothTime, 0.0001f)), dt_(dt), e_(decay(w_ * dt)) {}
    float operator()(float current, float target, float& velocity) const {
        const float c = current - target;
        const float k = (velocity + w_ * c) * dt_;
        velocity = (velocity - w_ * k) * e_;
        float out = target + (c + k) * e_;
        if ((target > current && out > target) || (target < current && out < target)) {
            out = target;
            velocity = 0.0f;
        }
        return out;
    }

  private:
    static float decay(float x) { return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x); }
    float w_, dt_, e_;
};
// smoothDamp applied to each component separately.
glm::vec2 smoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float dt);
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);
// smoothDamp for angles in degrees, heading the short way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt);

// ---- Noise ---------------------------------------------------------------------------------------------

// 2-D gradient noise in [0, 1]: smooth, deterministic, 0.5 on every integer lattice point.
float perlinNoise(float x, float y);

}  // namespace gs
