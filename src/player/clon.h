#pragma once
// The mirror clone: the player ship's image across the centre line x = 0, aiming as its mirror and firing
// the ship's weapon from its own shot pool.

#include <array>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "game/Boundary.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gs {
class Rigidbody;
}
class PlayerController;
class poolCreator;

// The game controller shows it for its time (item 8, the mirror capsule). It fires whether or not the ship
// fires by itself, at the ship's period, and its volleys follow the ship's multi-shot timing. Its shots make
// no sound.
class clon : public gs::Component {
    GS_COMPONENT(clon, gs::Component)
  public:
    static constexpr float kVolleyGap = 0.15f;

    Boundary limites;
    gs::Ref<gs::Rigidbody> player;  // the ship's body
    gs::Ref<gs::Rigidbody> cloneR;
    gs::Ref<poolCreator> creador;
    int consecutivos = 1;  // volleys per "shootGuns", the ship's at each showing
    gs::Ref<gs::GameObject> pos1, pos2;
    float velocidad = 0;
    bool pos11 = false;  // the next single shot leaves from pos1
    std::array<gs::Ref<gs::GameObject>, 4> posMultiple;
    glm::quat rotacion{1, 0, 0, 0};  // the last heading
    std::vector<gs::Ref<gs::GameObject>> Posiciones;

    void Disparar();
    void shootGuns();
    void onApplicationQuit() override { quitting_ = true; }

  protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    PlayerController* ship() const;
    void turning(float x, float y);
    gs::Sequence volley();
    bool quitting_ = false;
};
