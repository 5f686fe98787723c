#include "enemies/Spawn.h"

#include "enemies/CreatorManager.h"
#include "game/GameController.h"
#include "platform/core/World.h"

GS_METHODS(Spawn)
GS_METHODS(SpawnNormal)
GS_METHODS(SpawnAleatorio)
GS_METHODS(unitarySpawn)

Spawn::Spawn(gs::GameObject* obj, int porcent) { setUp(obj, porcent); }

void Spawn::setUp(gs::GameObject* obj, int porcent) {
    detener = false;
    porcentaje = porcent;
    g = obj ? obj->getComponent<GameController>() : nullptr;
    if (g && g->ManagerNaves) c = g->ManagerNaves->getComponent<CreatorManager>();
}

SpawnNormal::SpawnNormal(gs::GameObject* obj, int por, const std::array<bool, 5>& gigas, bool j)
    : Spawn(obj, por), gigantes(gigas), hayGigantes(true), jefe(j) {}

SpawnNormal::SpawnNormal(gs::GameObject* obj, int por, bool j) : Spawn(obj, por), jefe(j) {}

// Directors come with the level flow; until then a level's director sends nothing.
gs::Sequence SpawnNormal::Spawning() { co_return; }

void SpawnAleatorio::SetValues(gs::GameObject* obj, int porcent, int olas, int n1P, int n2P, int n3P, int n4P,
                               int n5P, int tot) {
    setUp(obj, porcent);
    oleadas = olas;
    total = tot;
    const int share[5] = {n1P, n2P, n3P, n4P, n5P};
    for (int i = 0; i < 5; ++i) naves[i] = tot * share[i] / 100;
}

gs::Sequence SpawnAleatorio::spawnear() { co_return; }

void SpawnAleatorio::Perder() {
    detener = true;
    stopAllSequences();
    gs::destroy(this);
}

unitarySpawn::unitarySpawn(gs::GameObject* obj, int porcentaje, int, int) : Spawn(obj, porcentaje) {}

gs::Sequence unitarySpawn::Spawnear() { co_return; }
