#pragma once
// The bomb field of bomb levels: batches of big bombs sown over the arena for the player to shoot, the next
// batch laid once the last one is gone.

#include <array>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

class BombModeMission;
class poolCreator;

// Switched on by a bomb level's set-up and off by its end. While on it keeps the arena sown, one batch of
// `kBatch` big bombs at a time, and counts each batch as a refill toward the bomb missions; switched off it
// takes every bomb it made with it.
class SpawnBombas : public gs::Component {
    GS_COMPONENT(SpawnBombas, gs::Component)
  public:
    static constexpr int kBatch = 10;
    // The random bombs' arena, integer places with the upper bounds left out.
    static constexpr int kMinX = -150, kMaxX = 150, kMinZ = -75, kMaxZ = 75;
    static constexpr float kPlane = 2;
    // Boss 9's mines take their damage by the size of the bomb whose blast touched them: the blast
    // collider of each size sits on an object of one of these names.
    static constexpr std::string_view kBigBlast = "Big", kLittleBlast = "Little";

    gs::Ref<poolCreator> big, little;
    gs::Ref<BombModeMission> mision;
    int recargas = 0;  // batches counted toward the refill mission since the field came on
    float TiempoDeEspera = 0.03f;
    float offsetFromWall = 50;
    float offsetPosition = 100;
    int Radio = 20;
    glm::vec3 PosicionCenter{0};
    // The square's half side, bombs per side, place on the side, side, step.
    std::vector<float> idParameter;
    std::vector<glm::vec3> posicionNaves;
    std::vector<std::vector<int>> Formacion;  // the last pattern laid, 1 where a bomb went
    // "Left", "Right", "Up", "Down"; the arena's edges until the ship manager's walls are found.
    std::array<glm::vec3, 4> wallPosition{glm::vec3{-185, 2, 0}, glm::vec3{185, 2, 0}, glm::vec3{0, 2, 85},
                                          glm::vec3{0, 2, -85}};

    // Lays batches for as long as the field is on; `tipo` 1 watches the little pool, else the big one.
    gs::Sequence spawnearCuadrado(int tipo);
    // One batch of big bombs at random places.
    void spawnearBombas();
    // Active bombs of the little pool (`tipo` 1) or the big one.
    int cuantasBombas(int tipo) const;

    // Laid patterns, row by row from a clamped start point.
    void createHeart(glm::vec3 position);
    void CrearRombo(glm::vec3 position);
    void crearCuadro(glm::vec3 position);
    // Fills `posicionNaves`: `id` 1 anywhere between the walls, 8 round a square about `CentralPosition`.
    void CreatePosition(int id, int cantidad, int parametroDireccion, glm::vec3 CentralPosition);
    glm::vec3 squarePosition(int i, int pos) const;
    // Lays `posicionNaves` one bomb every `TiempoDeEspera`, from the little pool (`id` 1) or the big one.
    gs::Sequence creatorCourutine(int id, int cantidad);
    // Brings a bomb back 6 s later, if the field is still on by then.
    gs::Sequence ReactiveBomba(gs::Ref<gs::GameObject> g);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    bool wallsFound_ = false;
    void findWalls();
    poolCreator* pool(int tipo) const;
    gs::GameObject* lay(poolCreator* from, glm::vec3 at);
    void layPattern(poolCreator* from, glm::vec3 start, float step, std::vector<std::vector<int>> rows);
};
