/*
 * Gives the spawn directors their shared base: the links to the game controller and the creation
 * queue, the one sequence a director runs, and the drawing of ship types. setUp() has to find the
 * controller first, since without `g` the level counts as over and begin() starts nothing. Spawn
 * requests end in crearNave(), which does nothing without a queue.
 */
#include "enemies/Spawn.h"

#include "enemies/CreatorManager.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

GS_METHODS(Spawn)

namespace {
// b itself is not drawn: I(1, 3) gives 1 or 2.
int I(int a, int b) {
    return gs::gameRandom().range(a, b);
}
}  // namespace

Spawn::Spawn(gs::GameObject* obj, int porcent) {
    setUp(obj, porcent);
}

Spawn::~Spawn() {
    stop();
}

void Spawn::setUp(gs::GameObject* obj, int porcent) {
    detener = false;
    g = obj ? obj->getComponent<GameController>() : nullptr;
    c = g && g->ManagerNaves ? g->ManagerNaves->getComponent<CreatorManager>() : nullptr;
    porcentaje = porcent;
}

void Spawn::begin(gs::Sequence seq) {
    // The old sequence is ended first, because overwriting `sequence_` would lose the handle
    // needed to stop it.
    stop();
    if (g) sequence_ = g->startSequence(std::move(seq));
}

void Spawn::stop() {
    if (g && sequence_.running()) g->stopSequence(sequence_);
    sequence_ = {};
}

void Spawn::perder() {
    stopAllSequences();
}

bool Spawn::levelOver() const {
    return !g || g->GameOver || g->win;
}

int Spawn::activeShips() const {
    if (!c) return 0;
    const std::vector<int> counts = c->CantidadDeNaves();
    int n = 0;
    // Entries past the fifth are left out: counts of 2, 0, 1, 0, 0, 6 give 3.
    for (size_t k = 0; k < counts.size() && k < 5; ++k) n += counts[k];
    return n;
}

glm::vec3 Spawn::playerPosition() const {
    return g && g->Player ? g->Player->transform().position() : glm::vec3(0);
}

void Spawn::crearNave(int id, int cantidad, int formacion, int radio, glm::vec3 centre, int direction) {
    if (c) c->CrearNave(id, cantidad, formacion, radio, centre, direction);
}

void Spawn::spawnRandom(int id, int cantidad) {
    if (levelOver()) return;
    crearNave(id, cantidad, 1, 0, glm::vec3(0), 0);
}

void Spawn::spawnDesign(int id, int cantidad, int formacion, int radio, glm::vec3 Centralposition,
                        int direction) {
    gs::log(gs::cat("es la cantidad ", cantidad));
    if (levelOver()) {
        gs::log("No Spawn");
        return;
    }
    // The fallback also drops radius, centre and direction, as spawnRandom() passes its own.
    if (formacion < 1 || formacion > 10) return spawnRandom(id, cantidad);
    crearNave(id, cantidad, formacion, radio, Centralposition, direction);
}

// SpawnRandomType() takes the result as the highest type it may draw. At level 12 the draws 1, 2
// and 3 give 1, 2 and 4.
int Spawn::getLimiteNaves() const {
    const int level = Globals::Nivel;
    if (level < 5) return I(1, 3);
    if (level < 15) {
        const int t = I(1, 4);
        return t == 3 ? 4 : t;
    }
    if (level < 30) return I(1, 5);
    return I(1, 6);
}

void Spawn::loneSweeper() {
    const int x = I(-190, 190);
    const int z = I(-85, 85);
    crearNave(3, 1, 3, 0, glm::vec3(x, 2, z), I(0, 4));
}

void Spawn::SpawnRandomType(int Cantidad) {
    if (levelOver()) return;
    const int a = I(1, 10);
    const int b = getLimiteNaves();
    // Sweepers cross the whole arena: too much for the first levels.
    const auto drawType = [b] {
        const int id = I(1, b + 1);
        return id == 3 && Globals::Nivel < 10 ? 4 : id;
    };
    // a runs from 1 to 9, so three values in nine put the batch around one point near the player,
    // with a type drawn per ship and sweepers placed on their own; otherwise one type serves the
    // whole batch.
    if (a < 4) {
        const glm::vec3 player = playerPosition();
        const int dx = I(-20, 30);
        const int dz = I(-20, 30);
        const glm::vec3 near(player.x + dx, 2, player.z + dz);
        for (int k = 0; k < Cantidad; ++k) {
            const int id = drawType();
            if (id == 3)
                loneSweeper();
            else
                crearNave(id, 1, 1, 0, near, 1);
        }
        return;
    }
    const int id = drawType();
    if (id == 3) {
        for (int k = 0; k < Cantidad; ++k) loneSweeper();
    } else {
        crearNave(id, Cantidad, 1, 0, glm::vec3(0), 0);
    }
}
