#include "enemies/CreatorManager.h"

#include <charconv>
#include <cmath>

#include "enemies/FreePosition.h"
#include "enemies/Movement1.h"
#include "enemies/Movement2.h"
#include "enemies/Movement3.h"
#include "enemies/Movement4.h"
#include "enemies/Movement5.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavSurface.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/InputField.h"
#include "services/AudioManager.h"

GS_METHODS(CreatorManager, GS_METHOD(PruebaRojo), GS_METHOD(PruebaVerde), GS_METHOD(PruebaAzul),
           GS_METHOD(PruebaRosado), GS_METHOD(PruebaCeleste), GS_METHOD(CambiarIdNaves))

namespace {
float U(float a, float b) {
    return gs::gameRandom().range(a, b);
}
int I(int a, int b) {
    return gs::gameRandom().range(a, b);
}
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
        case 1:
            return xz(C.x, wallPosition[2].z - OP * r - OFW);
        case 2:
        case 3:
            return xz(C.x, wallPosition[3].z + OP * r + OFW);
        case 4:
        case 5:
        case 7:
            return xz(wallPosition[0].x + OP * r + OFW, C.z);
        case 6:
            return xz(wallPosition[1].x - OP * r - OFW, C.z);
        default:
            return xz(0, 0);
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
        case 0:
            s = {xz(C.x + R, C.z - R + (p + 1) * step), 2};
            break;
        case 1:
            s = {xz(C.x - R + p * step, C.z + R), 4};
            break;
        case 2:
            s = {xz(C.x - R, C.z - R + p * step), 0};
            break;
        case 3:
            s = side3;
            break;
        case 4:
            s = {xz(0, 0), 2};
            break;
        case 5:
            s = {xz(0, -2 * R), 4};
            break;
        case 6:
            s = {xz(0, 2 * R), 0};
            break;
        case 7:
            s = side3;
            break;
        default:
            break;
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
        case 1:
            offsetFromWall = 10;
            break;
        case 2:
            idParameter = {R};
            break;
        case 3:
            offsetFromWall = 5;
            offsetPosition = 15;
            if (d == 0 || d == 2)
                side = I(0, 4);
            else if (d == 1 || d == 3)
                side = I(4, 8);
            if (d == 2 || d == 3) {
                const float D = d == 2 ? std::fabs(w2.z - w3.z) : std::fabs(w0.x - w1.x);
                offsetFromWall = D / n / 2;
                offsetPosition = D / n;
            }
            if (d >= 0 && d <= 3)
                idParameter = {side, 0};
            else
                idParameter = {0};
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
            // The two lines narrow from the Left wall's distance to the middle: with no Left wall away from
            // the middle there is no slope, and no triangle or arrow to lay out.
            if (w0.x == 0) {
                gs::logError(gs::cat("Error: formacion ", id, " sin paredes"));
                return;
            }
            step = 2 * w1.x / n;
            offsetFromWall = 15;
            idParameter = {d, R, 2.0f * R / (2.0f * w0.x), step, d};
            break;
        default:
            break;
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
            default:
                return;  // no such formation: nothing is placed
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// The walls and the counts

void CreatorManager::start() {
    if (gs::GameObject* a = gs::find("AudioManager")) audioManager = a->getComponent<AudioManager>();
    if (gs::GameObject* p = links::playerShip())
        Player = p;
    else
        Player = gameObject();
    measureWalls();
}

void CreatorManager::measureWalls() {
    static constexpr std::string_view kNames[4] = {"Left", "Right", "Up", "Down"};
    static constexpr glm::vec3 kInward[4] = {
        {kWallInset, 0, 0}, {-kWallInset, 0, 0}, {0, 0, -kWallInset}, {0, 0, kWallInset}};
    wallPosition.assign(std::max<size_t>(4, Wall.size()), glm::vec3(0));
    for (int j = 0; j < 4; ++j) {
        gs::GameObject* wall = WallPosition(kNames[j]);
        if (!wall) continue;
        wallPosition[j] = wall->transform().position();
        gs::NavSample hit;
        if (gs::NavSurface::samplePosition(wallPosition[j], 1000, hit)) {
            wallPosition[j] = glm::vec3(hit.position.x, 2, hit.position.z) + kInward[j];
            wall->transform().setPosition(hit.position);
        }
    }
}

gs::GameObject* CreatorManager::WallPosition(std::string_view s) const {
    const int j = s == "Left" ? 0 : s == "Right" ? 1 : s == "Up" ? 2 : s == "Down" ? 3 : -1;
    return j >= 0 && static_cast<size_t>(j) < Wall.size() ? Wall[j].get() : nullptr;
}

poolCreator* CreatorManager::pool(size_t k) const {
    gs::GameObject* holder = k < navesInvasoras.size() ? navesInvasoras[k].get() : nullptr;
    return holder ? holder->getComponent<poolCreator>() : nullptr;
}

std::vector<int> CreatorManager::CantidadDeNaves() const {
    std::vector<int> counts(navesInvasoras.size(), 0);
    for (size_t k = 0; k < counts.size(); ++k)
        if (poolCreator* p = pool(k)) counts[k] = p->CuantasNaves();
    return counts;
}

bool CreatorManager::isNotActiveNave() const {
    for (size_t k = 0; k < navesInvasoras.size(); ++k)
        if (poolCreator* p = pool(k); p && p->isNaveActive()) return false;
    return true;
}

void CreatorManager::NaveCaida(gs::Transform& nave, bool Perlas, bool audio) {
    if (Perlas) {
        const int n = I(1, 4);
        const glm::vec3 at = nave.position();
        for (int k = 0; k < n; ++k) {
            poolCreator* gems = pool(5);
            gs::GameObject* g = gems ? gems->getObject() : nullptr;
            if (!g) break;
            if (gs::Transform* visual = g->transform().getChild(0)) visual->gameObject().setActive(false);
            if (auto* trail = g->getComponent<gs::TrailRenderer>()) trail->clear();
            const float dx = static_cast<float>(I(-2, 2));
            const float dz = static_cast<float>(I(-2, 2));
            g->transform().setPosition({at.x + dx, 4, at.z + dz});
            if (auto* gem = g->getComponent<FreePosition>())
                gem->GetParameter();
            else
                g->setActive(true);
        }
    }
    if (audio && audioManager) audioManager->PlayExplosionNaveOnShoot();
}

void CreatorManager::ActiveCoin(gs::GameObject* g) {
    if (g) g->setActive(true);
}

// ---------------------------------------------------------------------------------------------------------
// The queue

void CreatorManager::CrearNave(int id, int cantidad, int Posiciones, int radio, glm::vec3 PuntoCentral,
                               int parametroDireccion) {
    if (id < 1 || id > 5) {
        gs::logError("Error: id incorrecto ");
        return;
    }
    if (Globals::Destruir) return;
    if (cantidad < 1) cantidad = 1;
    if (id == 3 && Posiciones != 3 && Posiciones != 8 && Posiciones != 9 && Posiciones != 10) {
        Posiciones = 9;
        PuntoCentral = glm::vec3(0);
        parametroDireccion = 0;
        gs::log("Entre");
    }
    if (Posiciones < 1 || Posiciones > 10) {  // no layout: such a request could never be placed
        gs::logError(gs::cat("Error: formacion incorrecta ", Posiciones));
        return;
    }
    ListaParametroEnCola.emplace_back(id, cantidad, Posiciones, radio, PuntoCentral, parametroDireccion);
    if (ListaParametroEnCola.size() == 1) {
        enCola = true;
        startSequence(queuePump());
    }
}

gs::Sequence CreatorManager::queuePump() {
    for (;;) {
        if (ListaParametroEnCola.empty()) co_return;
        if (enCola) {
            const CreacionNave head = ListaParametroEnCola.front();
            Radio = head.Radio;
            PosicionCenter = head.PuntoCentral;
            CreatePosition(head.Posiciones, head.Cantidad, head.ParametroDireccion);
            startSequence(creationRun(head.Id, head.Cantidad));
            enCola = false;
        }
        if (ListaParametroEnCola.empty()) co_return;
        const float wait = ListaParametroEnCola.front().Cantidad * TiempoDeEspera;
        co_await gs::waitSeconds(wait);
    }
}

gs::Sequence CreatorManager::creationRun(int id, int cantidad) {
    modoTime = 0;
    for (int i = 0; i < cantidad; ++i) {
        // A ship with no place stays in its pool: a new copy made for it would enter play where it was built.
        if (poolCreator* p = pool(static_cast<size_t>(id - 1)); p && hasPlace(i))
            if (gs::GameObject* g = p->getObject()) sendParameterNave(i, id, g);
        co_await gs::waitSeconds(TiempoDeEspera);
    }
    // Always let the next request go, whatever became of this one's ships.
    if (!ListaParametroEnCola.empty()) ListaParametroEnCola.erase(ListaParametroEnCola.begin());
    enCola = true;
}

bool CreatorManager::hasPlace(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= posicionNaves.size()) return false;
    const glm::vec3& p = posicionNaves[i];
    return std::isfinite(p.x) && std::isfinite(p.z);
}

void CreatorManager::sendParameterNave(int i, int id, gs::GameObject* g) {
    if (!hasPlace(i)) return;
    glm::vec3& p = posicionNaves[i];
    // Kept inside the inner walls: a ship outside them could never be reached by the player's shots.
    p = glm::vec3(gs::clamp(p.x, -kReachX, kReachX), 2, gs::clamp(p.z, -kReachZ, kReachZ));
    g->transform().setPosition(p);
    ++shipsCreated;
    // Each type's set-up activates the ship; type 1 is also activated here.
    switch (id) {
        case 1:
            if (auto* m = g->getComponent<Movement1>()) m->getParameter();
            g->setActive(true);
            return;
        case 2:
            if (auto* m = g->getComponent<Movement2>()) return m->GetParameter(wallPosition);
            break;
        case 3:
            if (auto* m = g->getComponent<Movement3>())
                return m->getParameter(wallPosition, static_cast<size_t>(i) < ParametroDireccionRojas.size()
                                                         ? ParametroDireccionRojas[i]
                                                         : 0);
            break;
        case 4:
            if (auto* m = g->getComponent<Movement4>()) return m->getParameter();
            break;
        case 5:
            if (auto* m = g->getComponent<Movement5>()) return m->getParameter(wallPosition);
            break;
        default:
            break;
    }
    g->setActive(true);  // a ship without its movement still enters play
}

void CreatorManager::PruebaRojo() {
    CrearNave(1, 6, idNaves, 5, glm::vec3(0), 0);
}
void CreatorManager::PruebaVerde() {
    CrearNave(2, 40, idNaves, 5, glm::vec3(0), 0);
}
void CreatorManager::PruebaAzul() {
    CrearNave(3, 20, idNaves, 20, glm::vec3(0), 3);
}
void CreatorManager::PruebaRosado() {
    CrearNave(4, 30, idNaves, 5, glm::vec3(0), 1);
}
void CreatorManager::PruebaCeleste() {
    CrearNave(5, 25, idNaves, 5, glm::vec3(0), 0);
}

void CreatorManager::CambiarIdNaves(gs::InputField* g) {
    if (!g) return;
    if (g->text.empty()) g->setText("9");
    const std::string& t = g->text;
    int value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error != std::errc() || end != t.data() + t.size()) {
        gs::logError(gs::cat("CambiarIdNaves: no es un numero: ", t));
        return;
    }
    idNaves = value;
}
