/*
 * Builds convex cores on the x-z plane and measures distances and ray hits against them. Overlap
 * and containment work on the bare cores and bring in the radius only at the end, while raycasts
 * test the rounded outline piece by piece. The inside test needs counter-clockwise points, which
 * is the order setConvexHull produces, and sweep goes through it for cores of more than one point.
 * No state is kept between calls.
 */
#include "platform/physics/PlaneShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gs {

namespace {

float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Positive when b lies to the left of the line from o through a, zero when the three are
// collinear.
float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) {
    return cross(a - o, b - o);
}

// Each segment must have the other's ends strictly on opposite sides. An end lying on the other
// segment gives a zero and fails here.
bool properlyCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Touching and collinear cases come out as a zero point distance, so only proper crossings need a test.
float segmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    if (properlyCross(a, b, c, d)) return 0;
    // Segments that do not cross are closest at an end of one of them, so four point distances are
    // enough.
    return std::min(std::min(pointSegmentDistance(a, c, d), pointSegmentDistance(b, c, d)),
                    std::min(pointSegmentDistance(c, a, b), pointSegmentDistance(d, a, b)));
}

// A segment is one edge rather than there and back, and a point is one edge of zero length, so
// loops over edges work for those cores too.
int edgeCount(const PlaneShape& s) {
    return s.count >= 3 ? s.count : 1;
}
glm::vec2 edgeEnd(const PlaneShape& s, int i) {
    return s.points[s.count == 1 ? 0 : (i + 1) % s.count];
}

// Relies on counter-clockwise order: a point to the right of one edge is outside, and one on the
// border is inside.
bool insidePolygon(const PlaneShape& s, glm::vec2 p) {
    if (s.count < 3) return false;
    for (int i = 0; i < s.count; ++i)
        if (cross(s.points[i], s.points[(i + 1) % s.count], p) < 0) return false;
    return true;
}

float pointCoreDistance(const PlaneShape& s, glm::vec2 p) {
    if (insidePolygon(s, p)) return 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < edgeCount(s); ++i)
        best = std::min(best, pointSegmentDistance(p, s.points[i], edgeEnd(s, i)));
    return best;
}

// Solves the quadratic for a unit d and takes the nearer root. From (0, 0) along (1, 0) to a
// circle at (5, 0) with radius 1, b is -5, cc is 24 and disc is 1, so t is 4.
bool rayCircle(glm::vec2 o, glm::vec2 d, glm::vec2 c, float r, float& t) {
    const glm::vec2 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    // The origin is outside and the ray heads away from the centre.
    if (cc > 0 && b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

bool raySegment(glm::vec2 o, glm::vec2 d, glm::vec2 a, glm::vec2 b, float& t) {
    const glm::vec2 e = b - a;
    const float denom = cross(d, e);
    if (std::abs(denom) < 1e-12f) return false;  // parallel: the end circles or the other edges catch it
    const glm::vec2 ao = a - o;
    // From o + d * s = a + e * u: s is the distance along the ray, u the fraction along the
    // segment, with both ends included.
    const float s = cross(ao, e) / denom;
    const float u = cross(ao, d) / denom;
    if (s < 0 || u < 0 || u > 1) return false;
    t = s;
    return true;
}

}  // namespace

float pointSegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of zero length falls back to its point a instead of dividing by zero.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Writes only the points and the count; radius and size stay as they were, which sweep relies on.
void setConvexHull(PlaneShape& shape, const glm::vec2* in, int n) {
    std::array<glm::vec2, 16> pts{};
    n = std::min(n, 16);
    std::copy(in, in + n, pts.begin());
    std::sort(pts.begin(), pts.begin() + n,
              [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    constexpr float kSame = 1e-6f;
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (m == 0 || glm::length(pts[i] - pts[m - 1]) > kSame) pts[m++] = pts[i];
    if (m <= 2) {
        shape.count = m;
        for (int i = 0; i < m; ++i) shape.points[i] = pts[i];
        if (m == 2 && glm::length(pts[1] - pts[0]) <= kSame) shape.count = 1;
        return;
    }
    // Monotone chain; collinear points are dropped so the hull stays within kMaxPoints.
    std::array<glm::vec2, 32> hull{};
    int k = 0;
    for (int i = 0; i < m; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain runs back from right to left. Its lower limit on k keeps it from popping
    // points of the finished lower chain.
    for (int i = m - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    --k;          // the last point repeats the first
    if (k < 3) {  // all collinear: the two extremes
        shape.count = 2;
        shape.points[0] = pts[0];
        shape.points[1] = pts[m - 1];
        return;
    }
    shape.count = std::min(k, PlaneShape::kMaxPoints);
    for (int i = 0; i < shape.count; ++i) shape.points[i] = hull[i];
}

PlaneShape sweep(const PlaneShape& shape, glm::vec2 delta) {
    if (shape.count == 1) {
        PlaneShape out = shape;
        out.points[0] = shape.points[0] - delta;
        out.points[1] = shape.points[0];
        out.count = 2;
        return out;
    }
    // Twice kMaxPoints, so both the start and end copies of a full core fit.
    std::array<glm::vec2, 16> pts{};
    for (int i = 0; i < shape.count; ++i) {
        pts[i] = shape.points[i];
        pts[shape.count + i] = shape.points[i] - delta;
    }
    PlaneShape out = shape;
    setConvexHull(out, pts.data(), shape.count * 2);
    return out;
}

PlaneBox bounds(const PlaneShape& s) {
    PlaneBox b{s.points[0], s.points[0]};
    for (int i = 1; i < s.count; ++i) {
        b.min = glm::min(b.min, s.points[i]);
        b.max = glm::max(b.max, s.points[i]);
    }
    b.min -= glm::vec2(s.radius);
    b.max += glm::vec2(s.radius);
    return b;
}

float coreDistance(const PlaneShape& a, const PlaneShape& b) {
    if (a.count == 1 && b.count == 1) return glm::length(a.points[0] - b.points[0]);
    // If no edges cross, one core can only touch the other by lying wholly inside it, so testing
    // one corner of each is enough.
    if (insidePolygon(a, b.points[0]) || insidePolygon(b, a.points[0])) return 0;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < edgeCount(a); ++i)
        for (int j = 0; j < edgeCount(b); ++j)
            best = std::min(best, segmentDistance(a.points[i], edgeEnd(a, i), b.points[j], edgeEnd(b, j)));
    return best;
}

bool overlaps(const PlaneShape& a, const PlaneShape& b) {
    return coreDistance(a, b) < a.radius + b.radius;
}

bool contains(const PlaneShape& s, glm::vec2 p) {
    return pointCoreDistance(s, p) <= s.radius;
}

// A segment from (5, -1) to (5, 1) with radius 1, hit from (0, 0) along (1, 0), gives 5 from each
// end circle and 4 and 6 from the two band sides, so the distance is 4.
bool raycast(const PlaneShape& s, glm::vec2 o, glm::vec2 d, float maxDistance, float& distance) {
    if (contains(s, o)) {
        distance = 0;
        return true;
    }
    // The rounded shape is the union of a circle at each corner, a band along each edge and the polygon
    // itself; the ray enters it where it first enters any of them. Bands are offset to both sides, since
    // the inner copy lies inside the shape and can never be the first entry.
    float best = std::numeric_limits<float>::max();
    float t = 0;
    if (s.radius > 0)
        for (int i = 0; i < s.count; ++i)
            if (rayCircle(o, d, s.points[i], s.radius, t)) best = std::min(best, t);
    if (s.count >= 2) {
        for (int i = 0; i < edgeCount(s); ++i) {
            const glm::vec2 a = s.points[i], b = edgeEnd(s, i);
            const glm::vec2 e = b - a;
            // The edge's normal scaled to the radius; the floor on the length avoids dividing by
            // zero when both ends coincide.
            const glm::vec2 n = glm::vec2(-e.y, e.x) * (s.radius / std::max(glm::length(e), 1e-12f));
            if (raySegment(o, d, a + n, b + n, t)) best = std::min(best, t);
            if (raySegment(o, d, a - n, b - n, t)) best = std::min(best, t);
        }
    }
    if (best > maxDistance) return false;
    distance = best;
    return true;
}

}  // namespace gs
