#pragma once
// The surface agents walk on: the arena floor.

#include <glm/glm.hpp>

namespace gs {

// Where a sample of the surface landed.
struct NavSample {
    glm::vec3 position{0};
    float distance = 0;
};

// The arena floor at y = 0, x in [-185, 185], z in [-85, 85]; the one surface agents move on.
struct NavSurface {
    static constexpr float kMinX = -185, kMaxX = 185, kMinZ = -85, kMaxZ = 85;

    // The nearest point of the surface.
    static glm::vec3 project(const glm::vec3& p);
    // The nearest point of the surface if it lies within maxDistance of p (distance taken in 3-D).
    static bool samplePosition(const glm::vec3& p, float maxDistance, NavSample& hit);
};

}  // namespace gs
