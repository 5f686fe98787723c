/*
 * Brings enemy ships into play from a queue of requests. CrearNave checks and appends a request;
 * queuePump lays out the front one through CreatePosition and starts creationRun, which takes one
 * ship per wait from its type's pool, then removes the request. Radio, PosicionCenter,
 * posicionNaves and the side codes describe just the request being created, so a new layout must
 * wait until the current run has set enCola again. The layouts read the inner wall points that
 * measureWalls takes when the component starts.
 */
#include "enemies/CreatorManager.h"

#include <charconv>
#include <cmath>

#include "enemies/Formations.h"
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

GS_METHODS(InnerWallPoint)
GS_METHODS(CreatorManager, GS_METHOD(PruebaRojo), GS_METHOD(PruebaVerde), GS_METHOD(PruebaAzul),
           GS_METHOD(PruebaRosado), GS_METHOD(PruebaCeleste), GS_METHOD(CambiarIdNaves))

namespace {
int I(int a, int b) {
    return gs::gameRandom().range(a, b);
}
}  // namespace

void CreatorManager::CreatePosition(int id, int cantidad, int parametroDireccion) {
    // Emptied before the checks below, so a refused request leaves no places: hasPlace then fails
    // for each ship and none leaves its pool.
    posicionNaves.clear();
    idParameter.clear();
    ParametroDireccionRojas.clear();
    // The request below reads four wall points by index, even when the walls have not been
    // measured yet.
    if (wallPosition.size() < 4) wallPosition.resize(4, glm::vec3(0));

    // Requests are checked for at least one ship and a formation from 1 to 10; a layout of none has no
    // spacing, and there is no layout for any other number.
    if (cantidad < 1 || id < 1 || id > static_cast<int>(formations::kFormations.size())) return;
    const formations::Request request{{wallPosition[0], wallPosition[1], wallPosition[2], wallPosition[3]},
                                      Radio,
                                      PosicionCenter,
                                      cantidad,
                                      parametroDireccion};
    // Formation numbers start at 1 and the table at 0, so formation 8, the square, is read at
    // index 7.
    formations::Places places = formations::kFormations[id - 1](request, gs::gameRandom());
    posicionNaves = std::move(places.positions);
    ParametroDireccionRojas = std::move(places.codes);
    idParameter = std::move(places.parameters);
    // Only some formations choose these two distances; for the others the values of an earlier
    // layout stay.
    if (places.offsetFromWall) offsetFromWall = *places.offsetFromWall;
    if (places.offsetPosition) offsetPosition = *places.offsetPosition;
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
    // At least four entries whatever the scene lists, since indices 0 to 3 are read without
    // further checks. A wall that isn't found keeps the zero point.
    wallPosition.assign(std::max<size_t>(4, Wall.size()), glm::vec3(0));
    for (int j = 0; j < 4; ++j) {
        gs::GameObject* wall = WallPosition(kNames[j]);
        if (!wall) continue;
        gs::Transform& t = wall->transform();
        wallPosition[j] = t.position();
        auto* moved = wall->getComponent<InnerWallPoint>();
        // A wall still standing on its marked point is already inset, so its position is used as
        // it is. One that has been moved since is measured again.
        if (moved && gs::equals(moved->point, wallPosition[j])) continue;
        gs::NavSample hit;
        if (gs::NavSurface::samplePosition(wallPosition[j], 1000, hit)) {
            // The inset points toward the middle of the arena: a Left wall sampled at x = -200
            // ends at -195, a Right wall at 200 ends at 195. If no sample is found, the wall keeps
            // its own position and gets no marker.
            wallPosition[j] = glm::vec3(hit.position.x, 2, hit.position.z) + kInward[j];
            t.setPosition(wallPosition[j]);
            if (!moved) moved = wall->addComponent<InnerWallPoint>();
            moved->point = wallPosition[j];
        }
    }
}

gs::GameObject* CreatorManager::WallPosition(std::string_view s) const {
    const int j = s == "Left" ? 0 : s == "Right" ? 1 : s == "Up" ? 2 : s == "Down" ? 3 : -1;
    return j >= 0 && static_cast<size_t>(j) < Wall.size() ? Wall[j].get() : nullptr;
}

poolCreator* CreatorManager::pool(size_t k) const {
    // Gives null for an index past the list, an empty entry or a holder without a pool, so callers
    // must test the result.
    gs::GameObject* holder = k < navesInvasoras.size() ? navesInvasoras[k].get() : nullptr;
    return holder ? holder->getComponent<poolCreator>() : nullptr;
}

std::vector<int> CreatorManager::CantidadDeNaves() const {
    // A holder without a pool keeps its 0, so the indices still match navesInvasoras.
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
        // The upper bound is excluded: 1, 2 or 3 gems here, and offsets of -2 to 1 on each axis
        // below.
        const int n = I(1, 4);
        const glm::vec3 at = nave.position();
        for (int k = 0; k < n; ++k) {
            poolCreator* gems = pool(5);
            gs::GameObject* g = gems ? gems->getObject() : nullptr;
            if (!g) break;
            // Hidden while the gem is being placed; FreePosition::GetParameter shows the visual
            // again and activates the gem, so it has to run after setPosition.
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
    // The layouts divide by the number of ships, and the queue's waits are multiples of it, so it
    // must not be zero.
    if (cantidad < 1) cantidad = 1;
    // Type 3 needs a side code for each ship, which only formations 3, 8, 9 and 10 supply. Any
    // other number, even one out of range, becomes formation 9 at the origin with direction 0; the
    // radius is kept. This comes before the range check, so type 3 with formation 0 is queued
    // rather than refused.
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
    // A size of 1 means the queue was empty, so a pump has to be started. With more entries, a
    // running pump reaches this request in its turn.
    if (ListaParametroEnCola.size() == 1) {
        enCola = true;
        startSequence(queuePump());
    }
}

gs::Sequence CreatorManager::queuePump() {
    for (;;) {
        if (ListaParametroEnCola.empty()) co_return;
        if (enCola) {
            // A copy, because creationRun erases the front entry and CrearNave may reallocate the
            // vector while this request is in work.
            const CreacionNave head = ListaParametroEnCola.front();
            Radio = head.Radio;
            PosicionCenter = head.PuntoCentral;
            CreatePosition(head.Posiciones, head.Cantidad, head.ParametroDireccion);
            startSequence(creationRun(head.Id, head.Cantidad));
            enCola = false;
        }
        // Guards the front() call below.
        if (ListaParametroEnCola.empty()) co_return;
        // About as long as the run needs: 40 ships at 0.03 s make 1.2 s. If the run hasn't
        // finished by then, enCola is still false and the pump waits again instead of laying out
        // over its places.
        const float wait = ListaParametroEnCola.front().Cantidad * TiempoDeEspera;
        co_await gs::waitSeconds(wait);
    }
}

gs::Sequence CreatorManager::creationRun(int id, int cantidad) {
    modoTime = 0;
    // The index i numbers both the ship and its place. Formation 9 places ships in pairs, so 5
    // ships get 6 places and the last goes unused.
    for (int i = 0; i < cantidad; ++i) {
        // A ship with no place stays in its pool: a new copy made for it would enter play where it was built.
        if (poolCreator* p = pool(static_cast<size_t>(id - 1)); p && hasPlace(i))
            if (gs::GameObject* g = p->getObject()) sendParameterNave(i, id, g);
        // Waits even when no ship was sent, so the run's length depends only on the count.
        co_await gs::waitSeconds(TiempoDeEspera);
    }
    // Always let the next request go, whatever became of this one's ships.
    if (!ListaParametroEnCola.empty()) ListaParametroEnCola.erase(ListaParametroEnCola.begin());
    enCola = true;
}

bool CreatorManager::hasPlace(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= posicionNaves.size()) return false;
    const glm::vec3& p = posicionNaves[i];
    // The height isn't tested because sendParameterNave replaces it with 2.
    return std::isfinite(p.x) && std::isfinite(p.z);
}

void CreatorManager::sendParameterNave(int i, int id, gs::GameObject* g) {
    if (!hasPlace(i)) return;
    // A reference, so the clamped place is also written back to the layout: x = -195 becomes -180,
    // and z = 90 becomes 80.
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
            // Returning here skips the activation at the end, which leaves that step to the
            // movement's own set-up. Types 3, 4 and 5 do the same.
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
    // With formation 8 this gives 20 / 4 = 5 ships a side, spaced 40 / 5 = 8 apart.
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
    // The whole text must be a number that fits an int: "7a", " 7" and "+7" are all refused, and
    // idNaves keeps its old value.
    if (error != std::errc() || end != t.data() + t.size()) {
        gs::logError(gs::cat("CambiarIdNaves: no es un numero: ", t));
        return;
    }
    // The range isn't checked here: 12 is stored, and CrearNave later refuses it, or turns it into
    // 9 for type 3.
    idNaves = value;
}
