#pragma once
// The whirlpool of whirlpool levels: its volume pulls ships, shots and the player ship toward its centre,
// and its centre swallows shots. `WormHole` is the level start's decorative tunnel under the camera.

#include <array>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace gs {
class Collider;
}

// On the vortex object, tagged "Remolino", beside its trigger volume.
class Remolino : public gs::Component {
    GS_COMPONENT(Remolino, gs::Component)
  public:
    float fuerza = 0;
    // By what is pulled: 0 enemy ships ("Nave"), 1 player shots ("Shoot"), 2 the player ship ("Player").
    std::array<float, 3> FactoresMultiplicativos{};
    glm::vec3 position{0, 0, 0};  // where the vortex stood when it woke, on the play plane
    // A strength that pulls for 7 s, pushes for 4 and then rests, from each showing; the pull itself keeps to
    // `fuerza`, so a vortex stays a vortex for as long as it shows.
    float fuerzaF = 0;

    // The force this step on what `other` belongs to: toward the centre on the play plane, growing with the
    // distance, scaled by the factor of its tag; zero for anything without a body or one of the three tags.
    glm::vec3 pullOn(const gs::Collider& other) const;

  protected:
    void start() override;
    void onEnable() override;
    void onTriggerStay(gs::Collider& other) override;

  private:
    gs::Sequence cicloFuerza();
};

// On the vortex's centre: a shot that reaches it is gone, back to its pool.
class CentroRemolino : public gs::Component {
    GS_COMPONENT(CentroRemolino, gs::Component)
  protected:
    void onTriggerEnter(gs::Collider& other) override;
};

// Slides once from `initialPosition` to `finalPosition` (local), spinning about its parent's y axis, then
// switches itself off; switched off it is back at its start for the next time something shows it.
class WormHole : public gs::Component {
    GS_COMPONENT(WormHole, gs::Component)
  public:
    glm::vec3 initialPosition{0, 0, 0}, finalPosition{0, 0, 0};
    float velocidad = 0.01f;  // progress per frame: the slide takes 1 / velocidad frames
    float factor = 0;
    float velocidadGiro = 1;
    int direction = 1;  // which way it spins

  protected:
    void update() override;
    void onDisable() override;
};
