#include "game/Autopilot.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/World.h"

namespace {

glm::vec2 flat(const glm::vec3& p) { return {p.x, p.z}; }

glm::vec2 clampLength(glm::vec2 v, float max) {
    const float len = glm::length(v);
    return len > max ? v * (max / len) : v;
}

}  // namespace

glm::vec2 Autopilot::steer(glm::vec2 ship, const std::vector<glm::vec2>& enemies) const {
    glm::vec2 away{0, 0};
    int close = 0;
    for (const glm::vec2& e : enemies) {
        const glm::vec2 d = ship - e;
        const float dist = glm::length(d);
        if (dist >= threatRadius || dist < 1e-4f) continue;
        // The closer the threat, the harder the push; a sideways share keeps the ship circling round
        // groups instead of backing into a wall.
        const float w = (threatRadius - dist) / threatRadius;
        const glm::vec2 dir = d / dist;
        away += (dir + glm::vec2(-dir.y, dir.x) * 0.6f * orbit_) * (w * w);
        ++close;
    }
    // Walls push back inside the margin; with nothing near, the ship drifts toward the middle.
    glm::vec2 edge{0, 0};
    const glm::vec2 inner = arenaHalf - glm::vec2(edgeMargin);
    if (ship.x > inner.x) edge.x -= (ship.x - inner.x) / edgeMargin;
    if (ship.x < -inner.x) edge.x += (-inner.x - ship.x) / edgeMargin;
    if (ship.y > inner.y) edge.y -= (ship.y - inner.y) / edgeMargin;
    if (ship.y < -inner.y) edge.y += (-inner.y - ship.y) / edgeMargin;
    glm::vec2 v = away * 2.0f + edge * 1.5f;
    if (close == 0) v += clampLength(-ship / 60.0f, 0.4f);
    return clampLength(v, 1);
}

bool Autopilot::sample(glm::vec2& move, glm::vec2& aim) {
    move = aim = glm::vec2(0);
    gs::GameObject* player = gs::findWithTag("Player");
    if (!player) return true;
    const glm::vec2 ship = flat(player->transform().position());
    std::vector<glm::vec2> enemies;
    glm::vec2 nearest{0, 0};
    float best = std::numeric_limits<float>::max();
    for (gs::GameObject* s : gs::findAllWithTag("Nave")) {
        const glm::vec2 p = flat(s->transform().position());
        enemies.push_back(p);
        const float d = glm::length(p - ship);
        if (d < best) best = d, nearest = p;
    }
    // Turn the circling the other way when a wall is close, so the ship slides along it, not into it.
    const glm::vec2 inner = arenaHalf - glm::vec2(edgeMargin * 0.5f);
    if (std::fabs(ship.x) > inner.x || std::fabs(ship.y) > inner.y) orbit_ = ship.x * ship.y >= 0 ? 1.0f : -1.0f;
    move = steer(ship, enemies);
    if (!enemies.empty() && best > 1e-4f) aim = (nearest - ship) / best;
    return true;
}
