#pragma once
// An agent that steers its object across the arena floor toward a destination.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace gs {

class NavSystem;

// Steers its object in a straight line toward its destination on the arena floor: the velocity moves toward
// the desired one by at most acceleration x dt, brakes to stop at the stopping distance, and the object
// turns toward its motion at the angular speed. Runs in the frame phase in scaled time. No avoidance.
// Moving the transform while the agent is enabled moves the agent there. Navigation calls on a disabled
// agent do nothing and log once.
class NavAgent : public Component {
    GS_COMPONENT(NavAgent, Component)
  public:
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;  // degrees a second
    float stoppingDistance = 0;
    float radius = 0.5f;
    // How far above the floor the object rides (enemy ships and bosses use 2).
    float baseOffset = 0;
    // Whether the agent writes its object's position and rotation.
    bool updatePosition = true;
    bool updateRotation = true;

    // Projects the point onto the floor and heads there; false (and nothing done) on a disabled agent.
    bool setDestination(const glm::vec3& target);
    const glm::vec3& destination() const { return destination_; }
    // Forgets the destination; the agent brakes to a stop.
    void resetPath();
    // The distance on x-z to the destination, 0 with no path; right from the call to setDestination.
    float remainingDistance() const;
    bool isStopped() const { return stopped_; }
    // A stopped agent keeps its path but brakes to a stop.
    void setIsStopped(bool stopped);
    const glm::vec3& velocity() const { return velocity_; }
    void setVelocity(const glm::vec3& v);
    // Places the agent at the nearest floor point at once, at rest, keeping its destination.
    bool warp(const glm::vec3& position);
    // The agent's own position on the floor.
    glm::vec3 floorPosition() const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class NavSystem;
    void step(float dt);
    bool usable(const char* call) const;
    void followTransform();
    void writeTransform();

    glm::vec3 position_{0};  // on the floor
    glm::vec3 velocity_{0};
    glm::vec3 destination_{0};
    glm::vec3 lastTransform_{0};  // where the agent last saw or put its object
    bool hasPath_ = false;
    bool stopped_ = false;
    mutable bool loggedDisabled_ = false;
    int slot_ = -1;
};

}  // namespace gs
