/*
 * Clamps points to the floor rectangle, and measures how far a sample lies from its clamped point.
 */
#include "platform/nav/NavSurface.h"

#include <algorithm>

namespace gs {

glm::vec3 NavSurface::project(const glm::vec3& p) {
    return {std::clamp(p.x, kMinX, kMaxX), 0.0f, std::clamp(p.z, kMinZ, kMaxZ)};
}

bool NavSurface::samplePosition(const glm::vec3& p, float maxDistance, NavSample& hit) {
    const glm::vec3 q = project(p);
    const float d = glm::length(p - q);
    // Height counts: 3 above the floor fails a maxDistance of 2.
    if (d > maxDistance) return false;
    hit.position = q;
    hit.distance = d;
    return true;
}

}  // namespace gs
