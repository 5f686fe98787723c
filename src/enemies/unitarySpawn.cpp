/*
 * Sends ships in series of steps, each series flying one ship type in one formation. The
 * constructor fixes the ship cap and, on a few levels, a set type and formation; Spawnear then
 * picks type, formation and variation for a series, waits for room before each step and runs
 * sendStep to place the groups. The members tipo, formation and tiempo carry those choices between
 * the methods. After a series the arena must be empty before the next begins.
 */
#include "enemies/unitarySpawn.h"

#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

GS_METHODS(unitarySpawn)

namespace {
int I(int a, int b) {
    return gs::gameRandom().range(a, b);
}

// Levels flown by one type in one formation: chasers in the four corners, sweepers along the walls,
// stalkers in triangles.
struct FixedLevel {
    int level, tipo, formacion;
};
constexpr FixedLevel kFixed[] = {{15, 1, 6}, {30, 3, 3}, {70, 4, 9}};

struct CapRow {
    int fromLevel, cap;
};
constexpr CapRow kCaps[] = {{1, 7}, {7, 10}, {15, 14}, {23, 18}, {33, 20}, {46, 23}, {61, 28}, {81, 35}};

// Ships per group by level band and formation: f = 1, 2, 5 to 7, 8, any other.
struct CountRow {
    int fromLevel;
    int scatter, ring, anchors, square, other;
};
// The square column holds multiples of 4, so that sendStep can split it into quarters or halves
// without losing ships.
constexpr CountRow kCounts[] = {{1, 10, 10, 10, 8, 10},   {11, 13, 10, 18, 16, 10}, {26, 16, 10, 18, 16, 10},
                                {31, 16, 15, 20, 20, 10}, {41, 18, 15, 20, 20, 10}, {61, 20, 20, 25, 24, 10}};

// Clear-wait limits by level band: wall lines, other formations.
struct TimeRow {
    int fromLevel;
    float lines, other;
};
constexpr TimeRow kTimes[] = {{1, 4, 8}, {15, 3, 6}, {30, 2, 5}, {50, 1.5f, 4}};
}  // namespace

// SetTipoTemporal touches only the type and formation, so a fixed level such as 30 still gets its
// cap from one of the two calls below.
unitarySpawn::unitarySpawn(gs::GameObject* obj, int porcentaje, int, int) : Spawn(obj, porcentaje) {
    radio = 5;
    SetTipoTemporal();
    if (Globals::Nivel % 10 == 0)
        setMaxNavesCMD();
    else
        SetMaxNave();
}

void unitarySpawn::SetTipoTemporal() {
    for (const FixedLevel& fixed : kFixed) {
        if (Globals::Nivel != fixed.level) continue;
        jefe = true;
        tipo = tipoTemp = fixed.tipo;
        formacionTemp = fixed.formacion;
    }
}

void unitarySpawn::SetMaxNave() {
    maxNaves = levelBand(kCaps, Globals::Nivel).cap;
}

// From level 20 on, these caps are lower than the bands of kCaps would give: level 40 gets 13 here
// against 20 there. A level not listed leaves maxNaves as it was.
void unitarySpawn::setMaxNavesCMD() {
    switch (Globals::Nivel) {
        case 10:
            maxNaves = 10;
            break;
        case 20:
        case 30:
            maxNaves = 11;
            break;
        case 40:
        case 50:
        case 60:
            maxNaves = 13;
            break;
        case 70:
        case 80:
            maxNaves = 15;
            break;
        case 90:
            maxNaves = 16;
            break;
        case 100:
            maxNaves = 18;
            break;
        default:
            break;
    }
    gs::log(gs::cat("la cantidad maxima de naves es ", maxNaves));
}

// Returns f if this type can fly it, else a replacement. Type 3 keeps only 3 and 8 to 10; types 1,
// 2 and 4 keep 1 to 10; the rest keep those except 3.
int unitarySpawn::formacion(int type, int f) {
    bool kept = false;
    switch (type) {
        case 1:
        case 2:
        case 4:
            kept = f >= 1 && f <= 10;
            break;
        case 3:
            kept = f == 3 || (f >= 8 && f <= 10);
            break;
        default:
            kept = f >= 1 && f <= 10 && f != 3;
            break;
    }
    return kept ? f : ReasignarFormacion(type);
}

int unitarySpawn::ReasignarFormacion(int nave) {
    // Reads the members, not the argument, so the caller must have stored the refused draw in
    // formation and the current type in tipo. A type 5 ship that draws 3 gets 2 here.
    if (formation == 3 && tipo != 3) return 2;
    if (nave != 3) return I(1, 11);
    // The draw is 1 to 49: remainders 1, 2 and 3 come up ten times each, while 4 and 0 together
    // make 19, so formation 3 is the likeliest.
    switch (I(1, 50) % 5) {
        case 1:
            return 8;
        case 2:
            return 9;
        case 3:
            return 10;
        default:
            return 3;
    }
}

glm::vec3 unitarySpawn::getOrilla() const {
    // Of the draws 1 to 4, two fall to the default, so the upper edge comes up half the time and
    // each side a quarter.
    switch (I(1, 5)) {
        case 1:
            return {-185, 2, 0};
        case 2:
            return {185, 2, 0};
        default:
            return {0, 2, 85};
    }
}

int unitarySpawn::getCantidad(int f) const {
    const CountRow& row = levelBand(kCounts, Globals::Nivel);
    switch (f) {
        case 1:
            return row.scatter;
        case 2:
            return row.ring;
        case 5:
        case 6:
        case 7:
            return row.anchors;
        case 8:
            return row.square;
        default:
            return row.other;
    }
}

int unitarySpawn::LoopCantidad() const {
    // Steps in a series: 3 to 6 plus one for every ten levels, so level 35 gives 6 to 9.
    return I(3, 7) + Globals::Nivel / 10;
}

void unitarySpawn::SetTimeForLevel() {
    const TimeRow& row = levelBand(kTimes, Globals::Nivel);
    tiempo = formation == 3 ? row.lines : row.other;
}

void unitarySpawn::SetTipo() {
    tipo = jefe ? tipoTemp : getLimiteNaves();
}

gs::Sequence unitarySpawn::sendStep(int iteracion) {
    // A sequence gives its caller no result here, so this flag tells Spawnear that the step was
    // cut short and that it must end too.
    stepStopped_ = false;
    const int n = getCantidad(formation);
    switch (formation) {
        case 1:
            spawnDesign(tipo, n, 1, 30, {-50, 2, 0}, 0);
            break;
        case 2:
            if (iteracion == 1) {
                const glm::vec3 centres[3] = {{-50, 2, 0}, {50, 2, 0}, {0, 2, -50}};
                for (const glm::vec3& centre : centres) {
                    if (levelOver()) {
                        gs::log("freno");
                        stepStopped_ = true;
                        co_return;
                    }
                    spawnDesign(tipo, n, 2, 30, centre, 0);
                    co_await gs::waitSeconds(0.5f);
                }
            } else {
                // Rings 2 and 3 go on the side of the arena's middle, about 120 units off the player.
                const glm::vec3 p0 = playerPosition();
                // A player at x = 50 gives X = -70, and one at x = -30 gives 90. X and Z stay as
                // computed here, while the other coordinate of the second and third rings is read
                // again after each wait and follows the player.
                const float X = p0.x > 0 ? p0.x - 120 : p0.x + 120;
                const float Z = p0.z > 0 ? p0.z - 120 : p0.z + 120;
                const float dz = p0.z > 0 ? -25 : 25;
                spawnDesign(tipo, n / 3, 2, 60, {p0.x, 2, p0.z}, 0);
                co_await gs::waitSeconds(0.5f);
                spawnDesign(tipo, n / 3, 2, 60, {playerPosition().x, 2, Z}, 0);
                co_await gs::waitSeconds(0.5f);
                spawnDesign(tipo, n / 3, 2, 60, {X, 2, playerPosition().z + dz}, 0);
            }
            break;
        case 3:
            if (jefe) {
                const glm::vec3 edge = getOrilla();
                // The direction must match the wall: 2 for the side walls and 3 for the upper
                // edge, the only one whose x is 0.
                spawnDesign(tipo, n / 2, 3, 0, edge, edge.x == 0 ? 3 : 2);
            } else {
                // Two lines crossing near the player, on the side of the arena's middle.
                const int off = Globals::getStadistic() == 2 ? 20 + I(-2, 2) : 40 + I(-5, 5);
                // With the player at x = 10 and off 40, the first line stands at x = -30. The
                // position is read again for the second line, as the player may have moved in
                // between.
                const glm::vec3 p1 = playerPosition();
                spawnDesign(tipo, n, 3, 0, {p1.x > 0 ? p1.x - off : p1.x + off, 2, p1.z}, 2);
                co_await gs::waitSeconds(0.1f);
                const glm::vec3 p2 = playerPosition();
                spawnDesign(tipo, n, 3, 0, {p2.x, 2, p2.z > 0 ? p2.z - off : p2.z + off}, 3);
            }
            break;
        case 5:
        case 6:
        case 7:
            spawnDesign(tipo, n, formation, 0, glm::vec3(0), 0);
            break;
        case 8:
            if (iteracion == 1) {
                const glm::vec3 corners[4] = {{-100, 2, 48}, {100, 2, 48}, {-100, 2, -48}, {100, 2, -48}};
                for (int k = 0; k < 4; ++k) {
                    // The pause comes before each square but the first, so the step ends as soon
                    // as the last one is sent.
                    if (k > 0) co_await gs::waitSeconds(0.5f);
                    spawnDesign(tipo, n / 4, 8, 35, corners[k], 0);
                }
            } else {
                spawnDesign(tipo, n / 2, 8, 60, {-100, 2, 0}, 0);
                co_await gs::waitSeconds(0.1f);
                spawnDesign(tipo, n / 2, 8, 60, {100, 2, 0}, 0);
            }
            break;
        case 9:
            // The count is fixed at 11 whatever the level row says. The draw is 0 to 14, so the
            // directions 0, 1 and 2 are equally likely.
            spawnDesign(tipo, 11, 9, 9, glm::vec3(0), I(0, 15) % 3);
            break;
        // A staircase finds its own place in the arena; an arrow flies like the triangle, from either wall.
        case 4:
            spawnDesign(tipo, n, 4, 0, glm::vec3(0), 0);
            break;
        case 10:
            spawnDesign(tipo, n, 10, 9, glm::vec3(0), I(0, 15) % 3);
            break;
        default:
            break;
    }
}

gs::Sequence unitarySpawn::Spawnear() {
    // Levels that are multiples of ten hold the first series back by 8 s.
    if (Globals::Nivel % 10 == 0) co_await gs::waitSeconds(8);
    int tipoAnterior = 0, formacion2 = 0;
    while (true) {
        // Applies to the first step of a series only; after each step SetTimeForLevel replaces it
        // with the level's own limit.
        tiempo = 2;
        if (!g || g->GameOver || detener) co_return;
        // Draws until the type differs from the last series, which needs getLimiteNaves to have
        // more than one type to offer. Fixed levels keep theirs.
        if (!jefe)
            while (tipo == tipoAnterior) tipo = getLimiteNaves();
        tipoAnterior = tipo;
        // Drawn once, 1 or 2, so the steps of a series share the same variation.
        const int iteracion = I(1, 3);
        if (stopped()) {
            gs::log("dejo de spawn naves");
            co_return;
        }
        if (jefe) {
            formation = formacionTemp;
        } else {
            int f = I(1, 11);
            if (f == 4) f = 5;
            while (f == formacion2) f = I(1, 11);
            // Remembers the draw and not its replacement, so the next series is compared with what
            // was drawn here.
            formacion2 = f;
            formation = f;  // a replacement starts from the draw
            formation = formacion(tipo, f);
        }

        int count = activeShips();
        const int cuantas = LoopCantidad();
        for (int step = 0; step < cuantas; ++step) {
            // The count is read before the wait, so once the arena is back within the cap one more
            // second passes before the step goes on.
            while (count > maxNaves) {
                count = activeShips();
                co_await gs::waitSeconds(1);
                if (stopped()) {
                    gs::log("freno");
                    gs::log("freno");
                    co_return;
                }
            }
            if (stopped()) {
                gs::log("freno");
                co_return;
            }
            // Polls are half a second, so tiempo is the longest wait in seconds: 2 gives four
            // polls. An empty arena ends it early, though not before one poll has passed.
            for (int poll = 0; poll < 2 * tiempo; ++poll) {
                count = activeShips();
                co_await gs::waitSeconds(0.5f);
                if (stopped()) co_return;
                if (count == 0) break;
            }
            if (stopped()) co_return;
            auto groups = sendStep(iteracion);
            co_await groups;
            // Tested right after the step, before anything else is counted or timed, so that a
            // step cut short ends the whole sequence.
            if (stepStopped_) co_return;
            count = activeShips();
            SetTimeForLevel();
        }

        co_await gs::waitSeconds(1);
        // The next series waits for the last ship to go, however long that takes; only a win or a
        // game over ends the wait otherwise.
        while (activeShips() >= 1) {
            co_await gs::waitSeconds(1);
            if (g->win || g->GameOver) co_return;
        }
    }
}
