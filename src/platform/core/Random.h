#pragma once
// Seedable random sources that replay identically from a seed on every machine and compiler.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace gs {

// A deterministic random source (xoshiro256** seeded through splitmix64) whose outcomes tests can script.
class Random {
  public:
    explicit Random(uint64_t seed = 1);

    // Restarts the sequence from s; scripted outcomes still queued are kept.
    void seed(uint64_t s);

    // An int in [a, b); with a > b the range is (b, a]; with a == b just a. Unbiased.
    int range(int a, int b);
    // A float between a and b, both ends included, in either order.
    float range(float a, float b);
    // A float in [0, 1], both ends included.
    float value();

    // A point uniformly distributed in the unit disc.
    glm::vec2 insideUnitCircle();
    // A point uniformly distributed in the unit ball.
    glm::vec3 insideUnitSphere();
    // A direction uniformly distributed on the unit sphere.
    glm::vec3 onUnitSphere();
    // A rotation uniformly distributed over all orientations.
    glm::quat rotation();

    // Queues outcomes behind any already queued. Each range or value call first takes the next queued
    // number and returns it as is (truncated to int for the int range), and only draws once the queue is
    // empty. The shape and rotation draws never take from the queue.
    void script(std::vector<double> outcomes);
    void clearScript();
    size_t scriptedLeft() const;

  private:
    uint64_t next();
    uint32_t uniformBelow(uint32_t bound);
    float drawUnit();
    float drawSigned();
    bool popScripted(double& out);

    std::array<uint64_t, 4> state_{};
    std::deque<double> script_;
};

// The gameplay source, seeded by the runner's --seed; the only one gameplay code may draw from.
Random& gameRandom();
// The source for particles, sound synthesis and visual jitter; game logic never draws from it, so cosmetic
// changes cannot alter a seeded game.
Random& presentationRandom();
// Both sources as the process starts: their first seeds, no scripted outcomes.
void resetRandomSources();

}  // namespace gs
