#pragma once
// A body that moves by velocity and forces each physics step and lets its colliders report contacts.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace gs {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along (or turn about); combine with |.
enum RigidbodyConstraints : uint32_t {
    FreezeNone = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

// A rigid body without gravity or contact response: the game only needs its motion and its trigger
// contacts. Its position and rotation are its object's world pose.
class Rigidbody : public Component {
    GS_COMPONENT(Rigidbody, Component)
  public:
    // Moved only by its transform (or movePosition); forces and velocity do not integrate.
    bool isKinematic = false;
    // Velocity is divided by (1 + drag * dt) every step.
    float drag = 0;
    // Used by Force and Impulse; kept above zero when read.
    float mass = 1;

    const glm::vec3& velocity() const { return velocity_; }
    void setVelocity(const glm::vec3& v) { velocity_ = v; }
    glm::vec3 position() const;
    // Places the body at once; the next step does not test the jump as a path.
    void setPosition(const glm::vec3& p);
    // Moves the body; the next step tests the way it came, so a fast mover cannot skip a contact.
    void movePosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);

    uint32_t constraints() const { return constraints_; }
    // Replaces the whole freeze mask.
    void setConstraints(uint32_t mask) { constraints_ = mask; }

    // Adds to what the next step applies: a force (mass-scaled, over the step), an acceleration (over the
    // step), an impulse (mass-scaled, at once) or a velocity change (at once).
    void addForce(const glm::vec3& amount, ForceMode mode = ForceMode::Force);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    friend class Collider;
    void integrate(float dt);

    glm::vec3 velocity_{0, 0, 0};
    glm::vec3 accelerationSum_{0, 0, 0};    // applied over the step
    glm::vec3 velocityChangeSum_{0, 0, 0};  // applied at once
    uint32_t constraints_ = FreezeNone;
    bool teleported_ = false;
    int slot_ = -1;
};

}  // namespace gs
