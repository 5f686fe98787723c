#pragma once
// Enemy ship type 5: wanders between random points and teleports every few seconds.

#include <glm/glm.hpp>
#include <vector>

#include "enemies/NaveCreator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace gs {
class Light;
class NavAgent;
}  // namespace gs

// The teleporter: wanders like the wanderer and, every `timeTeletrasnport` + 1.5 s, collapses, reappears at
// a random point and can be hit again 1.7 s after it began to collapse.
class Movement5 : public gs::Component {
    GS_COMPONENT(Movement5, gs::Component)
  public:
    // Template values carried over from the ship designs; play does not read them.
    float distance = 10;
    float disntaciaOnTeletrasnport = 10;

    float FactorVelocidad = 1;
    float FactorAceleracion = 1;
    float FactorVelocidadAngular = 1;
    // A teleport is scheduled or under way.
    bool OnTeleTrasnport = false;
    std::vector<glm::vec3> wall;
    glm::vec3 Destination{0, 0, 0};
    gs::Ref<::NaveCreator> NaveCreator;
    gs::Ref<gs::NavAgent> navmesh;
    gs::Ref<gs::Light> luz;
    bool move = false;
    float timeTeletrasnport = 0;

    // How close the ship comes to its destination before it picks the next one.
    static constexpr float kReached = 0.1f;
    // The stages of a teleport: collapse, reassemble, then move on.
    static constexpr float kCollapse = 0.7f;
    static constexpr float kReassemble = 1;
    static constexpr float kSettle = 0.5f;
    // How long a teleport waits before it tries again while the ship is stopped.
    static constexpr float kRetry = 2;

    // The creation run's set-up of a new life with the inner wall points (Left, Right, Up, Down).
    void getParameter(const std::vector<glm::vec3>& wallPosition);
    void BeginMove();
    // -1 stops the ship, another non-zero t shakes it for t seconds and stops it, 0 resumes the wander.
    void Movement(float b);
    // The stages of a teleport, each scheduling the next.
    void animacionTeletransport();
    void TeleTrasnport();
    void EnableCollider();
    void MoveAfterTeletransport();

  protected:
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    void setLight(bool on);
};
