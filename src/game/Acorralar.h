#pragma once
// The cornered detector: it rides on the player ship and, when an enemy ship touches it while ships and walls
// close every way out, asks the game controller for an emergency item.

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gs {
class Collider;
}

// On a trigger with a body of its own, kept on the ship's position. Each frame it looks out along eight fixed
// directions; a contact with a ship reads what the last look saw.
class Acorralar : public gs::Component {
    GS_COMPONENT(Acorralar, gs::Component)
  public:
    float distancia = 15;                        // how far each look reaches
    std::array<gs::Ref<gs::Collider>, 8> rayos;  // what each look met last frame (empty: nothing)
    gs::Ref<gs::GameObject> player;

    // The eight ways out, in the order of `rayos`: ahead, behind, right, left, then the diagonals.
    static constexpr std::array<glm::vec3, 8> kDirections{
        {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {1, 0, 1}, {1, 0, -1}, {-1, 0, 1}, {-1, 0, -1}}};

    // How many of the last looks met a ship or a wall.
    int blockedWays() const;

    // Shots of the ship's own a look goes past: a volley in flight along one way.
    static constexpr int kShotsLookedPast = 4;

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void update() override;

  private:
    // What shuts the way along `direction` within `distancia`, the ship's own shots not counted.
    gs::Collider* look(glm::vec3 from, glm::vec3 direction) const;
};
