/*
 * Holds the ship handling that the movement patterns call: preparing a body and collider, placing
 * the ship, drawing points and agent tuning, and stopping or resuming. The functions keep no
 * state; they work on the ship, agent and `move` flag passed in. In a set-up beginSetUp has to
 * come before scheduleBegin, because it cancels any BeginMove already queued.
 */
#include "enemies/MovementCommon.h"

#include <algorithm>

#include "enemies/NaveManager.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace movement {

gs::GameObject* part(gs::GameObject& ship, int index) {
    gs::Transform* child = ship.transform().getChild(index);
    return child ? &child->gameObject() : nullptr;
}

void showPart(gs::GameObject& ship, int index, bool shown) {
    gs::setShown(part(ship, index), shown);
}

void setCollider(gs::GameObject& ship, bool on) {
    if (auto* c = ship.getComponent<gs::Collider>()) c->setEnabled(on);
}

void beginSetUp(gs::Component& movement) {
    gs::GameObject& ship = *movement.gameObject();
    setCollider(ship, false);
    movement.cancelInvoke("BeginMove");
    auto* body = ship.getComponent<gs::Rigidbody>();
    if (!body) body = ship.addComponent<gs::Rigidbody>();
    if (const auto* life = ship.getComponent<NaveManager>()) body->drag = life->arrastre;
}

void scheduleBegin(gs::Component& movement) {
    movement.invoke("BeginMove", kBeginDelay);
}

void placeOnMesh(gs::GameObject& ship) {
    gs::NavSample hit;
    // Only x and z come from the mesh; the height is always the flight plane.
    if (gs::NavSurface::samplePosition(ship.transform().position(), kSampleDistance, hit))
        ship.transform().setPosition({hit.position.x, kPlaneY, hit.position.z});
}

glm::vec3 randomInside(const std::vector<glm::vec3>& walls) {
    if (walls.size() < 4) return glm::vec3(0);
    const float x = gs::gameRandom().range(walls[kLeft].x, walls[kRight].x);
    const float z = gs::gameRandom().range(walls[kUp].z, walls[kDown].z);
    return {x, kPlaneY, z};
}

glm::vec3 clampInside(const std::vector<glm::vec3>& walls, glm::vec3 p) {
    if (walls.size() < 4) return p;
    // The walls may come in either order, so the bounds are sorted first: std::clamp needs its low
    // bound not above its high one.
    const auto [minX, maxX] = std::minmax(walls[kLeft].x, walls[kRight].x);
    const auto [minZ, maxZ] = std::minmax(walls[kUp].z, walls[kDown].z);
    p.x = std::clamp(p.x, minX, maxX);
    p.z = std::clamp(p.z, minZ, maxZ);
    return p;
}

float planarDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

void shake(gs::GameObject& ship, float seconds) {
    gs::Tween::shakePosition(ship, {1, 1, 1}, seconds);
}

void setAgentStopped(gs::NavAgent* agent, bool stopped) {
    if (agent && agent->isActiveAndEnabled()) agent->setIsStopped(stopped);
}

void drawAgentTuning(gs::NavAgent& agent, float speedMin, float speedMax, int accelMin, int accelMax,
                     float speedFactor, float accelFactor, float angularFactor) {
    // A speed range of 3.5 to 12 with a factor of 2 gives 7 to 24; the integer arguments below
    // draw whole numbers, which are then scaled.
    agent.speed = gs::gameRandom().range(speedMin, speedMax) * speedFactor;
    agent.acceleration = static_cast<float>(gs::gameRandom().range(accelMin, accelMax)) * accelFactor;
    agent.angularSpeed = static_cast<float>(gs::gameRandom().range(4000, 10001)) * angularFactor;
}

}  // namespace movement

void movement::holdOrResume(gs::GameObject& ship, gs::NavAgent* agent, std::optional<glm::vec3> destination,
                            bool& move, float b) {
    if (b == 0) {
        move = true;
        setAgentStopped(agent, false);
        if (agent && destination) agent->setDestination(*destination);
        return;
    }
    // A b of 1.5 shakes for 1.5 s, yet the ship stays stopped afterwards: nothing here restarts it
    // when the shake ends, so a 0 has to follow.
    if (b != -1) shake(ship, b);
    move = false;
    setAgentStopped(agent, true);
}

void movement::chaserMovement(gs::GameObject& ship, gs::NavAgent* agent, gs::GameObject* player, bool& move,
                              float b) {
    std::optional<glm::vec3> destination;
    // With no player the destination stays empty, so the resume only lifts the stop and sends the
    // agent nowhere new.
    if (player) destination = player->transform().position();
    holdOrResume(ship, agent, destination, move, b);
}
