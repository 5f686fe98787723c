/*
 * Sends batches of enemy ships for as long as the director is not stopped, with sizes and limits
 * taken from a table by level. Spawning decides when: it lowers limiteSpawn, waits for room and
 * calls sendBatch, which decides what to send and where. The divisor limiteSpawn links the two,
 * since it sets both the batch size and how empty the arena must be.
 */
#include "enemies/SpawnNormal.h"

#include <algorithm>

#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

GS_METHODS(SpawnNormal)

namespace {
int I(int a, int b) {
    return gs::gameRandom().range(a, b);
}

struct LevelRow {
    int fromLevel;
    int cantidadMax, perSpawn;
    float tiempoEntreSpawn;
};
// By the first level of each band.
constexpr LevelRow kRows[] = {
    {1, 5, 5, 5}, {5, 5, 8, 5}, {10, 15, 10, 4.5f}, {25, 20, 16, 4}, {40, 25, 20, 3.5f},
};

int multipleOfFour(int n) {
    return n - n % 4;
}
}  // namespace

SpawnNormal::SpawnNormal(gs::GameObject* obj, int por, const std::array<bool, 5>& gigas, bool j)
    : Spawn(obj, por), gigantes(gigas), hayGigantes(true), jefe(j) {
    setLevelValues();
}

SpawnNormal::SpawnNormal(gs::GameObject* obj, int por, bool j) : Spawn(obj, por), jefe(j) {
    setLevelValues();
}

void SpawnNormal::setLevelValues() {
    const LevelRow& row = levelBand(kRows, Globals::Nivel);
    cantidadMax = row.cantidadMax;
    PerSpawn = row.perSpawn;
    TiempoEntreSpawn = row.tiempoEntreSpawn;
    limiteSpawn = 5;
}

void SpawnNormal::sendBatch() {
    const int type = getLimiteNaves();
    const int formation = I(2, 11);
    // With PerSpawn 10 and divisors 4, 3, 2 and 1 the batches are 2, 3, 5 and 10 ships.
    int toSpawn = std::max(1, PerSpawn / limiteSpawn);
    int radius = 0;
    if (formation == 2) {
        radius = I(25, 45);
    } else if (formation == 8) {
        radius = I(35, 50);
        toSpawn = multipleOfFour(toSpawn);  // a square takes four sides alike; 0 leaves the queue 1
    } else if (formation == 9 || formation == 10) {
        radius = 9;
    }

    const int choice = I(0, 25);
    // Nine of the 25 possible draws, 0 to 24, are multiples of 3; the other 16 send ships without
    // using the type, formation and radius drawn above.
    if (choice % 3 != 0) return SpawnRandomType(toSpawn);

    const glm::vec3 player = playerPosition();
    if (type == 3) {
        int sweepFormation = 3, sweepRadius = 0;
        switch (I(1, 5)) {
            case 4:
                sweepFormation = 10;
                sweepRadius = I(7, 10);
                break;
            case 3:
                sweepFormation = 9;
                sweepRadius = I(7, 10);
                break;
            case 2:
                sweepFormation = 8;
                toSpawn = multipleOfFour(toSpawn);
                sweepRadius = I(35, 50);
                break;
            default:
                break;
        }
        // Separate statements fix the order of the two draws, which C++ leaves open between
        // function arguments.
        const int dx = I(-20, 30);
        const int dz = I(-20, 30);
        const glm::vec3 centre(std::clamp(player.x + dx, -60.0f, 60.0f), 2,
                               std::clamp(player.z + dz, -30.0f, 30.0f));
        spawnDesign(3, toSpawn, sweepFormation, sweepRadius, centre, I(2, 4));
        return;
    }
    const int dx = I(-20, 30);
    const int dz = I(-20, 30);
    spawnDesign(type, toSpawn, formation, radius, glm::vec3(player.x + dx, 2, player.z + dz), I(0, 4));
}

gs::Sequence SpawnNormal::Spawning() {
    gs::log("Inicia spawn");
    co_await gs::waitSeconds(2.5f);
    while (!stopped()) {
        // Lowered before use, so the first pass works with 4. With cantidadMax 15 the thresholds
        // are then 2.5, 3.3, 5 and, from the fourth pass on, 10 ships.
        if (limiteSpawn >= 2) --limiteSpawn;
        // The first passes wait for a nearly empty arena; the threshold rises as the divisor falls.
        while (activeShips() > cantidadMax / (limiteSpawn * 1.5f)) {
            co_await gs::waitSeconds(0.5f);
            if (stopped()) co_return;
        }
        sendBatch();
        co_await gs::waitSeconds(1);
        if (activeShips() > cantidadMax)
            while (activeShips() >= 6) co_await gs::waitSeconds(0.5f);
        // The limit may be fractional: 4.5 allows five polls, 2.5 s at most, and fewer than five
        // ships end the wait early.
        for (int ii = 0; ii < TiempoEntreSpawn && activeShips() >= 5; ++ii) co_await gs::waitSeconds(0.5f);
    }
}
