#pragma once
// The frame the five enemy movement patterns share: set-up chores, the ship's parts, and the plane.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace gs {
class Component;
class GameObject;
class NavAgent;
}  // namespace gs

namespace movement {

// The ship's children by index: the model, the explosion and the arrival portal.
constexpr int kModel = 0;
constexpr int kExplosion = 1;
constexpr int kPortal = 2;
// Enemy ships fly on this plane.
constexpr float kPlaneY = 2;
// How long after its set-up a ship starts moving and can be hit.
constexpr float kBeginDelay = 2;
// How far a ship's set-up looks for the nearest floor point.
constexpr float kSampleDistance = 1000;
// The wall points the creation run passes: Left, Right, Up, Down.
constexpr int kLeft = 0, kRight = 1, kUp = 2, kDown = 3;

// The ship's child at the index, if it has one.
gs::GameObject* part(gs::GameObject& ship, int index);
// Shows or hides the ship's child at the index, if it has one.
void showPart(gs::GameObject& ship, int index, bool shown);
// Switches the ship's own hit collider on or off.
void setCollider(gs::GameObject& ship, bool on);
// The first chores of every set-up: no hits until this life's own "BeginMove", which replaces any pending
// one of the previous life, and a rigid body again with the ship's drag, as the ship loses its body each time
// it leaves play.
void beginSetUp(gs::Component& movement);
// Schedules this life's "BeginMove".
void scheduleBegin(gs::Component& movement);
// Moves the ship onto the nearest floor point at flight height; it stays put if none is near.
void placeOnMesh(gs::GameObject& ship);
// A point drawn uniformly inside the rectangle of the wall points; the origin without four of them.
glm::vec3 randomInside(const std::vector<glm::vec3>& walls);
// The point moved into the rectangle of the wall points (unchanged without four of them).
glm::vec3 clampInside(const std::vector<glm::vec3>& walls, glm::vec3 p);
// The distance between two points on the play plane (heights ignored).
float planarDistance(const glm::vec3& a, const glm::vec3& b);
// The freeze's visible part: the ship trembles for the given seconds.
void shake(gs::GameObject& ship, float seconds);
// The movement's navigation agent, looked up once and held in its `navmesh` field.
template <typename M>
gs::NavAgent* agent(M& movement) {
    if (!movement.navmesh) movement.navmesh = movement.gameObject()->template getComponent<gs::NavAgent>();
    return movement.navmesh.get();
}
// Stops or resumes an agent, if there is one and it is usable.
void setAgentStopped(gs::NavAgent* agent, bool stopped);
// The ship's "Movement" message (its manager's DontMove and Move): 0 resumes, heading the agent (if any) for
// `destination` when there is one; -1 stops it; any other value shakes the ship for that many seconds and
// stops it.
void holdOrResume(gs::GameObject& ship, gs::NavAgent* agent, std::optional<glm::vec3> destination, bool& move,
                  float b);
// The same for the two player chasers, which resume toward the player.
void chaserMovement(gs::GameObject& ship, gs::NavAgent* agent, gs::GameObject* player, bool& move, float b);
// Draws the agent's tuning as the creation run wants it: a speed, a whole acceleration and a whole
// angular speed, each from its own range and scaled by its factor.
void drawAgentTuning(gs::NavAgent& agent, float speedMin, float speedMax, int accelMin, int accelMax,
                     float speedFactor, float accelFactor, float angularFactor);

}  // namespace movement
