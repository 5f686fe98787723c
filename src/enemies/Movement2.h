#pragma once
// Enemy ship type 2: wanders between random points of the arena, rolling as it goes.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace gs {
class NavAgent;
}

// The wanderer: heads for a random point inside the walls and, on reaching it, for another one.
class Movement2 : public gs::Component {
    GS_COMPONENT(Movement2, gs::Component)
  public:
    // Template values carried over from the ship designs; play does not read them.
    int width = 0;
    int height = 0;
    float Timespeed = 0;
    float speed = 0;
    float delayedTime = 0;

    float FactorVelocidad = 1;
    float FactorAceleracion = 1;
    float FactorVelocidadAngular = 1;
    bool move = false;
    glm::vec3 velocity{0, 0, 0};
    gs::Ref<gs::NavAgent> navmesh;
    gs::Ref<gs::GameObject> child;
    glm::vec3 intial{0, 0, 0};
    glm::vec3 PositionToMove{0, 0, 0};
    // The wander runs only while this is 0.
    int wichMovement = 0;
    std::vector<glm::vec3> WallPos;

    // How close the ship comes to its target before it picks the next one, and how far inside the Left and
    // Right walls and beyond the Up and Down walls the next one is drawn.
    static constexpr float kReached = 2;
    static constexpr float kMarginX = 5;
    static constexpr float kMarginZ = 10;

    // The creation run's set-up of a new life with the inner wall points (Left, Right, Up, Down).
    void GetParameter(const std::vector<glm::vec3>& wallPosition);
    void BeginMove();
    // Rolls the model once about its length; repeats every 3 s while the ship is enabled.
    void vibrate();
    // -1 stops the ship, another non-zero t shakes it for t seconds and stops it, 0 resumes the wander.
    void Movement(float b);

  protected:
    void fixedUpdate() override;
    void onDisable() override;
};
