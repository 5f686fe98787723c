#include "run/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "bosses/ComandanteManager.h"
#include "enemies/Movement3.h"
#include "enemies/NaveManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PlaneShape.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "player/ItemX2.h"
#include "player/PiedraMistica.h"
#include "player/Remolino.h"

namespace {
// What carries a tag, read from the world's tag index as it stands: no copy and no look-up of the tag's text.
std::span<gs::GameObject* const> tagged(const gs::Name& tag) {
    return gs::World::current()->objectsWithTag(tag);
}

using gs::kPi;
// Candidate sticks: this many headings at full and at half deflection, and the stick let go.
constexpr int kHeadings = 24;
// How long the spawn shield is trusted to hold after it came up.
constexpr float kShieldTrust = 3.2f;
// A position jump faster than this is a ship taken from its pool or teleported, not flying.
constexpr float kMaxTrackedSpeed = 600;

glm::vec2 flat(const glm::vec3& p) {
    return {p.x, p.z};
}

// The direction of v, or none for a vector too short to have one.
glm::vec2 unit(glm::vec2 v) {
    const float len = glm::length(v);
    return len < 1e-4f ? glm::vec2(0) : v / len;
}

// The square of the nearest a point moving straight from a0 to a1 comes to the origin.
float closestSquared(glm::vec2 a0, glm::vec2 a1) {
    const glm::vec2 d = a1 - a0;
    const float dd = glm::dot(d, d);
    const float t = dd > 1e-8f ? std::clamp(-glm::dot(a0, d) / dd, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 c = a0 + d * t;
    return glm::dot(c, c);
}

// The nearest a point moving straight from a0 to a1 comes to the origin.
float closest(glm::vec2 a0, glm::vec2 a1) {
    return std::sqrt(closestSquared(a0, a1));
}

bool childActive(const gs::GameObject& g, int index) {
    gs::Transform* c = g.transform().getChild(index);
    return c && c->gameObject().activeSelf();
}

const Autopilot::Enemy* nearestHittable(const Autopilot::Situation& s) {
    const Autopilot::Enemy* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const Autopilot::Enemy& e : s.enemies) {
        const float d = glm::length(e.pos - s.ship);
        if (e.hittable && d < bestD) bestD = d, best = &e;
    }
    return best;
}

}  // namespace

void Autopilot::predictSweep(const Movement3& m, Enemy& e) const {
    // It flies along x toward the left or right wall, along z toward the top or bottom one.
    const bool alongX = m.wichWall == 0 || m.wichWall == 1;
    e.sweepAxis = alongX ? glm::vec2(1, 0) : glm::vec2(0, 1);
    if (!m.move) return;
    // Its flight is its own smoothing toward the wall ahead, turned round near each wall: fly it ahead.
    const auto wallAt = [&m](int wall) {
        if (wall >= static_cast<int>(m.destination.size())) return 0.0f;
        return wall < 2 ? m.destination[wall].x : m.destination[wall].z;
    };
    int wall = m.wichWall;
    float x = alongX ? e.pos.x : e.pos.y;
    float goal = alongX ? m.direction.x : m.direction.z;
    float speed = m.yVelocity;
    const float fixedDt = gs::Time::fixedDeltaTime();
    const int perStep = std::max(1, static_cast<int>(std::lround(lookAhead / (kSteps * kSub) / fixedDt)));
    e.path.reserve(kSteps * kSub);
    for (int k = 0; k < kSteps * kSub; ++k) {
        for (int i = 0; i < perStep; ++i) {
            x = gs::smoothDamp(x, goal, speed, m.timeToTravel, fixedDt);
            if (std::fabs(x - goal) < m.distanceToChangeDirection) {
                wall ^= 1;  // Left and Right, Up and Down
                const float o = wall == 0 || wall == 3 ? m.offsetFromWall : -m.offsetFromWall;
                goal = wallAt(wall) + o;
            }
        }
        e.path.push_back(alongX ? glm::vec2(x, e.pos.y) : glm::vec2(e.pos.x, x));
    }
}

const Autopilot::Enemy* Autopilot::pickTarget(const Situation& s) {
    const Enemy* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (const Enemy& e : s.enemies) {
        if (!e.hittable || e.health <= 0) continue;
        const glm::vec2 r = e.pos - s.ship;
        const float dist = glm::length(r);
        const float turn = dist > 1e-4f ? 1 - glm::dot(r / dist, s.heading) : 0;
        // A ship racing past is hard to hit: any other comes first.
        const float d = dist + 40 * turn + (glm::length(e.vel) > 40 ? 200 : 0);
        if (d < bestD) bestD = d, best = &e;
    }
    return best;
}

int Autopilot::shotTarget(glm::vec2 pos, glm::vec2 vel, const std::vector<Enemy>& enemies) {
    // The first ship the shot's line passes close enough to hit, each ship flying on as it does now.
    constexpr float kHitReach = 2.3f;  // a ship's hull and a shot, radius to radius
    int hit = -1;
    float first = std::numeric_limits<float>::max();
    for (size_t i = 0; i < enemies.size(); ++i) {
        const Enemy& e = enemies[i];
        if (!e.hittable) continue;
        const glm::vec2 r = e.pos - pos, rv = e.vel - vel;
        const float rv2 = glm::dot(rv, rv);
        if (rv2 < 1e-4f) continue;
        const float t = -glm::dot(r, rv) / rv2;
        if (t < 0 || t > 3) continue;
        if (glm::length(r + rv * t) < kHitReach + e.radius && t < first) first = t, hit = static_cast<int>(i);
    }
    return hit;
}

glm::vec2 Autopilot::lead(glm::vec2 ship, const Enemy& target) const {
    if (!target.path.empty()) {
        // A known path: the first sample a shot can reach in time, between it and the one before.
        const float h = lookAhead / static_cast<float>(target.path.size());
        glm::vec2 before = target.pos;
        float slackBefore = -glm::length(before - ship) / shotSpeed;
        for (size_t j = 0; j < target.path.size(); ++j) {
            const glm::vec2 q = target.path[j];
            const float slack = static_cast<float>(j + 1) * h - glm::length(q - ship) / shotSpeed;
            if (slack >= 0) {
                const float f = slack - slackBefore > 1e-6f ? -slackBefore / (slack - slackBefore) : 1.0f;
                return unit(glm::mix(before, q, std::clamp(f, 0.0f, 1.0f)) - ship);
            }
            before = q;
            slackBefore = slack;
        }
        return unit(target.path.back() - ship);
    }
    // Solve |r + v t| = shotSpeed t for the earliest t > 0; fall back on the target's position.
    const glm::vec2 r = target.pos - ship;
    const float a = glm::dot(target.vel, target.vel) - shotSpeed * shotSpeed;
    const float b = 2 * glm::dot(r, target.vel);
    const float c = glm::dot(r, r);
    float t = 0;
    const float disc = b * b - 4 * a * c;
    if (a < 0 && disc >= 0) t = (-b - std::sqrt(disc)) / (2 * a);
    return unit(r + target.vel * std::max(t, 0.0f));
}

void Autopilot::reachable(const Situation& s, std::vector<Reach>& near) const {
    // The ship never flies faster than its top speed or its speed now, so in the look-ahead it stays within
    // `reach` of where it is; an enemy whose whole path keeps further than that plus dangerDistance away
    // adds nothing to any candidate's danger.
    const float reach = std::max(glm::length(s.shipVel), shipSpeed) * lookAhead;
    const float limit = reach + dangerDistance;
    near.clear();
    for (const Enemy& e : s.enemies) {
        float d;
        glm::vec2 lo = e.pos, hi = e.pos;
        if (e.path.size() >= static_cast<size_t>(kSteps * kSub)) {
            d = glm::length(e.pos - s.ship);
            glm::vec2 from = e.pos;
            for (size_t j = 0; j < static_cast<size_t>(kSteps * kSub); ++j) {
                if (d >= limit) d = std::min(d, closest(from - s.ship, e.path[j] - s.ship));
                from = e.path[j];
                lo = glm::min(lo, from), hi = glm::max(hi, from);
            }
        } else {
            const glm::vec2 end = e.pos + e.vel * lookAhead;
            d = closest(e.pos - s.ship, end - s.ship);
            lo = glm::min(lo, end), hi = glm::max(hi, end);
        }
        if (d >= limit + e.radius + e.growth * lookAhead) continue;
        Reach r{&e, (lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f};
        if (e.path.size() < static_cast<size_t>(kSteps * kSub))
            r.stepRadius.fill(glm::length(e.vel) * lookAhead / kSteps);
        else
            for (int k = 0; k < kSteps; ++k) {
                const glm::vec2 start = k == 0 ? e.pos : e.path[k * kSub - 1];
                for (int j = 0; j < kSub; ++j)
                    r.stepRadius[k] = std::max(r.stepRadius[k], glm::length(e.path[k * kSub + j] - start));
            }
        near.push_back(r);
    }
}

void Autopilot::prepare(const Situation& s, Look& look) const {
    const float dt = lookAhead / kSteps;
    const size_t gems = std::min<size_t>(s.gems.size(), kMaxGems);
    look.gemAt.resize(gems * kSteps);
    for (int k = 1; k <= kSteps; ++k) {
        const float t = k * dt;
        for (size_t i = 0; i < gems; ++i)
            look.gemAt[size_t(k - 1) * gems + i] = s.gems[i].pos + s.gems[i].vel * t;
    }
    look.gemEnd.resize(gems);
    for (size_t i = 0; i < gems; ++i) look.gemEnd[i] = s.gems[i].pos + s.gems[i].vel * lookAhead;
    look.crowd.resize(s.enemies.size());
    for (size_t i = 0; i < s.enemies.size(); ++i) {
        const Enemy& e = s.enemies[i];
        look.crowd[i] = !e.path.empty() ? e.path.back() : e.pos + e.vel * lookAhead;
    }
    look.coming = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const Enemy& e : s.enemies) {
        const float d = glm::length(e.pos - s.ship);
        if (!e.boss && d < best) best = d, look.coming = &e;
    }
}

float Autopilot::cost(const Situation& s, const std::vector<Reach>& reach, const Look& look,
                      const Enemy* target, glm::vec2 stick, float bound) const {
    const float dt = lookAhead / kSteps;
    const float follow = std::min(1.0f, dt * response);
    // The candidate's flight first, and a circle round it: an enemy whose path's circle keeps clear of it
    // by dangerDistance cannot weigh on this choice.
    std::array<glm::vec2, kSteps + 1> flight;
    std::array<glm::vec2, kSteps + 1> speed;
    flight[0] = s.ship, speed[0] = s.shipVel;
    glm::vec2 lo = s.ship, hi = s.ship;
    for (int k = 1; k <= kSteps; ++k) {
        glm::vec2 p = flight[k - 1], v = speed[k - 1];
        v += (stick * shipSpeed - v) * follow;
        if (const glm::vec2 in = s.vortex.centre - p; s.vortex.reach > 0 && glm::length(in) < s.vortex.reach)
            v += in * (s.vortex.pull * dt);
        p += v * dt;
        if (std::fabs(p.x) > bounds.x) p.x = std::copysign(bounds.x, p.x), v.x = 0;
        if (std::fabs(p.y) > bounds.y) p.y = std::copysign(bounds.y, p.y), v.y = 0;
        flight[k] = p, speed[k] = v;
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    const glm::vec2 centre = (lo + hi) * 0.5f;
    const float radius = glm::length(hi - lo) * 0.5f;
    thread_local std::vector<const Reach*> near;
    near.clear();
    for (const Reach& r : reach)
        if (glm::length(r.centre - centre) - r.radius - r.enemy->radius - r.enemy->growth * lookAhead -
                radius <
            dangerDistance)
            near.push_back(&r);

    glm::vec2 p = s.ship;
    float total = 0;
    // The nearest each gem comes to the ship along the way.
    float gemNear[kMaxGems];
    const size_t gems = std::min<size_t>(s.gems.size(), kMaxGems);
    std::fill_n(gemNear, gems, std::numeric_limits<float>::max());
    for (int k = 1; k <= kSteps; ++k) {
        const glm::vec2 p0 = flight[k - 1];
        p = flight[k];
        const float t = k * dt;
        const glm::vec2* gemAt = look.gemAt.data() + size_t(k - 1) * gems;
        for (size_t i = 0; i < gems; ++i) gemNear[i] = std::min(gemNear[i], glm::length(p - gemAt[i]));
        if (s.shielded) continue;
        // Near moments count more than far ones: the enemies' paths are guesses.
        const float w = 1.0f - 0.5f * t / lookAhead;
        const float stepLength = glm::length(p - p0);
        for (const Reach* r : near) {
            const Enemy& e = *r->enemy;
            // The nearest the two come within this step, their motions taken as straight between samples
            // (a sweeper crosses several ship lengths in one step).
            // Squared until the nearest is known: most pairs stay clear, and their distance is never needed.
            float d2 = std::numeric_limits<float>::max();
            if (e.path.size() >= static_cast<size_t>(kSteps * kSub)) {
                // Too far apart at the step's start for either to close the gap within it: nothing to add.
                const glm::vec2 start = k == 1 ? e.pos : e.path[(k - 1) * kSub - 1];
                if (glm::length(p0 - start) - stepLength - r->stepRadius[k - 1] >= dangerDistance) continue;
                for (int j = 0; j < kSub; ++j) {
                    const int at = (k - 1) * kSub + j;
                    const glm::vec2 q0 = at == 0 ? e.pos : e.path[at - 1], q1 = e.path[at];
                    const glm::vec2 s0 = glm::mix(p0, p, static_cast<float>(j) / kSub);
                    const glm::vec2 s1 = glm::mix(p0, p, static_cast<float>(j + 1) / kSub);
                    d2 = std::min(d2, closestSquared(s0 - q0, s1 - q1));
                }
            } else {
                const glm::vec2 start = e.pos + e.vel * (t - dt);
                if (glm::length(p0 - start) - stepLength - r->stepRadius[k - 1] - e.radius - e.growth * t >=
                    dangerDistance)
                    continue;
                d2 = closestSquared(p0 - start, p - (e.pos + e.vel * t));
            }
            const float reach = e.radius + e.growth * t;
            if (reach == 0 && d2 >= dangerDistance * dangerDistance) continue;
            const float d = std::sqrt(d2) - reach;
            if (d >= dangerDistance) continue;
            if (d < safeDistance) {
                total += 1000 * (1 + safeDistance - d) * w;
            } else if (d < dangerDistance) {
                const float x = (dangerDistance - d) / (dangerDistance - safeDistance);
                total += 60 * x * x * w;
            }
            if (total >= bound) return total;
        }
    }
    // A whirlpool's centre swallows the ship: its pull is fought from well outside it.
    if (s.vortex.reach > 0) {
        float nearest = std::numeric_limits<float>::max();
        for (const glm::vec2& q : flight) nearest = std::min(nearest, glm::length(q - s.vortex.centre));
        if (nearest < vortexClear) total += 300 * (1 - nearest / vortexClear);
    }
    // The walls pin a ship that is chased into them.
    const glm::vec2 inner = bounds - glm::vec2(wallMargin);
    total += 4 * (std::max(0.0f, std::fabs(p.x) - inner.x) + std::max(0.0f, std::fabs(p.y) - inner.y));
    // Crowds close in from several sides: keep clear of them. A sweeper's row is never safe for long.
    if (total >= bound) return total;
    if (!s.shielded)
        for (size_t i = 0; i < s.enemies.size(); ++i) {
            const Enemy& e = s.enemies[i];
            const float d = glm::length(p - look.crowd[i]);
            if (d < 40) total += 3 * (1 - d / 40);
            // A boss lunges and charges faster than the ship flies: room to dodge is kept from every part.
            if (e.boss && d - e.radius < bossClear)
                total += 40 * (1 - std::max(0.0f, d - e.radius) / bossClear);
            if (e.sweepAxis != glm::vec2(0)) {
                const glm::vec2 r = p - e.pos;
                const float off = std::fabs(r.x * e.sweepAxis.y - r.y * e.sweepAxis.x);
                if (off < sweepBand) total += 25 * (1 - off / sweepBand);
            }
        }
    if (target) {
        const float d = glm::length(p - (target->pos + target->vel * lookAhead));
        const float keep = target->boss ? bossStandOff + target->radius : standOff;
        total += s.shielded && !target->boss ? 3 * d : 1.5f * std::fabs(d - keep);
    } else {
        // Nothing to shoot yet: wait near ships still arriving, or else in the open middle.
        if (const Enemy* coming = look.coming)
            total += 1.0f * std::fabs(glm::length(p - coming->pos) - standOff - 5);
        else
            total += 0.05f * glm::length(p);
    }
    // A gem caught on the way is worth a lot; one missed pulls toward where it will be.
    for (size_t i = 0; i < gems; ++i) {
        if (gemNear[i] < gemReach - 2) continue;
        const float d = glm::length(p - look.gemEnd[i]) - (gemReach - 2);
        total += 20 + gemWeight * std::clamp(d, 0.0f, 60.0f);
    }
    return total;
}

glm::vec2 Autopilot::steer(const Situation& s, const Enemy* target) const {
    glm::vec2 best{0, 0};
    reachable(s, near_);
    prepare(s, look_);
    const std::vector<Reach>& near = near_;
    const float none = std::numeric_limits<float>::infinity();
    float bestCost = cost(s, near, look_, target, best, none);
    for (int ring = 0; ring < 2; ++ring) {
        const float mag = ring == 0 ? 1.0f : 0.5f;
        for (int h = 0; h < kHeadings; ++h) {
            const float a = 2 * kPi * h / kHeadings;
            const glm::vec2 stick{mag * std::cos(a), mag * std::sin(a)};
            const float c = cost(s, near, look_, target, stick, cutCandidates ? bestCost : none);
            if (c < bestCost) bestCost = c, best = stick;
        }
    }
    return best;
}

Autopilot::Track& Autopilot::Tracks::carry(const gs::GameObject* g, bool& known) {
    const auto before = [](const Entry& e, const gs::GameObject* o) { return std::less<>{}(e.first, o); };
    const auto it = std::lower_bound(last_.begin(), last_.end(), g, before);
    known = it != last_.end() && it->first == g;
    next_.emplace_back(g, known ? it->second : Track{});
    return next_.back().second;
}

void Autopilot::Tracks::endLook() {
    std::sort(next_.begin(), next_.end(),
              [](const Entry& a, const Entry& b) { return std::less<>{}(a.first, b.first); });
    last_.swap(next_);
    next_.clear();
}

// Bonus targets kill on contact once their portal closes and pay gems when shot; a mystic stone pays a
// crystal. Both stand still: shot at like ships, and the targets kept clear of like ships.
void Autopilot::observePickups(Situation& s) {
    static const gs::Name kTargets(ItemX2::kTag), kStone("Piedra");
    for (gs::GameObject* g : tagged(kTargets)) {
        const auto* target = g->getComponent<ItemX2>();
        if (!target || target->golpe) continue;
        const auto* body = g->getComponent<gs::Collider>();
        Enemy e;
        e.pos = flat(g->transform().position());
        e.hittable = body && body->enabled();
        s.enemies.push_back(std::move(e));
    }
    for (gs::GameObject* g : tagged(kStone)) {
        const auto* stone = g->getComponent<PiedraMistica>();
        if (!stone || stone->roto()) continue;
        Enemy e;
        e.pos = flat(g->transform().position());
        e.health = std::max(1, stone->vida);
        s.enemies.push_back(std::move(e));
    }
}

const Autopilot::Situation& Autopilot::observe(const gs::GameObject& player, float dt) {
    Situation& s = situation_;
    // The sweepers' paths of the last look keep their storage for this one's.
    for (Enemy& e : s.enemies)
        if (e.path.capacity() > 0) {
            e.path.clear();
            sparePaths_.push_back(std::move(e.path));
        }
    s.enemies.clear();
    s.gems.clear();
    s.ship = flat(player.transform().position());
    follow(shipTrack_, s.ship, haveShip_, dt);
    haveShip_ = true;
    s.shipVel = shipTrack_.vel;
    s.heading = aim_;

    const float now = gs::Time::time();
    gs::Transform* shield = player.transform().find("Shield");
    if (shield && shield->gameObject().activeSelf()) {
        if (shieldSince_ < 0) shieldSince_ = now;
    } else {
        shieldSince_ = -1;
    }
    s.shielded = shieldSince_ >= 0 && now - shieldSince_ < kShieldTrust;
    s.vortex = {};
    if (gs::GameObject* v = vortex_.get()) {
        const auto* pull = v->getComponent<Remolino>();
        const auto* reach = v->getComponent<gs::SphereCollider>();
        if (pull && reach)
            s.vortex = {flat(v->transform().position()), reach->radius,
                        pull->fuerza * pull->FactoresMultiplicativos[2]};
    }

    static const gs::Name kShips("Nave"), kShots("Shoot"), kGems("Gema");
    for (gs::GameObject* g : tagged(kShips)) {
        const auto* hull = g->getComponent<gs::Collider>();
        const bool hittable = hull && hull->enabled();
        // A shot-down ship shows its explosion until it leaves: no danger, nothing to shoot.
        if (!hittable && childActive(*g, 1)) continue;
        const glm::vec2 p = flat(g->transform().position());
        bool known = false;
        Track& tr = tracks_.carry(g, known);
        follow(tr, p, known, dt);
        Enemy e;
        e.pos = p;
        e.vel = hittable ? tr.vel : glm::vec2(0);
        e.hittable = hittable;
        if (const auto* hp = g->getComponent<NaveManager>()) e.health = hp->vida1;
        if (const auto* sweep = g->getComponent<Movement3>()) {
            if (!sparePaths_.empty()) {
                e.path = std::move(sparePaths_.back());
                sparePaths_.pop_back();
            }
            predictSweep(*sweep, e);
        }
        s.enemies.push_back(std::move(e));
    }
    observeBosses(s, dt);
    observePickups(s);
    tracks_.endLook();

    // Shots already on their way count as hits to come: fire moves on once a ship has enough.
    for (gs::GameObject* g : tagged(kShots)) {
        const auto* body = g->getComponent<gs::Rigidbody>();
        if (!body) continue;
        const glm::vec2 v = flat(body->velocity());
        if (glm::length(v) < 1) continue;
        const int i = shotTarget(flat(g->transform().position()), v, s.enemies);
        if (i >= 0) --s.enemies[static_cast<size_t>(i)].health;
    }

    for (gs::GameObject* g : tagged(kGems)) {
        if (!childActive(*g, 0)) continue;  // already pulled in, or gone
        const glm::vec2 p = flat(g->transform().position());
        bool known = false;
        Track& tr = gemTracks_.carry(g, known);
        follow(tr, p, known, dt);
        s.gems.push_back({p, tr.vel});
    }
    gemTracks_.endLook();
    return s;
}

void Autopilot::observeBosses(Situation& s, float dt) {
    static const gs::Name kBossParts("Boss");
    for (gs::GameObject* g : tagged(kBossParts)) {
        const auto* shape = g->getComponent<gs::Collider>();
        if (!shape || !shape->enabled()) continue;
        const gs::PlaneShape outline = shape->worldShape();
        const glm::vec2 p = flat(g->transform().position());
        float radius = 0;
        for (int i = 0; i < outline.count; ++i) radius = std::max(radius, glm::length(outline.points[i] - p));
        radius += outline.radius;
        bool known = false;
        Track& tr = tracks_.carry(g, known);
        const float before = tr.radius;
        follow(tr, p, known, dt);
        Enemy e;
        e.pos = p;
        e.vel = tr.vel;
        e.boss = true;
        e.radius = radius;
        e.growth = known && dt > 0 ? std::max(0.0f, (radius - before) / dt) : 0;
        tr.radius = radius;
        // Only a body that can still be hurt is worth a shot: not while it defends, never once it is killed.
        const auto* life = g->getComponent<ComandanteManager>();
        e.hittable = life && life->setLife && !life->murio && !life->DEFENSA;
        e.health = life ? static_cast<int>(std::ceil(life->ActualLife)) : 0;
        s.enemies.push_back(std::move(e));
    }
}

void Autopilot::follow(Track& tr, glm::vec2 p, bool known, float dt) {
    // Things move only in physics steps: a frame without one keeps the speeds of the last.
    if (known && dt <= 0) return;
    glm::vec2 v{0, 0};
    if (known) v = (p - tr.pos) / dt;
    tr.vel = glm::length(v) > kMaxTrackedSpeed ? glm::vec2(0) : v;
    tr.pos = p;
}

bool Autopilot::sample(glm::vec2& move, glm::vec2& aim) {
    move = aim = glm::vec2(0);
    // Speeds come from how far things moved over the physics steps since the last frame.
    const int64_t step = gs::Time::stepCount();
    // It looks again every other physics step (25 times a second, quicker than a player's reactions); in
    // between, the last choice holds.
    if (decided_ && lastStep_ >= 0 && step - lastStep_ < kStepsPerLook) {
        move = move_, aim = decidedAim_;
        return true;
    }
    const float dt = lastStep_ >= 0 ? static_cast<float>(step - lastStep_) * gs::Time::fixedDeltaTime() : 0;
    lastStep_ = step;
    gs::GameObject* player = player_.get();
    if (!player) {
        decided_ = false;
        haveShip_ = false;
        shieldSince_ = -1;
        return true;
    }
    const Situation& s = observe(*player, dt);

    const Enemy* target = pickTarget(s);
    const Enemy* nearest = nearestHittable(s);
    // Fly to the ship about to die, so its gems fall within reach; else to the one being shot.
    const Enemy* keep = nullptr;
    for (const Enemy& e : s.enemies)
        if (e.hittable && e.health <= 0 && glm::length(e.pos - s.ship) < 80 &&
            (!keep || glm::length(e.pos - s.ship) < glm::length(keep->pos - s.ship)))
            keep = &e;
    if (!keep) keep = target ? target : nearest;
    move = steer(s, keep);

    if (target) {
        aim = lead(s.ship, *target);
    } else if (nearest) {
        // Every ship is covered: keep the guns on the nearest, for shots that miss.
        aim = lead(s.ship, *nearest);
    } else if (!s.enemies.empty()) {
        // Turn toward the nearest ship still arriving, so the guns are on it when it can be hit.
        const Enemy* near = &s.enemies.front();
        for (const Enemy& e : s.enemies)
            if (glm::length(e.pos - s.ship) < glm::length(near->pos - s.ship)) near = &e;
        aim = unit(near->pos - s.ship);
    }
    if (aim != glm::vec2(0)) aim_ = aim;
    move_ = move, decidedAim_ = aim, decided_ = true;
    return true;
}
