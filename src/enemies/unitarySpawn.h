#pragma once
// The single-type director: cycles of one ship type in one formation, each a few steps of designed groups.

#include "enemies/Spawn.h"

// Spawner kind 2 of the level table.
class unitarySpawn : public Spawn {
    GS_COMPONENT(unitarySpawn, Spawn)
  public:
    // `tipo` and `limite` are not used: the first cycle draws its own type.
    unitarySpawn(gs::GameObject* g, int porcentaje, int tipo, int limite);

    int tipo = 0;      // ship type of the current cycle
    float tiempo = 2;  // the current step's clear-wait limit in seconds
    float radio = 5;
    int formation = 0;  // formation of the current cycle
    int limite = 0;
    bool jefe = false;  // the type and formation are fixed for the whole level
    int tipoTemp = 0;
    int formacionTemp = 0;
    int maxNaves = 0;  // a step does not begin while more ships than this are active

    gs::Sequence Spawnear();
    void SetTipoTemporal();
    void SetMaxNave();
    void setMaxNavesCMD();
    // The formation to use for that type: `f` when the type can fly it, else a replacement.
    int formacion(int tipo, int f);
    int ReasignarFormacion(int nave);
    // A point on the Left, Right or Up edge.
    glm::vec3 getOrilla() const;
    int getCantidad(int formacion) const;
    int LoopCantidad() const;
    void SetTimeForLevel();
    void SetTipo();
    void SetFormation(int formar) { formation = formar; }

  private:
    // The groups of one step; sets stepStopped_ when the level ended between them.
    gs::Sequence sendStep(int iteracion);
    bool stepStopped_ = false;
};
