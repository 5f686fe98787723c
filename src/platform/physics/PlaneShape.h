#pragma once
// Colliders as seen from above: convex shapes on the x-z plane and the tests the trigger world and
// raycasts need on them.

#include <array>
#include <glm/glm.hpp>

namespace gs {

// A convex core (one point, a segment or a convex polygon, counter-clockwise) grown by a radius: a circle is
// a point with a radius, a stadium a segment with one, a rectangle four corners with none. Points are (x, z).
struct PlaneShape {
    static constexpr int kMaxPoints = 8;
    std::array<glm::vec2, kMaxPoints> points{};
    int count = 0;
    float radius = 0;
    float size = 0;  // the narrowest width, which decides whether a move needs a path test
};

struct PlaneBox {
    glm::vec2 min{0};
    glm::vec2 max{0};
    bool overlaps(const PlaneBox& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

// Replaces the shape's core with the convex hull of the given points (at most 16).
void setConvexHull(PlaneShape& shape, const glm::vec2* points, int n);

// The shape grown along a straight move by delta, from its pose minus delta to its pose: the area it
// covered during the move.
PlaneShape sweep(const PlaneShape& shape, glm::vec2 delta);

PlaneBox bounds(const PlaneShape& shape);

// The distance between the two cores, 0 when they touch or cross.
float coreDistance(const PlaneShape& a, const PlaneShape& b);

// True when the two shapes overlap (touching edges do not count).
bool overlaps(const PlaneShape& a, const PlaneShape& b);

bool contains(const PlaneShape& shape, glm::vec2 point);

// The distance along the ray (direction normalised) to where it first enters the shape, if within
// maxDistance. A ray starting inside reports 0.
bool raycast(const PlaneShape& shape, glm::vec2 origin, glm::vec2 direction, float maxDistance,
             float& distance);

// The distance from point p to the segment ab.
float pointSegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);

}  // namespace gs
