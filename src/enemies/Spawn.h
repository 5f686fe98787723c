#pragma once
// The spawn directors: which ships a level asks the creation queue for, how many, in which formation, when.

#include <glm/glm.hpp>

#include <cstddef>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CreatorManager;
class GameController;

// The row of a by-level table whose band holds `level`: rows are in rising `fromLevel`, the first row also
// serves any level below it.
template <typename Row, std::size_t N>
const Row& levelBand(const Row (&rows)[N], int level) {
    const Row* row = &rows[0];
    for (const Row& r : rows)
        if (level >= r.fromLevel) row = &r;
    return *row;
}

// Base of every director. A component by kind; the timed and single-type directors are plain objects the
// game controller owns, the hordes director sits on the game controller's object. Every director's
// sequence runs on the game controller's object and is tied to the director: once the director is
// stopped or gone, its sequence never wakes again.
class Spawn : public gs::Component {
    GS_COMPONENT(Spawn, gs::Component)
  public:
    Spawn() = default;
    Spawn(gs::GameObject* c, int porcent);
    ~Spawn() override;

    bool detener = false;
    gs::Ref<CreatorManager> c;
    int porcentaje = 0;
    gs::Ref<GameController> g;

    // A scatter of `cantidad` ships of type `id`, unless the level is over.
    void spawnRandom(int id, int cantidad);
    // A designed group; a formation the queue cannot lay out falls back to a scatter.
    void spawnDesign(int id, int cantidad, int formacion, int radio, glm::vec3 Centralposition,
                     int direction);
    // A batch of `Cantidad` ships of random types allowed at the level.
    void SpawnRandomType(int Cantidad);
    // A random ship type allowed at the current level.
    int getLimiteNaves() const;
    void perder();

    // Runs the director's sequence on the game controller's object.
    void begin(gs::Sequence seq);
    // Ends the director's sequence for good (a running segment stops at its next wait).
    void stop();
    // What the game controller does with a director whose level is over: the sequence ends, and a
    // director living on an object leaves it.
    virtual void dispose() { stop(); }

  protected:
    // What the constructor does, for the hordes director that is added first and set up afterwards.
    void setUp(gs::GameObject* c, int porcent);
    // Won or lost (no game controller counts as over: there is no level to play).
    bool levelOver() const;
    bool stopped() const { return levelOver() || detener; }
    // Ship types 1 to 5 in play; gems are not counted.
    int activeShips() const;
    // Where the player ship object is (or was last); the centre when there is none.
    glm::vec3 playerPosition() const;
    void crearNave(int id, int cantidad, int formacion, int radio, glm::vec3 centre, int direction);

  private:
    // One type-3 ship in a wall column or row through a random point.
    void loneSweeper();
    gs::SequenceHandle sequence_;
};

// The directors themselves, so the level start needs this one header.
#include "enemies/SpawnAleatorio.h"
#include "enemies/SpawnNormal.h"
#include "enemies/SpawnOrdenado.h"
#include "enemies/unitarySpawn.h"
