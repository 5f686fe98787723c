#include "enemies/CreatorManager.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/core/Random.h"

GS_METHODS(CreatorManager)

namespace {
float U(float a, float b) { return gs::gameRandom().range(a, b); }
int I(int a, int b) { return gs::gameRandom().range(a, b); }
glm::vec3 xz(float x, float z) { return {x, 0, z}; }

// Formations 5 to 7 visit their anchors in turn; each coordinate is a wall's inner point (or 0) plus a
// scaled draw, drawn anew for every ship so ships sharing an anchor scatter around it.
enum class From { Left, Right, Up, Down, Zero };
struct Anchor {
    From xFrom;
    float xScale, xLo, xHi;
    From zFrom;
    float zScale, zLo, zHi;
};
constexpr Anchor kTresAnclas[4] = {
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

float anchorBase(From from, const std::vector<glm::vec3>& w) {
    switch (from) {
        case From::Left: return w[0].x;
        case From::Right: return w[1].x;
        case From::Up: return w[2].z;
        case From::Down: return w[3].z;
        default: return 0;
    }
}
}  // namespace

float CreatorManager::paramFloat(size_t index) const {
    if (index >= idParameter.size()) return 0;
    const auto& p = idParameter[index];
    return std::holds_alternative<float>(p) ? std::get<float>(p) : static_cast<float>(std::get<int>(p));
}

float CreatorManager::functionLadosTriangulos(float x, float x_0, float y_0) const {
    return (x - x_0) * paramFloat(2) + y_0;
}

glm::vec3 CreatorManager::LinePosition(int i, float r) const {
    const glm::vec3& C = PosicionCenter;
    const float OP = offsetPosition;
    const float OFW = offsetFromWall;
    switch (i) {
        case 0:
        case 1: return xz(C.x, wallPosition[2].z - OP * r - OFW);
        case 2:
        case 3: return xz(C.x, wallPosition[3].z + OP * r + OFW);
        case 4:
        case 5:
        case 7: return xz(wallPosition[0].x + OP * r + OFW, C.z);
        case 6: return xz(wallPosition[1].x - OP * r - OFW, C.z);
        default: return xz(0, 0);
    }
}

glm::vec3 CreatorManager::squarePosition(int i, int pos) {
    const glm::vec3& C = PosicionCenter;
    const float R = static_cast<float>(Radio);
    const float step = paramFloat(4);
    const float p = static_cast<float>(pos);
    struct Side {
        glm::vec3 point;
        int code;
    };
    const Side side3{xz(C.x - R + (p + 1) * step, C.z - R), 6};
    Side s{xz(0, 0), 5};
    switch (i) {
        case 0: s = {xz(C.x + R, C.z - R + (p + 1) * step), 2}; break;
        case 1: s = {xz(C.x - R + p * step, C.z + R), 4}; break;
        case 2: s = {xz(C.x - R, C.z - R + p * step), 0}; break;
        case 3: s = side3; break;
        case 4: s = {xz(0, 0), 2}; break;
        case 5: s = {xz(0, -2 * R), 4}; break;
        case 6: s = {xz(0, 2 * R), 0}; break;
        case 7: s = side3; break;
        default: break;
    }
    ParametroDireccionRojas.push_back(s.code);
    return s.point;
}

void CreatorManager::CreatePosition(int id, int cantidad, int parametroDireccion) {
    posicionNaves.clear();
    idParameter.clear();
    ParametroDireccionRojas.clear();
    if (wallPosition.size() < 4) wallPosition.resize(4, glm::vec3(0));

    if (cantidad < 1) return;  // requests are checked for at least one ship; a layout of none has no spacing
    const int n = cantidad;
    const int d = parametroDireccion;
    const int R = Radio;
    const glm::vec3 C = PosicionCenter;
    const glm::vec3 w0 = wallPosition[0], w1 = wallPosition[1], w2 = wallPosition[2], w3 = wallPosition[3];

    // Preparation.
    int side = 0;
    glm::vec3 base(0);
    int q = 0, pos = 0;
    float step = 0;
    switch (id) {
        case 1: offsetFromWall = 10; break;
        case 2: idParameter = {R}; break;
        case 3:
            offsetFromWall = 5;
            offsetPosition = 15;
            if (d == 0 || d == 2) side = I(0, 4);
            else if (d == 1 || d == 3) side = I(4, 8);
            if (d == 2 || d == 3) {
                const float D = d == 2 ? std::fabs(w2.z - w3.z) : std::fabs(w0.x - w1.x);
                offsetFromWall = D / n / 2;
                offsetPosition = D / n;
            }
            if (d >= 0 && d <= 3) idParameter = {side, 0};
            else idParameter = {0};
            break;
        case 4: {
            const float bx = U(w0.x, w1.x);  // x is drawn before z
            const float bz = U(w2.z, w3.z);
            base = xz(bx, bz);
            break;
        }
        case 8:
            q = n / 4;
            step = q != 0 ? static_cast<float>((2 * R) / q) : 0.0f;
            idParameter = {R, q, pos, side, step};
            break;
        case 9:
        case 10:
            step = 2 * w1.x / n;
            offsetFromWall = 15;
            idParameter = {d, R, 2.0f * R / (2.0f * w0.x), step, d};
            break;
        default: break;
    }

    // Placement.
    const float OFW = offsetFromWall;
    int turn = 0;
    glm::vec3 previous = base;
    if (id == 9 || id == 10) {
        const int code = d != 0 ? (id == 9 ? 0 : 1) : 2;
        if (id == 10) {
            posicionNaves.push_back(d != 0 ? xz(w1.x - step - 20, 0) : xz(w0.x + step + 20, 0));
            ParametroDireccionRojas.push_back(code);
        }
        // Mirrored pairs, ceil(n / 2) of them: the two lines converge toward the middle of the arena.
        for (int k = 0, placed = 0; k == 0 || placed < n; ++k, placed += 2) {
            const float t = functionLadosTriangulos(k * step, 0, static_cast<float>(R));
            const float x = d != 0 ? w1.x - k * step - OFW : w0.x + k * step + OFW;
            posicionNaves.push_back(xz(x, -t * R));
            posicionNaves.push_back(xz(x, t * R));
            ParametroDireccionRojas.push_back(code);
            ParametroDireccionRojas.push_back(code);
        }
        return;
    }
    for (int v = 1; v <= n; ++v) {
        switch (id) {
            case 1: {
                const float x = U(w0.x + OFW, w1.x - OFW);
                const float z = U(w2.z + OFW, w3.z - OFW);
                posicionNaves.push_back(xz(x, z));
                break;
            }
            case 2: {
                const float a = static_cast<float>((360 / n) * v) * gs::kDeg2Rad;
                posicionNaves.push_back(xz(C.x + R * std::cos(a), C.z + R * std::sin(a)));
                break;
            }
            case 3:
                posicionNaves.push_back(LinePosition(side, static_cast<float>(v - 1)));
                ParametroDireccionRojas.push_back(side);
                break;
            case 4:
                previous += glm::vec3(2 * v, 0, 2 * v);
                posicionNaves.push_back(previous);
                break;
            case 5:
            case 6:
            case 7: {
                const auto& anchors = id == 5 ? kTresAnclas : id == 6 ? kCuatroEsquinas : kCuatroMedios;
                const size_t count = id == 5 ? 3 : 4;
                const Anchor& an = anchors[turn];
                const float x = anchorBase(an.xFrom, wallPosition) + an.xScale * U(an.xLo, an.xHi);
                const float z = anchorBase(an.zFrom, wallPosition) + an.zScale * U(an.zLo, an.zHi);
                turn = static_cast<int>((turn + 1) % count);
                posicionNaves.push_back(xz(x, z));
                break;
            }
            case 8:
                posicionNaves.push_back(squarePosition(side, pos));
                if (pos == q - 1) {
                    pos = 0;
                    ++side;
                } else {
                    ++pos;
                }
                break;
            default: return;  // no such formation: nothing is placed
        }
    }
}
