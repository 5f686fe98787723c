/*
 * Moves an agent over the floor in three stages per step: take over any outside move of the
 * transform, ease velocity_ toward the desired velocity, then write the new position back.
 * position_ stays at floor height, and baseOffset is added just for the object. A transform that
 * differs from lastTransform_ counts as moved from outside, so writeTransform has to refresh that
 * field every time.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"

namespace gs {

GS_METHODS(NavAgent)

namespace {
glm::vec3 flat(const glm::vec3& v) {
    return {v.x, 0.0f, v.z};
}
bool moved(const glm::vec3& a, const glm::vec3& b) {
    return glm::dot(a - b, a - b) > 1e-10f;
}
}  // namespace

// All calls share the one flag and enabling does not clear it, so an agent disabled a second time
// stays silent.
bool NavAgent::usable(const char* call) const {
    if (isActiveAndEnabled()) return true;
    if (!loggedDisabled_) {
        loggedDisabled_ = true;
        logError(cat("NavAgent.", call, " can only be called on an active agent (", name(), ")"));
    }
    return false;
}

// The path and the stopped flag are left alone, so an agent switched back on resumes its old
// course from rest.
void NavAgent::onEnable() {
    position_ = NavSurface::project(transform().position());
    lastTransform_ = transform().position();
    velocity_ = glm::vec3(0);
    world()->system<NavSystem>().add(*this);
}

void NavAgent::onDisable() {
    if (auto* nav = world()->findSystem<NavSystem>()) nav->remove(*this);
}

glm::vec3 NavAgent::floorPosition() const {
    const glm::vec3 t = transform().position();
    // Gives what followTransform would store, without storing it, so a move made since the last
    // step already counts.
    return attached() && isActiveAndEnabled() && moved(t, lastTransform_) ? NavSurface::project(t)
                                                                          : position_;
}

void NavAgent::followTransform() {
    const glm::vec3 t = transform().position();
    if (!moved(t, lastTransform_)) return;
    position_ = NavSurface::project(t);
    lastTransform_ = t;
}

void NavAgent::writeTransform() {
    if (updatePosition) transform().setPosition(position_ + glm::vec3(0, baseOffset, 0));
    // Read back even with updatePosition off; otherwise the agent's own write would look like an
    // outside move next step.
    lastTransform_ = transform().position();
}

bool NavAgent::setDestination(const glm::vec3& target) {
    if (!usable("SetDestination")) return false;
    followTransform();
    destination_ = NavSurface::project(target);
    hasPath_ = true;
    return true;
}

void NavAgent::resetPath() {
    if (usable("ResetPath")) hasPath_ = false;
}

float NavAgent::remainingDistance() const {
    if (!usable("remainingDistance") || !hasPath_) return 0;
    return glm::length(flat(destination_ - floorPosition()));
}

void NavAgent::setIsStopped(bool stopped) {
    if (usable("isStopped")) stopped_ = stopped;
}

void NavAgent::setVelocity(const glm::vec3& v) {
    if (usable("velocity")) velocity_ = flat(v);
}

bool NavAgent::warp(const glm::vec3& p) {
    if (!usable("Warp")) return false;
    position_ = NavSurface::project(p);
    velocity_ = glm::vec3(0);
    writeTransform();
    return true;
}

void NavAgent::step(float dt) {
    followTransform();
    const bool heading = hasPath_ && !stopped_;
    glm::vec3 to = flat(destination_ - position_);
    const float distance = glm::length(to);
    const float toStop = distance - stoppingDistance;
    glm::vec3 desired(0);
    if (heading && toStop > 0) {
        // Never faster than lets it brake to rest at the stopping point.
        const float brakeSpeed = std::sqrt(2 * std::max(acceleration, 0.0f) * toStop);
        desired = to / distance * std::min(speed, brakeSpeed);
    }
    velocity_ = moveTowards(velocity_, desired, std::max(acceleration, 0.0f) * dt);
    const float travel = glm::length(velocity_) * dt;
    if (heading && toStop > 0 && toStop <= travel) {
        // With the target at x = 10, stoppingDistance 2 and the agent at 7.95, a travel of 0.07
        // covers the 0.05 left and it lands on 8.
        position_ = destination_ - to / distance * stoppingDistance;  // lands on its stopping point exactly
        velocity_ = glm::vec3(0);
    } else {
        position_ = NavSurface::project(position_ + velocity_ * dt);
    }
    // A resting agent has no direction to face, so it keeps its rotation.
    if (updateRotation && glm::dot(velocity_, velocity_) > 1e-12f) {
        const glm::quat facing = lookRotation(velocity_);
        transform().setRotation(rotateTowards(transform().rotation(), facing, angularSpeed * dt));
    }
    writeTransform();
}

}  // namespace gs
