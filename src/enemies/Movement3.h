#pragma once
// Enemy ship type 3: sweeps back and forth between two opposite walls.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The sweeper: moves itself along one axis, in the row or column where it was placed, from wall to
// opposite wall, turning to face the far wall over the last stretch of each leg. It ignores the floor mesh.
class Movement3 : public gs::Component {
    GS_COMPONENT(Movement3, gs::Component)
  public:
    float timeToRotate = 1.5f;
    float timeToTravel = 0.5f;
    float distanceToRotate = 20;
    float distanceToChangeDirection = 5;
    float offsetFromWall = 0;
    float yVelocity = 0;
    glm::vec3 direction{0, 0, 0};
    glm::vec3 directionToRotate{0, 0, 0};
    std::vector<glm::vec3> destination;
    // The wall it travels to: 0 Left, 1 Right, 2 Up, 3 Down.
    int wichWall = 0;
    // Template values carried over from the ship designs; play does not read them.
    gs::Ref<gs::GameObject> Player;
    float Velocity = 0;
    glm::vec3 rotation{0, 0, 0};
    int amplitudPosNeg = -1;

    bool move = false;
    gs::Ref<gs::GameObject> child;

    // The creation run's set-up of a new life with the inner wall points and the formation's side code,
    // which picks the first wall to travel to.
    void getParameter(const std::vector<glm::vec3>& wallPosition, int side);
    void BeginMove();
    // -1 stops the ship, another non-zero t shakes it for t seconds and stops it, 0 resumes the sweep.
    void Movement(float b);
    // Flips the model once about its width.
    void vibrate();
    // Aims the turn at the wall opposite the one it travels to.
    void wichRotationToLook();
    // Turns the sweep round toward the opposite wall.
    void wichDirection();

  protected:
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    bool alongX() const { return wichWall == 0 || wichWall == 1; }
    float wallX(int wall) const;
    float wallZ(int wall) const;
};
