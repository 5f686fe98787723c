#pragma once
// The ten enemy formations: where each ship of a creation request enters play and, for the wall sweepers,
// which way it first moves. Each is a pure function of the arena's inner wall points, the request and the
// random source it draws from.

#include <glm/glm.hpp>

#include <array>
#include <optional>
#include <variant>
#include <vector>

namespace gs {
class Random;
}

namespace formations {

// The inner wall points: 0 Left (low x), 1 Right (high x), 2 Up (high z), 3 Down (low z).
using Walls = std::array<glm::vec3, 4>;

// What a formation is laid out from: the walls, the request's radius and centre, its number of ships (at
// least 1) and its direction parameter.
struct Request {
    Walls walls{};
    int radius = 0;
    glm::vec3 centre{0};
    int count = 1;
    int direction = 0;
};

// A working number of a layout, whole or not as it was worked out.
using Parameter = std::variant<int, float>;

// A laid-out request: the ships' places in order; the side codes (formations 3, 8, 9 and 10, empty for the
// others); the working numbers the layout went by; and the wall distance and spacing where the formation
// chose them, which the creation manager keeps until a later formation chooses again.
struct Places {
    std::vector<glm::vec3> positions;
    std::vector<int> codes;
    std::vector<Parameter> parameters;
    std::optional<float> offsetFromWall, offsetPosition;
};

using Formation = Places (*)(const Request&, gs::Random&);

// 1: every ship drawn inside the walls, 10 from them (x drawn before z).
Places scatter(const Request& r, gs::Random& random);
// 2: a ring of the radius around the centre, 360 div count degrees apart.
Places ring(const Request& r, gs::Random& random);
// 3: a column or row in from one wall (drawn by the direction), spaced over the arena for directions 2 and 3.
Places wallColumn(const Request& r, gs::Random& random);
// 4: a staircase from a point drawn inside the walls, each step longer than the last.
Places staircase(const Request& r, gs::Random& random);
// 5: ships scattered in turn around the two upper corners and the bottom middle.
Places threeAnchors(const Request& r, gs::Random& random);
// 6: ships scattered in turn around the four corners.
Places fourCorners(const Request& r, gs::Random& random);
// 7: ships scattered in turn around the middles of the four walls.
Places fourWallMiddles(const Request& r, gs::Random& random);
// 8: the square of twice the radius around the centre, count div 4 ships a side.
Places square(const Request& r, gs::Random& random);
// 9: two lines from the Left wall (direction 0) or the Right one narrowing toward the middle, in pairs.
Places triangle(const Request& r, gs::Random& random);
// 10: the triangle with one ship more at its point.
Places arrow(const Request& r, gs::Random& random);

// The formations by number: number n at index n - 1.
inline constexpr std::array<Formation, 10> kFormations = {
    scatter,         ring,   wallColumn, staircase, threeAnchors, fourCorners,
    fourWallMiddles, square, triangle,   arrow};

}  // namespace formations
