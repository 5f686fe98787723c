#pragma once
// The spawn directors: which ships a level asks the creation queue for, how many, in which formation, when.

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CreatorManager;
class GameController;

// Base of every director. A component by kind; the timed and single-type directors are plain objects the
// game controller owns, the hordes director sits on the game controller's object.
class Spawn : public gs::Component {
    GS_COMPONENT(Spawn, gs::Component)
public:
    Spawn() = default;
    Spawn(gs::GameObject* c, int porcent);

    bool detener = false;
    gs::Ref<CreatorManager> c;
    int porcentaje = 0;
    gs::Ref<GameController> g;

protected:
    // What the constructor does, for the hordes director that is added first and set up afterwards.
    void setUp(gs::GameObject* c, int porcent);
};

// The timed director (spawner kinds 0, 1 and 3).
class SpawnNormal : public Spawn {
    GS_COMPONENT(SpawnNormal, Spawn)
public:
    SpawnNormal(gs::GameObject* g, int por, const std::array<bool, 5>& gigas, bool jefe);
    SpawnNormal(gs::GameObject* g, int por, bool jefe);

    std::array<bool, 5> gigantes{};
    bool hayGigantes = false;
    bool jefe = false;

    gs::Sequence Spawning();
};

// The hordes director: a component added to the game controller's object at each hordes level.
class SpawnAleatorio : public Spawn {
    GS_COMPONENT(SpawnAleatorio, Spawn)
public:
    void SetValues(gs::GameObject* c, int porcent, int oleadas, int n1P, int n2P, int n3P, int n4P, int n5P,
                   int total);
    gs::Sequence spawnear();
    void Perder();

    std::array<int, 5> naves{};
    int oleadas = 0;
    int total = 0;
};

// The single-type director (spawner kind 2).
class unitarySpawn : public Spawn {
    GS_COMPONENT(unitarySpawn, Spawn)
public:
    unitarySpawn(gs::GameObject* g, int porcentaje, int tipo, int limite);
    gs::Sequence Spawnear();
};
