#pragma once
// The ordered director: rings around the arena's centre or single scattered ships, one a second.

#include "enemies/Spawn.h"

class SpawnOrdenado : public Spawn {
    GS_COMPONENT(SpawnOrdenado, Spawn)
  public:
    SpawnOrdenado(gs::GameObject* c, int porcent) : Spawn(c, porcent) {}
    gs::Sequence Spawnear();
};
