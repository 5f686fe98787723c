#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gs {

namespace {

uint64_t splitmix64(uint64_t& state) {
    state += 0x9e3779b97f4a7c15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr uint32_t kUnitBits = 24;  // a float's mantissa: every step of the draw is a distinct float
constexpr float kUnitScale = 1.0f / static_cast<float>((1u << kUnitBits) - 1u);

}  // namespace

Random::Random(uint64_t seed) {
    this->seed(seed);
}

void Random::seed(uint64_t s) {
    // splitmix64 turns any seed, including 0, into a well-mixed state that is never all zero.
    uint64_t sm = s;
    for (uint64_t& word : state_) word = splitmix64(sm);
}

uint64_t Random::next() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

uint32_t Random::uniformBelow(uint32_t bound) {
    // Lemire's multiply-and-reject: the high word of x * bound is uniform once the few low words that
    // would over-represent some results are rejected.
    uint64_t m = (next() >> 32) * static_cast<uint64_t>(bound);
    uint32_t low = static_cast<uint32_t>(m);
    if (low < bound) {
        const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            m = (next() >> 32) * static_cast<uint64_t>(bound);
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

float Random::drawUnit() {
    return static_cast<float>(next() >> (64 - kUnitBits)) * kUnitScale;
}

float Random::drawSigned() {
    return drawUnit() * 2.0f - 1.0f;
}

bool Random::popScripted(double& out) {
    if (script_.empty()) return false;
    out = script_.front();
    script_.pop_front();
    return true;
}

int Random::range(int a, int b) {
    double scripted;
    if (popScripted(scripted)) {
        // Saturate rather than overflow for out-of-range scripts; NaN counts as 0.
        if (std::isnan(scripted)) return 0;
        const double clamped = std::clamp(scripted, static_cast<double>(std::numeric_limits<int>::min()),
                                          static_cast<double>(std::numeric_limits<int>::max()));
        return static_cast<int>(clamped);
    }
    if (a == b) return a;
    // The span of any two ints fits in 32 unsigned bits; int64 keeps the arithmetic from overflowing.
    const int64_t lo = a < b ? a : static_cast<int64_t>(b) + 1;
    const int64_t span = a < b ? static_cast<int64_t>(b) - a : static_cast<int64_t>(a) - b;
    return static_cast<int>(lo + uniformBelow(static_cast<uint32_t>(span)));
}

float Random::range(float a, float b) {
    double scripted;
    if (popScripted(scripted)) return static_cast<float>(scripted);
    const float r = a + (b - a) * drawUnit();
    // a + (b - a) can miss b by an ulp; keep the result inside the closed interval.
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

float Random::value() {
    double scripted;
    if (popScripted(scripted)) return static_cast<float>(scripted);
    return drawUnit();
}

glm::vec2 Random::insideUnitCircle() {
    for (;;) {
        const glm::vec2 p(drawSigned(), drawSigned());
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::insideUnitSphere() {
    for (;;) {
        const glm::vec3 p(drawSigned(), drawSigned(), drawSigned());
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::onUnitSphere() {
    // Normalising a point of the ball needs only sqrt, which unlike sin and cos is exact everywhere, so the
    // result is the same on every machine. Points near the centre are rejected as they lose precision.
    for (;;) {
        const glm::vec3 p(drawSigned(), drawSigned(), drawSigned());
        const float lenSq = glm::dot(p, p);
        if (lenSq <= 1.0f && lenSq > 1e-4f) return p / std::sqrt(lenSq);
    }
}

glm::quat Random::rotation() {
    // A uniform point on the 4-D unit sphere is a uniform rotation; drawn like onUnitSphere for the same
    // reason.
    for (;;) {
        const glm::vec4 p(drawSigned(), drawSigned(), drawSigned(), drawSigned());
        const float lenSq = glm::dot(p, p);
        if (lenSq <= 1.0f && lenSq > 1e-4f) {
            const glm::vec4 n = p / std::sqrt(lenSq);
            return glm::quat(n.w, n.x, n.y, n.z);
        }
    }
}

void Random::script(std::vector<double> outcomes) {
    script_.insert(script_.end(), outcomes.begin(), outcomes.end());
}

void Random::clearScript() {
    script_.clear();
}

size_t Random::scriptedLeft() const {
    return script_.size();
}

namespace {
constexpr uint64_t kGameSeed = 1, kPresentationSeed = 0x70726573656e74ull;
}

Random& gameRandom() {
    static Random source(kGameSeed);
    return source;
}

Random& presentationRandom() {
    static Random source(kPresentationSeed);
    return source;
}

void resetRandomSources() {
    gameRandom() = Random(kGameSeed);
    presentationRandom() = Random(kPresentationSeed);
}

}  // namespace gs
