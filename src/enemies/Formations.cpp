#include "enemies/Formations.h"

#include <cmath>

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"

namespace formations {

namespace {

glm::vec3 xz(float x, float z) {
    return {x, 0, z};
}

// Formations 5 to 7 visit their anchors in turn; each coordinate is a wall's inner point (or 0) plus a
// scaled draw, drawn anew for every ship so ships sharing an anchor scatter around it.
enum class From { Left, Right, Up, Down, Zero };
struct Anchor {
    From xFrom;
    float xScale, xLo, xHi;
    From zFrom;
    float zScale, zLo, zHi;
};
constexpr Anchor kTresAnclas[3] = {
    {From::Left, 2, 5, 15, From::Up, -2, 5, 15},
    {From::Right, -2, 5, 15, From::Up, -2, 5, 15},
    {From::Zero, 3, -5, 15, From::Down, 2, 5, 15},
};
constexpr Anchor kCuatroEsquinas[4] = {
    {From::Left, 2, 5, 15, From::Down, 2, 4, 15},  // 4, not 5, for this one draw
    {From::Right, -2, 5, 15, From::Down, 2, 5, 15},
    {From::Left, 2, 5, 15, From::Up, -2, 5, 15},
    {From::Right, -2, 5, 15, From::Up, -2, 5, 15},
};
constexpr Anchor kCuatroMedios[4] = {
    {From::Left, 2, 2, 17, From::Zero, 2, -2, 17},
    {From::Right, -2, 2, 17, From::Zero, 2, -2, 17},
    {From::Zero, 2, -2, 17, From::Up, -2, 2, 17},
    {From::Zero, 2, -2, 17, From::Down, 2, 2, 17},
};

float anchorBase(From from, const Walls& w) {
    switch (from) {
        case From::Left:
            return w[0].x;
        case From::Right:
            return w[1].x;
        case From::Up:
            return w[2].z;
        case From::Down:
            return w[3].z;
        default:
            return 0;
    }
}

template <size_t N>
Places anchored(const Request& r, gs::Random& random, const Anchor (&anchors)[N]) {
    Places out;
    for (int v = 1; v <= r.count; ++v) {
        const Anchor& an = anchors[(v - 1) % N];
        const float x = anchorBase(an.xFrom, r.walls) + an.xScale * random.range(an.xLo, an.xHi);
        const float z = anchorBase(an.zFrom, r.walls) + an.zScale * random.range(an.zLo, an.zHi);
        out.positions.push_back(xz(x, z));
    }
    return out;
}

// The r-th point of a wall column or row for side i: sides 0 and 1 come down from the Up wall, 2 and 3 up
// from the Down wall, 4, 5 and 7 in from the Left wall and 6 in from the Right one.
glm::vec3 LinePosition(const Request& q, int i, float r, float offsetFromWall, float offsetPosition) {
    const glm::vec3& C = q.centre;
    const float OP = offsetPosition;
    const float OFW = offsetFromWall;
    switch (i) {
        case 0:
        case 1:
            return xz(C.x, q.walls[2].z - OP * r - OFW);
        case 2:
        case 3:
            return xz(C.x, q.walls[3].z + OP * r + OFW);
        case 4:
        case 5:
        case 7:
            return xz(q.walls[0].x + OP * r + OFW, C.z);
        case 6:
            return xz(q.walls[1].x - OP * r - OFW, C.z);
        default:
            return xz(0, 0);
    }
}

// Point `pos` of side i of the square of side 2R around the centre, `step` apart, and the code that sends
// a sweeper along that side.
struct SquareSpot {
    glm::vec3 point;
    int code;
};
SquareSpot squarePosition(const Request& q, float step, int i, int pos) {
    const glm::vec3& C = q.centre;
    const float R = static_cast<float>(q.radius);
    const float p = static_cast<float>(pos);
    const SquareSpot side3{xz(C.x - R + (p + 1) * step, C.z - R), 6};
    switch (i) {
        case 0:
            return {xz(C.x + R, C.z - R + (p + 1) * step), 2};
        case 1:
            return {xz(C.x - R + p * step, C.z + R), 4};
        case 2:
            return {xz(C.x - R, C.z - R + p * step), 0};
        case 3:
        case 7:
            return side3;
        case 4:
            return {xz(0, 0), 2};
        case 5:
            return {xz(0, -2 * R), 4};
        case 6:
            return {xz(0, 2 * R), 0};
        default:
            return {xz(0, 0), 5};
    }
}

// (x - x_0) * slope + y_0: how far a triangle's line stands from the middle at x.
float functionLadosTriangulos(float x, float x_0, float y_0, float slope) {
    return (x - x_0) * slope + y_0;
}

// The triangle's mirrored pairs, ceil(count / 2) of them, after the arrow's point when `arrow`: the two
// lines converge toward the middle of the arena.
Places converging(const Request& r, int formation, bool arrow) {
    Places out;
    const Walls& w = r.walls;
    // The two lines narrow from the Left wall's distance to the middle: with no Left wall away from the
    // middle there is no slope, and no triangle or arrow to lay out.
    if (w[0].x == 0) {
        gs::logError(gs::cat("Error: formacion ", formation, " sin paredes"));
        return out;
    }
    const int d = r.direction;
    const int R = r.radius;
    const float step = 2 * w[1].x / r.count;
    const float slope = 2.0f * R / (2.0f * w[0].x);
    const float OFW = 15;
    out.offsetFromWall = OFW;
    out.parameters = {d, R, slope, step, d};
    const int code = d != 0 ? (arrow ? 1 : 0) : 2;
    if (arrow) {
        out.positions.push_back(d != 0 ? xz(w[1].x - step - 20, 0) : xz(w[0].x + step + 20, 0));
        out.codes.push_back(code);
    }
    for (int k = 0, placed = 0; k == 0 || placed < r.count; ++k, placed += 2) {
        const float t = functionLadosTriangulos(k * step, 0, static_cast<float>(R), slope);
        const float x = d != 0 ? w[1].x - k * step - OFW : w[0].x + k * step + OFW;
        out.positions.push_back(xz(x, -t * R));
        out.positions.push_back(xz(x, t * R));
        out.codes.push_back(code);
        out.codes.push_back(code);
    }
    return out;
}

}  // namespace

Places scatter(const Request& r, gs::Random& random) {
    Places out;
    const float OFW = 10;
    out.offsetFromWall = OFW;
    const Walls& w = r.walls;
    for (int v = 1; v <= r.count; ++v) {
        const float x = random.range(w[0].x + OFW, w[1].x - OFW);
        const float z = random.range(w[2].z + OFW, w[3].z - OFW);
        out.positions.push_back(xz(x, z));
    }
    return out;
}

Places ring(const Request& r, gs::Random& /*random*/) {
    Places out;
    const int R = r.radius;
    out.parameters = {R};
    for (int v = 1; v <= r.count; ++v) {
        const float a = static_cast<float>((360 / r.count) * v) * gs::kDeg2Rad;
        out.positions.push_back(xz(r.centre.x + R * std::cos(a), r.centre.z + R * std::sin(a)));
    }
    return out;
}

Places wallColumn(const Request& r, gs::Random& random) {
    Places out;
    const int d = r.direction;
    const int n = r.count;
    const Walls& w = r.walls;
    float offsetFromWall = 5, offsetPosition = 15;
    int side = 0;
    if (d == 0 || d == 2)
        side = random.range(0, 4);
    else if (d == 1 || d == 3)
        side = random.range(4, 8);
    if (d == 2 || d == 3) {
        const float D = d == 2 ? std::fabs(w[2].z - w[3].z) : std::fabs(w[0].x - w[1].x);
        offsetFromWall = D / n / 2;
        offsetPosition = D / n;
    }
    if (d >= 0 && d <= 3)
        out.parameters = {side, 0};
    else
        out.parameters = {0};
    out.offsetFromWall = offsetFromWall;
    out.offsetPosition = offsetPosition;
    for (int v = 1; v <= n; ++v) {
        out.positions.push_back(
            LinePosition(r, side, static_cast<float>(v - 1), offsetFromWall, offsetPosition));
        out.codes.push_back(side);
    }
    return out;
}

Places staircase(const Request& r, gs::Random& random) {
    Places out;
    const float bx = random.range(r.walls[0].x, r.walls[1].x);  // x is drawn before z
    const float bz = random.range(r.walls[2].z, r.walls[3].z);
    glm::vec3 previous = xz(bx, bz);
    for (int v = 1; v <= r.count; ++v) {
        previous += glm::vec3(2 * v, 0, 2 * v);
        out.positions.push_back(previous);
    }
    return out;
}

Places threeAnchors(const Request& r, gs::Random& random) {
    return anchored(r, random, kTresAnclas);
}

Places fourCorners(const Request& r, gs::Random& random) {
    return anchored(r, random, kCuatroEsquinas);
}

Places fourWallMiddles(const Request& r, gs::Random& random) {
    return anchored(r, random, kCuatroMedios);
}

Places square(const Request& r, gs::Random& /*random*/) {
    Places out;
    const int R = r.radius;
    const int q = r.count / 4;
    const float step = q != 0 ? static_cast<float>((2 * R) / q) : 0.0f;
    int side = 0, pos = 0;
    out.parameters = {R, q, pos, side, step};
    for (int v = 1; v <= r.count; ++v) {
        const SquareSpot spot = squarePosition(r, step, side, pos);
        out.positions.push_back(spot.point);
        out.codes.push_back(spot.code);
        if (pos == q - 1) {
            pos = 0;
            ++side;
        } else {
            ++pos;
        }
    }
    return out;
}

Places triangle(const Request& r, gs::Random& /*random*/) {
    return converging(r, 9, false);
}

Places arrow(const Request& r, gs::Random& /*random*/) {
    return converging(r, 10, true);
}

}  // namespace formations
