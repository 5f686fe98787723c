/*
 * Collects forces on a body between steps and turns them into velocity and movement in integrate.
 * Enabling the body registers it with the PhysicsWorld, and disabling it takes it out again.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

namespace gs {

GS_METHODS(Rigidbody)

glm::vec3 Rigidbody::position() const {
    return transform().position();
}

// Differs from movePosition only in raising teleported_, which marks the move as a jump.
void Rigidbody::setPosition(const glm::vec3& p) {
    transform().setPosition(p);
    teleported_ = true;
}

void Rigidbody::movePosition(const glm::vec3& p) {
    transform().setPosition(p);
}

glm::quat Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::setRotation(const glm::quat& q) {
    transform().setRotation(q);
}

// Continuous modes are scaled by dt in integrate, the other two are not. With mass 2 and dt 0.02,
// a Force of 10 adds 0.1 to the velocity and an Impulse of 10 adds 5.
void Rigidbody::addForce(const glm::vec3& amount, ForceMode mode) {
    if (isKinematic) return;
    const float m = std::max(mass, 1e-7f);
    switch (mode) {
        case ForceMode::Force:
            accelerationSum_ += amount / m;
            break;
        case ForceMode::Acceleration:
            accelerationSum_ += amount;
            break;
        case ForceMode::Impulse:
            velocityChangeSum_ += amount / m;
            break;
        case ForceMode::VelocityChange:
            velocityChangeSum_ += amount;
            break;
    }
}

void Rigidbody::integrate(float dt) {
    if (isKinematic) {
        // Dropped so that forces gathered earlier cannot act once the body stops being kinematic.
        accelerationSum_ = velocityChangeSum_ = glm::vec3(0);
        return;
    }
    velocity_ += accelerationSum_ * dt + velocityChangeSum_;
    accelerationSum_ = velocityChangeSum_ = glm::vec3(0);
    // Dividing rather than subtracting means drag slows the body but never reverses it, however
    // large dt is.
    velocity_ *= 1.0f / (1.0f + std::max(drag, 0.0f) * dt);
    for (int axis = 0; axis < 3; ++axis)
        if (constraints_ & (FreezePositionX << axis)) velocity_[axis] = 0;
    // A body at rest leaves its transform unwritten.
    if (velocity_ == glm::vec3(0)) return;
    Transform& t = transform();
    if (!t.parent())
        t.setLocalPosition(t.localPosition() + velocity_ * dt);
    else
        t.setPosition(t.position() + velocity_ * dt);
}

void Rigidbody::onEnable() {
    world()->system<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    if (auto* physics = world()->findSystem<PhysicsWorld>()) physics->removeBody(*this);
}

}  // namespace gs
