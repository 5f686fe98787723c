#pragma once
// Enemy ship type 1: chases the player ship by its navigation agent.

#include "game/SceneLinks.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace gs {
class NavAgent;
}

// The chaser: from 2 s after its set-up it steers straight for wherever the player ship is.
class Movement1 : public gs::Component {
    GS_COMPONENT(Movement1, gs::Component)
  public:
    gs::Ref<gs::GameObject> Player;
    gs::Ref<gs::NavAgent> navmesh;
    float FactorVelocidad = 1;
    float FactorAceleracion = 1;
    float FactorVelocidadAngular = 1;
    bool move = false;

    // The creation run's set-up of a new life: placed on the floor, hidden parts, motion in 2 s.
    void getParameter();
    void BeginMove();
    // -1 stops the ship, another non-zero t shakes it for t seconds and stops it, 0 resumes the chase.
    void Movement(float b);

  protected:
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    // Followed each step without a look-up while the same ship stays in play.
    gs::TaggedObject player_{links::kPlayerTag};
};
