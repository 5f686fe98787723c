#pragma once
// The timed director: batches that grow over the first passes, sent when the arena has room.

#include <array>

#include "enemies/Spawn.h"

// Spawner kinds 0, 1 and 3 of the level table.
class SpawnNormal : public Spawn {
    GS_COMPONENT(SpawnNormal, Spawn)
  public:
    SpawnNormal(gs::GameObject* g, int por, const std::array<bool, 5>& gigas, bool jefe);
    SpawnNormal(gs::GameObject* g, int por, bool jefe);

    std::array<bool, 5> gigantes{};
    bool hayGigantes = false;
    bool jefe = false;
    float TiempoEntreSpawn = 5;  // the most half-second polls between batches
    int cantidadMax = 5;         // active ships above which the director holds back
    int PerSpawn = 5;            // full batch size
    int limiteSpawn = 5;         // batch divisor, down by one each pass to 1

    gs::Sequence Spawning();

  private:
    void setLevelValues();
    void sendBatch();
};
