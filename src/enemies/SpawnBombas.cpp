/*
 * Keeps a field stocked with bombs taken from two pools. While the component is enabled,
 * spawnearCuadrado lays a batch, polls the pool until its count is 0 and lays the next. The
 * pattern methods turn a shape into rows of 0 and 1 for layPattern, while CreatePosition fills
 * `posicionNaves` for creatorCourutine, so those two belong together in that order. Bombs are
 * placed through lay on all of these paths, and disabling the component calls DestruirTodo on both
 * pools.
 */
#include "enemies/SpawnBombas.h"

#include <algorithm>
#include <cstdlib>

#include "enemies/CreatorManager.h"
#include "enemies/poolCreator.h"
#include "missions/BombModeMission.h"
#include "missions/MissionManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "player/ItemEffects.h"

GS_METHODS(SpawnBombas)

namespace {
constexpr float kPoll = 1;
constexpr float kReactivation = 6;
}  // namespace

void SpawnBombas::awake() {
    findWalls();
}

void SpawnBombas::findWalls() {
    // The ship manager is made at the loadout, so the field may come to life before it: until then the
    // walls stay at the arena's edges and the look-up is tried again when the walls are needed.
    gs::GameObject* holder = gs::findWithTag("ManagerNaves");
    const auto* manager = holder ? holder->getComponent<CreatorManager>() : nullptr;
    if (!manager) return;
    static constexpr std::string_view kNames[4] = {"Left", "Right", "Up", "Down"};
    // The order of the names fixes the slots: 0 and 1 are read for x, 2 and 3 for z. A wall that
    // is not found keeps its earlier position.
    for (size_t i = 0; i < wallPosition.size(); ++i)
        if (gs::GameObject* wall = manager->WallPosition(kNames[i]))
            wallPosition[i] = wall->transform().position();
    wallsFound_ = true;
}

void SpawnBombas::onEnable() {
    gs::log("aqui inicia");
    // 2 picks the pool whose count is polled; it has to match the one spawnearBombas lays from.
    startSequence(spawnearCuadrado(2));
}

void SpawnBombas::onDisable() {
    // Armed, exploded or waiting in the pools: no bomb outlives the field.
    if (little) little->DestruirTodo();
    if (big) big->DestruirTodo();
}

poolCreator* SpawnBombas::pool(int tipo) const {
    return tipo == 1 ? little.get() : big.get();
}

int SpawnBombas::cuantasBombas(int tipo) const {
    const poolCreator* p = pool(tipo);
    return p ? p->CuantasNaves() : 0;
}

gs::Sequence SpawnBombas::spawnearCuadrado(int tipo) {
    recargas = 0;
    for (;;) {
        if (!gameObject()->activeInHierarchy()) co_return;
        if (MissionManager::isCurrent(mission::kRefills)) {
            ++recargas;
            // The first batch counts too: with `Recargas` at 3, the mission is reported as the
            // third begins.
            if (recargas >= BombModeMission::Recargas && mision) mision->mision24Realizada();
        }
        gs::log("aqui inicia");
        spawnearBombas();
        co_await gs::waitSeconds(kPoll);
        // A count is acted on at the next poll, so the last bomb's going is seen up to a poll late.
        int c = cuantasBombas(tipo);
        while (c > 0) {
            c = cuantasBombas(tipo);
            co_await gs::waitSeconds(kPoll);
        }
        // Together with the poll after laying, this leaves at least 2 seconds between batches,
        // even if nothing could be laid.
        co_await gs::waitSeconds(kPoll);
    }
}

gs::GameObject* SpawnBombas::lay(poolCreator* from, glm::vec3 at) {
    gs::GameObject* bomb = from ? from->getObject() : nullptr;
    if (!bomb) return nullptr;
    // Placed while still off, so the bomb does not come to life where it last lay.
    bomb->transform().setPosition(at);
    bomb->setActive(true);
    return bomb;
}

void SpawnBombas::spawnearBombas() {
    gs::Random& random = gs::gameRandom();
    for (int i = 0; i < kBatch; ++i) {
        const int x = random.range(kMinX, kMaxX);
        const int z = random.range(kMinZ, kMaxZ);
        lay(big.get(), {static_cast<float>(x), kPlane, static_cast<float>(z)});
    }
}

void SpawnBombas::layPattern(poolCreator* from, glm::vec3 start, float step,
                             std::vector<std::vector<int>> rows) {
    // Row 0 has the largest z and later rows go down from it. From a start of x 28, z 38 with step
    // 24, row 1, column 3 lies at x 100, z 14.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] != 0)
                lay(from,
                    {start.x + static_cast<float>(c) * step, kPlane, start.z - static_cast<float>(r) * step});
    Formacion = std::move(rows);
}

void SpawnBombas::createHeart(glm::vec3 position) {
    static constexpr std::string_view kHeart[] = {".XX.XX.", "X..X..X", "X.....X",
                                                  ".X...X.", "..X.X..", "...X..."};
    std::vector<std::vector<int>> rows;
    for (std::string_view line : kHeart) {
        std::vector<int>& row = rows.emplace_back();
        for (char ch : line) row.push_back(ch == 'X' ? 1 : 0);
    }
    // The corner is held back to leave the shape room: 6 gaps of 24 end at x 172 at most, and 5
    // rows further down z is still -82 or more.
    layPattern(big.get(), {std::min(position.x, 28.0f), kPlane, std::max(position.z, 38.0f)}, 24,
               std::move(rows));
}

void SpawnBombas::CrearRombo(glm::vec3 position) {
    constexpr int kSide = 13, kMid = kSide / 2;
    std::vector<std::vector<int>> rows(kSide, std::vector<int>(kSide, 0));
    for (int r = 0; r < kSide; ++r) {
        // Distance from the middle column: row 0 gives 0 and one bomb in column 6, row 6 gives 6
        // and bombs in columns 0 and 12. The whole outline takes 24 bombs.
        const int d = kMid - std::abs(kMid - r);
        rows[static_cast<size_t>(r)][static_cast<size_t>(kMid - d)] = 1;
        rows[static_cast<size_t>(r)][static_cast<size_t>(kMid + d)] = 1;
    }
    layPattern(little.get(), {std::min(position.x, 135.0f), kPlane, std::max(position.z, -33.0f)}, 5,
               std::move(rows));
}

void SpawnBombas::crearCuadro(glm::vec3 position) {
    constexpr size_t kSide = 19;
    std::vector<std::vector<int>> rows(kSide, std::vector<int>(kSide, 0));
    for (size_t r = 0; r < kSide; ++r) {
        const bool edge = r == 0 || r + 1 == kSide;
        for (size_t c = 0; c < kSide; ++c) rows[r][c] = edge || c == 0 || c + 1 == kSide ? 1 : 0;
    }
    layPattern(little.get(), {std::min(position.x, 103.0f), kPlane, std::max(position.z, -5.0f)}, 5,
               std::move(rows));
}

void SpawnBombas::CreatePosition(int id, int cantidad, int /*parametroDireccion*/,
                                 glm::vec3 CentralPosition) {
    PosicionCenter = CentralPosition;
    posicionNaves.clear();
    idParameter.clear();
    if (id == 1) {
        if (!wallsFound_) findWalls();
        offsetFromWall = 10;
        // Inside the walls by the offset, whichever side of the arena each wall stands on.
        const auto [left, right] = std::minmax(wallPosition[0].x, wallPosition[1].x);
        // minmax gives back references into `wallPosition`, so these names follow the array and
        // must not be built from temporaries.
        const auto [down, up] = std::minmax(wallPosition[2].z, wallPosition[3].z);
        gs::Random& random = gs::gameRandom();
        for (int i = 0; i < cantidad; ++i) {
            const float x = random.range(left + offsetFromWall, right - offsetFromWall);
            const float z = random.range(down + offsetFromWall, up - offsetFromWall);
            posicionNaves.emplace_back(x, kPlane, z);
        }
    } else if (id == 8) {
        // 16 bombs at a radius of 20 make 4 per side, 10 apart.
        const int perSide = cantidad / 4;
        // Fewer than four bombs make no side of a square.
        const float step = perSide > 0 ? static_cast<float>(2 * Radio / perSide) : 0;
        // Slots 2 and 3 are the running place and side, and slot 4 is the step squarePosition
        // reads.
        idParameter = {static_cast<float>(Radio), static_cast<float>(perSide), 0, 0, step};
        if (perSide == 0) return;
        for (int i = 0; i < cantidad; ++i) {
            const int pos = static_cast<int>(idParameter[2]);
            const int side = static_cast<int>(idParameter[3]);
            posicionNaves.push_back(squarePosition(side, pos));
            if (pos + 1 == perSide) {
                idParameter[2] = 0;
                idParameter[3] += 1;
            } else {
                idParameter[2] += 1;
            }
        }
    }
}

glm::vec3 SpawnBombas::squarePosition(int i, int pos) const {
    const glm::vec3 c = PosicionCenter;
    const float r = static_cast<float>(Radio);
    const float s = idParameter.size() > 4 ? idParameter[4] : 0;
    const float p = static_cast<float>(pos);
    // Sides 0 and 3 start one step in and end on a corner, sides 1 and 2 start on a corner and
    // stop a step short, so no corner gets two bombs. With radius 20 and step 10 around the
    // origin, side 0 has z at -10, 0, 10, 20 and side 1 has x at -20, -10, 0, 10.
    switch (i) {
        case 0:
            return {c.x + r, kPlane, c.z - r + (p + 1) * s};
        case 1:
            return {c.x - r + p * s, kPlane, c.z + r};
        case 2:
            return {c.x - r, kPlane, c.z - r + p * s};
        case 3:
        case 7:
            return {c.x - r + (p + 1) * s, kPlane, c.z - r};
        case 5:
            return {0, kPlane, -2 * r};
        case 6:
            return {0, kPlane, 2 * r};
        default:
            return {0, 0, 0};
    }
}

gs::Sequence SpawnBombas::creatorCourutine(int id, int cantidad) {
    const int tipo = id == 1 ? 1 : 2;
    for (int i = 0; i < cantidad; ++i) {
        co_await gs::waitSeconds(TiempoDeEspera);
        // Tested after the wait, because the list may be shorter than `cantidad` or have been
        // refilled meanwhile.
        if (static_cast<size_t>(i) >= posicionNaves.size()) co_return;
        if (gs::GameObject* bomb = lay(pool(tipo), posicionNaves[static_cast<size_t>(i)]))
            if (auto* b = bomb->getComponent<Bomba>()) b->SetSpawner(this);
    }
}

gs::Sequence SpawnBombas::ReactiveBomba(gs::Ref<gs::GameObject> g) {
    co_await gs::waitSeconds(kReactivation);
    // Both are checked after the wait: the bomb may be gone by then, and a field switched off must
    // not get one back.
    if (g && gameObject()->activeInHierarchy()) g->setActive(true);
}
