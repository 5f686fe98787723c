#include "game/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace {

constexpr float kPi = 3.14159265f;
// Candidate sticks: this many headings at full and at half deflection, and the stick let go.
constexpr int kHeadings = 24;
constexpr int kSteps = 10;
// How long the spawn shield is trusted to hold after it came up.
constexpr float kShieldTrust = 3.2f;
// A position jump faster than this is a ship taken from its pool or teleported, not flying.
constexpr float kMaxTrackedSpeed = 60;

glm::vec2 flat(const glm::vec3& p) { return {p.x, p.z}; }

bool childActive(const gs::GameObject& g, int index) {
    gs::Transform* c = g.transform().getChild(index);
    return c && c->gameObject().activeSelf();
}

}  // namespace

const Autopilot::Enemy* Autopilot::pickTarget(const Situation& s) {
    const Enemy* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const Enemy& e : s.enemies) {
        if (!e.hittable) continue;
        const float d = glm::length(e.pos - s.ship);
        if (d < bestD) bestD = d, best = &e;
    }
    return best;
}

glm::vec2 Autopilot::lead(glm::vec2 ship, const Enemy& target) const {
    // Solve |r + v t| = shotSpeed t for the earliest t > 0; fall back on the target's position.
    const glm::vec2 r = target.pos - ship;
    const float a = glm::dot(target.vel, target.vel) - shotSpeed * shotSpeed;
    const float b = 2 * glm::dot(r, target.vel);
    const float c = glm::dot(r, r);
    float t = 0;
    const float disc = b * b - 4 * a * c;
    if (a < 0 && disc >= 0) t = (-b - std::sqrt(disc)) / (2 * a);
    glm::vec2 at = r + target.vel * std::max(t, 0.0f);
    const float len = glm::length(at);
    if (len < 1e-4f) return {0, 0};
    return at / len;
}

float Autopilot::cost(const Situation& s, const Enemy* target, glm::vec2 stick) const {
    const float dt = lookAhead / kSteps;
    const float follow = std::min(1.0f, dt * response);
    glm::vec2 p = s.ship, v = s.shipVel;
    float total = 0;
    for (int k = 1; k <= kSteps; ++k) {
        v += (stick * shipSpeed - v) * follow;
        p += v * dt;
        if (std::fabs(p.x) > bounds.x) p.x = std::copysign(bounds.x, p.x), v.x = 0;
        if (std::fabs(p.y) > bounds.y) p.y = std::copysign(bounds.y, p.y), v.y = 0;
        if (s.shielded) continue;
        const float t = k * dt;
        // Near moments count more than far ones: the enemies' paths are guesses.
        const float w = 1.0f - 0.5f * t / lookAhead;
        for (const Enemy& e : s.enemies) {
            const float d = glm::length(p - (e.pos + e.vel * t));
            if (d < safeDistance) {
                total += 1000 * (1 + safeDistance - d) * w;
            } else if (d < dangerDistance) {
                const float x = (dangerDistance - d) / (dangerDistance - safeDistance);
                total += 60 * x * x * w;
            }
        }
    }
    // The walls pin a ship that is chased into them.
    const glm::vec2 inner = bounds - glm::vec2(wallMargin);
    total += 4 * (std::max(0.0f, std::fabs(p.x) - inner.x) + std::max(0.0f, std::fabs(p.y) - inner.y));
    // Crowds close in from several sides: keep clear of them.
    if (!s.shielded)
        for (const Enemy& e : s.enemies) {
            const float d = glm::length(p - (e.pos + e.vel * lookAhead));
            if (d < 40) total += 3 * (1 - d / 40);
        }
    if (target) {
        const float d = glm::length(p - (target->pos + target->vel * lookAhead));
        total += s.shielded ? 3 * d : 1.5f * std::fabs(d - standOff);
    } else {
        // Nothing to shoot yet: wait near ships still arriving, or else in the open middle.
        const Enemy* coming = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const Enemy& e : s.enemies) {
            const float d = glm::length(e.pos - s.ship);
            if (d < best) best = d, coming = &e;
        }
        if (coming) total += 1.0f * std::fabs(glm::length(p - coming->pos) - standOff - 5);
        else total += 0.05f * glm::length(p);
    }
    for (const glm::vec2& g : s.gems) {
        const float d = glm::length(p - g) - (gemReach - 4);
        if (d > 0) total += std::min(d, 40.0f);
    }
    return total;
}

glm::vec2 Autopilot::steer(const Situation& s, const Enemy* target) const {
    glm::vec2 best{0, 0};
    float bestCost = cost(s, target, best);
    for (int ring = 0; ring < 2; ++ring) {
        const float mag = ring == 0 ? 1.0f : 0.5f;
        for (int h = 0; h < kHeadings; ++h) {
            const float a = 2 * kPi * h / kHeadings;
            const glm::vec2 stick{mag * std::cos(a), mag * std::sin(a)};
            const float c = cost(s, target, stick);
            if (c < bestCost) bestCost = c, best = stick;
        }
    }
    return best;
}

bool Autopilot::sample(glm::vec2& move, glm::vec2& aim) {
    move = aim = glm::vec2(0);
    gs::GameObject* player = gs::findWithTag("Player");
    const float now = gs::Time::time();
    const float dt = lastTime_ >= 0 ? now - lastTime_ : 0;
    lastTime_ = now;
    if (!player) {
        haveShip_ = false;
        shieldSince_ = -1;
        return true;
    }

    // Velocities come from how far things moved since the last frame.
    const auto track = [dt](Track& tr, glm::vec2 p, bool known) {
        if (known && dt > 0) {
            const glm::vec2 v = (p - tr.pos) / dt;
            tr.vel = glm::length(v) > kMaxTrackedSpeed ? glm::vec2(0) : v;
        } else if (!known) {
            tr.vel = {0, 0};
        }
        tr.pos = p;
    };
    Situation s;
    s.ship = flat(player->transform().position());
    track(shipTrack_, s.ship, haveShip_);
    haveShip_ = true;
    s.shipVel = shipTrack_.vel;

    gs::Transform* shield = player->transform().find("Shield");
    if (shield && shield->gameObject().activeSelf()) {
        if (shieldSince_ < 0) shieldSince_ = now;
    } else {
        shieldSince_ = -1;
    }
    s.shielded = shieldSince_ >= 0 && now - shieldSince_ < kShieldTrust;

    std::unordered_map<const gs::GameObject*, Track> seen;
    for (gs::GameObject* g : gs::findAllWithTag("Nave")) {
        const auto* hull = g->getComponent<gs::Collider>();
        const bool hittable = hull && hull->enabled();
        // A shot-down ship shows its explosion until it leaves: no danger, nothing to shoot.
        if (!hittable && childActive(*g, 1)) continue;
        const glm::vec2 p = flat(g->transform().position());
        auto old = tracks_.find(g);
        Track tr = old != tracks_.end() ? old->second : Track{};
        track(tr, p, old != tracks_.end());
        seen[g] = tr;
        s.enemies.push_back({p, hittable ? tr.vel : glm::vec2(0), hittable});
    }
    tracks_ = std::move(seen);

    for (gs::GameObject* g : gs::findAllWithTag("Gema"))
        if (childActive(*g, 0)) s.gems.push_back(flat(g->transform().position()));

    const Enemy* target = pickTarget(s);
    move = steer(s, target);
    if (target) {
        aim = lead(s.ship, *target);
    } else if (!s.enemies.empty()) {
        // Turn toward the nearest ship still arriving, so the guns are on it when it can be hit.
        const Enemy* near = &s.enemies.front();
        for (const Enemy& e : s.enemies)
            if (glm::length(e.pos - s.ship) < glm::length(near->pos - s.ship)) near = &e;
        const glm::vec2 r = near->pos - s.ship;
        if (glm::length(r) > 1e-4f) aim = glm::normalize(r);
    }
    return true;
}
