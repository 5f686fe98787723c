#include "platform/physics/PhysicsWorld.h"
#include "platform/core/SlotList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace gs {

namespace {

uint64_t pairKey(uint32_t low, uint32_t high) {
    return (static_cast<uint64_t>(low) << 32) | high;
}

glm::vec2 centroid(const PlaneShape& s) {
    glm::vec2 sum(0);
    for (int i = 0; i < s.count; ++i) sum += s.points[i];
    return sum / static_cast<float>(s.count);
}

bool dying(const Collider& c) {
    return c.gameObject()->destroyRequested();
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : cellsX_(static_cast<int>(std::ceil(2 * kGridHalfWidth / kCellSize))),
      cellsZ_(static_cast<int>(std::ceil(2 * kGridHalfDepth / kCellSize))) {
    cellStart_.reserve(cellsX_ * cellsZ_ + 1);
}

// ---------------------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::addCollider(Collider& c) {
    if (c.slot_ >= 0) return;
    slotAppend(colliders_, c, [](Collider& x) -> int& { return x.slot_; });
    ++colliderChanges_;
    c.hasPrevious_ = false;
    c.refreshBody();
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.slot_ < 0) return;
    slotSwapRemove(colliders_, c, [](Collider& x) -> int& { return x.slot_; });
    ++colliderChanges_;
    c.hasPrevious_ = false;
    // Switching a collider off ends its contacts without an Exit; back on inside an overlap, it gets Enter.
    std::erase_if(contacts_, [&](const Contact& k) { return k.low == &c || k.high == &c; });
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.slot_ >= 0) return;
    slotAppend(bodies_, b, [](Rigidbody& x) -> int& { return x.slot_; });
    b.teleported_ = false;
    refreshBodiesBelow(*b.gameObject());
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    if (b.slot_ < 0) return;
    slotSwapRemove(bodies_, b, [](Rigidbody& x) -> int& { return x.slot_; });
    refreshBodiesBelow(*b.gameObject());
}

void PhysicsWorld::refreshBodiesBelow(GameObject& o) {
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->slot_ >= 0) col->refreshBody();
    for (GameObject* child : o.children()) refreshBodiesBelow(*child);
}

// ---------------------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::physicsStep(World& world) {
    step(kPhysicsStepMicros / 1e6f);
}

void PhysicsWorld::step(float dt) {
    ++steps_;  // shapes may have been edited by the step's callbacks: the ray grid is refilled after
    integrate(dt);
    buildProxies();
    found_.clear();
    if (search_ == PairSearch::Grid)
        findPairsGrid();
    else
        findPairsAllPairs();
    std::sort(found_.begin(), found_.end());
    diffContacts();
    for (int i = 0; i < proxyCount_; ++i) {
        proxies_[i].collider->previousCenter_ = proxies_[i].center;
        proxies_[i].collider->hasPrevious_ = true;
    }
    for (Rigidbody* b : bodies_) b->teleported_ = false;
    deliver();
}

void PhysicsWorld::integrate(float dt) {
    for (Rigidbody* b : bodies_) b->integrate(dt);
}

void PhysicsWorld::buildProxies() {
    // Proxies are overwritten in place: the list only grows, so a step does not clear and rebuild them.
    if (proxies_.size() < colliders_.size()) proxies_.resize(colliders_.size());
    proxyCount_ = 0;
    broad_.clear();
    oversized_.clear();
    // Unwrapped cells, held within a range where their sums cannot overflow.
    const auto cellOf = [](float v, float half) {
        return static_cast<int32_t>(std::clamp(std::floor((v + half) / kCellSize), -1e6f, 1e6f));
    };
    for (Collider* c : colliders_) {
        if (dying(*c)) continue;  // a destroyed object's contacts end without an Exit, as when disabled
        Proxy& p = proxies_[proxyCount_++];
        Broad& b = broad_.emplace_back();
        p.collider = c;
        p.body = c->body_;
        p.id = c->id();
        p.trigger = c->isTrigger;
        p.shape = c->worldShape();
        p.center = centroid(p.shape);
        p.move = glm::vec2(0);
        p.swept = false;
        b.index = proxyCount_ - 1;
        b.flags = (p.trigger ? kTrigger : 0) | (p.body ? kHasBody : 0);
        b.box = bounds(p.shape);
        if (p.body && c->hasPrevious_ && !p.body->teleported_) {
            const glm::vec2 move = p.center - c->previousCenter_;
            const float half = 0.5f * p.shape.size;
            if (glm::dot(move, move) > half * half) {
                p.swept = true;
                p.move = move;
                b.box.min = glm::min(b.box.min, b.box.min - move);
                b.box.max = glm::max(b.box.max, b.box.max - move);
            }
        }
        // Both corners go through the same rounding, so overlapping boxes always share a cell.
        b.cellX = cellOf(b.box.min.x, kGridHalfWidth);
        b.cellZ = cellOf(b.box.min.y, kGridHalfDepth);
        const int32_t spanX = cellOf(b.box.max.x, kGridHalfWidth) - b.cellX + 1;
        const int32_t spanZ = cellOf(b.box.max.y, kGridHalfDepth) - b.cellZ + 1;
        if (spanX > 2 || spanZ > 2) {
            b.flags |= kOversized;
            oversized_.push_back(b.index);
        } else {
            b.spanX = static_cast<uint8_t>(spanX);
            b.spanZ = static_cast<uint8_t>(spanZ);
        }
    }
}

void PhysicsWorld::findPairsGrid() {
    const int cells = cellsX_ * cellsZ_;
    // Nearly every cell is already in range; the division is only for strays beyond the covered region.
    const auto wrap = [](int32_t v, int n) { return v >= 0 && v < n ? v : ((v % n) + n) % n; };
    const auto cellIndex = [&](int32_t x, int32_t z) {
        return wrap(z, cellsZ_) * cellsX_ + wrap(x, cellsX_);
    };
    cellStart_.assign(cells + 1, 0);
    int total = 0;
    for (const Broad& b : broad_) {
        if (b.flags & kOversized) continue;
        for (int z = 0; z < b.spanZ; ++z)
            for (int x = 0; x < b.spanX; ++x) ++cellStart_[cellIndex(b.cellX + x, b.cellZ + z) + 1];
        total += b.spanX * b.spanZ;
    }
    for (int i = 0; i < cells; ++i) cellStart_[i + 1] += cellStart_[i];
    cellItems_.resize(total);
    // Filling advances each cell's start to its end, which is the next cell's start.
    for (const Broad& b : broad_) {
        if (b.flags & kOversized) continue;
        for (int z = 0; z < b.spanZ; ++z)
            for (int x = 0; x < b.spanX; ++x) {
                Broad& item = cellItems_[cellStart_[cellIndex(b.cellX + x, b.cellZ + z)]++];
                item = b;
                item.atX = b.cellX + x;
                item.atZ = b.cellZ + z;
            }
    }
    candidates_.clear();
    for (int cell = 0; cell < cells; ++cell) {
        const int begin = cell == 0 ? 0 : cellStart_[cell - 1];
        const int end = cellStart_[cell];
        if (end - begin < 2) continue;
        for (int i = begin; i < end; ++i) {
            const Broad& a = cellItems_[i];
            for (int j = i + 1; j < end; ++j) {
                const Broad& b = cellItems_[j];
                // Written without early exits: most pairs fail, and a branch per test costs more than the
                // tests. A pair sharing several cells counts only in the cell of their common low corner
                // (overlapping boxes in one list were listed under the same unwrapped cell).
                const bool rules = ((a.flags | b.flags) & (kTrigger | kHasBody)) == (kTrigger | kHasBody);
                const bool touch = (a.box.min.x <= b.box.max.x) & (b.box.min.x <= a.box.max.x) &
                                   (a.box.min.y <= b.box.max.y) & (b.box.min.y <= a.box.max.y);
                const bool first =
                    (std::max(a.cellX, b.cellX) == a.atX) & (std::max(a.cellZ, b.cellZ) == a.atZ);
                if (rules & touch & first)
                    candidates_.push_back((static_cast<uint64_t>(a.index) << 32) |
                                          static_cast<uint32_t>(b.index));
            }
        }
    }
    for (const uint64_t c : candidates_) narrowPhase(proxies_[c >> 32], proxies_[c & 0xffffffffu]);
    for (const int i : oversized_) {
        for (int j = 0; j < static_cast<int>(broad_.size()); ++j) {
            if (j == i || ((broad_[j].flags & kOversized) && j < i)) continue;  // two big ones meet once
            testPair(i, j);
        }
    }
}

void PhysicsWorld::findPairsAllPairs() {
    const int n = static_cast<int>(broad_.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) testPair(i, j);
}

void PhysicsWorld::testPair(int i, int j) {
    const Broad& a = broad_[i];
    const Broad& b = broad_[j];
    // At least one trigger and at least one body.
    if (((a.flags | b.flags) & (kTrigger | kHasBody)) != (kTrigger | kHasBody)) return;
    if (!a.box.overlaps(b.box)) return;
    narrowPhase(proxies_[i], proxies_[j]);
}

void PhysicsWorld::narrowPhase(const Proxy& a, const Proxy& b) {
    if (a.body == b.body) return;  // parts of one body never touch each other
    const float reach = a.shape.radius + b.shape.radius;
    bool hit;
    if (a.swept || b.swept) {
        // Tested in b's frame: a covers the path of their relative move.
        const glm::vec2 relative = a.move - b.move;
        if (a.shape.count == 1 && b.shape.count == 1)
            hit = pointSegmentDistance(b.shape.points[0], a.shape.points[0] - relative, a.shape.points[0]) <
                  reach;
        else
            hit = overlaps(sweep(a.shape, relative), b.shape);
    } else if (a.shape.count == 1 && b.shape.count == 1) {
        const glm::vec2 d = a.shape.points[0] - b.shape.points[0];
        hit = glm::dot(d, d) < reach * reach;
    } else {
        hit = overlaps(a.shape, b.shape);
    }
    if (!hit) return;
    const bool aLow = a.id < b.id;
    const Proxy& low = aLow ? a : b;
    const Proxy& high = aLow ? b : a;
    found_.push_back({pairKey(low.id, high.id), low.collider, high.collider});
}

void PhysicsWorld::diffContacts() {
    events_.clear();
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() || (i < contacts_.size() && contacts_[i].key < found_[j].key)) {
            const Contact& gone = contacts_[i++];
            if (!dying(*gone.low) && !dying(*gone.high))
                events_.push_back({EventKind::Exit, gone.low, gone.high});
        } else if (i == contacts_.size() || found_[j].key < contacts_[i].key) {
            const Contact& fresh = found_[j++];
            events_.push_back({EventKind::Enter, fresh.low, fresh.high});
        } else {
            events_.push_back({EventKind::Stay, found_[j].low, found_[j].high});
            ++i;
            ++j;
        }
    }
    contacts_.swap(found_);
}

// ---------------------------------------------------------------------------------------------------------
// Delivery

void PhysicsWorld::deliver() {
    // Callbacks may switch colliders off, which edits contacts_ but never this list.
    for (size_t e = 0; e < events_.size(); ++e) {
        const Event ev = events_[e];
        switch (ev.kind) {
            case EventKind::Enter:
                ++stats_.enters;
                break;
            case EventKind::Stay:
                ++stats_.stays;
                break;
            case EventKind::Exit:
                ++stats_.exits;
                break;
        }
        deliverSide(ev.kind, *ev.low, *ev.high);
        deliverSide(ev.kind, *ev.high, *ev.low);
    }
    events_.clear();
}

void PhysicsWorld::deliverSide(EventKind kind, Collider& self, Collider& other) {
    GameObject* const own = self.gameObject();
    GameObject* receivers[2] = {own, nullptr};
    if (Rigidbody* rb = self.body_; rb && rb->gameObject() != own) receivers[1] = rb->gameObject();
    for (GameObject* o : receivers) {
        if (!o) continue;
        const size_t n = o->components().size();  // components added by a receiver miss this event
        for (size_t i = 0; i < n && i < o->components().size(); ++i) {
            // Each callback sees what the earlier ones did: a receiver switched off meanwhile hears no more.
            if (self.slot_ < 0 || !o->activeInHierarchy() || o->destroyRequested()) return;
            Component* c = o->components()[i].get();
            if (c->destroyRequested()) continue;
            switch (kind) {
                case EventKind::Enter:
                    c->onTriggerEnter(other);
                    break;
                case EventKind::Stay:
                    c->onTriggerStay(other);
                    break;
                case EventKind::Exit:
                    c->onTriggerExit(other);
                    break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::rayTest(int index, glm::vec2 o, glm::vec2 d, float maxDistance, uint32_t layerMask,
                           float& best, int& bestIndex) const {
    const Collider* c = colliders_[index];
    const GameObject* go = c->gameObject();
    if (go->destroyRequested()) return false;
    const int layer = go->layer();
    if (layer < 0 || layer >= kLayerCount || !((layerMask >> layer) & 1u)) return false;
    const PlaneShape shape = c->worldShape();
    if (contains(shape, o)) return false;
    float t = 0;
    if (!gs::raycast(shape, o, d, maxDistance, t)) return false;
    // Nearest first; at the same distance the one earlier in the list, as a scan in list order keeps it.
    if (t < best || (t == best && index < bestIndex)) {
        best = t;
        bestIndex = index;
        return true;
    }
    return false;
}

bool PhysicsWorld::rayGridCurrent() const {
    return rayGrid_.poseChanges == Transform::changeCount() && rayGrid_.colliderChanges == colliderChanges_ &&
           rayGrid_.steps == steps_;
}

namespace {
// Boxes grow by this before they are listed, so a hit that rounding puts a hair outside its shape's
// box, or a cell edge that rounding moves, still finds the collider listed in the cell the walk is in.
constexpr float kRayPad = 1e-2f;
constexpr int kRayMaxCells = 256;  // per axis: the cells grow instead over a scene spread very wide
constexpr int kRayMaxSpan = 4;     // cells per axis a collider may cover before it is tested by every ray
}  // namespace

void PhysicsWorld::fillRayGrid() const {
    RayGrid& g = rayGrid_;
    g.poseChanges = Transform::changeCount();
    g.colliderChanges = colliderChanges_;
    g.steps = steps_;
    const int n = static_cast<int>(colliders_.size());
    g.boxes.resize(n);
    g.seen.assign(n, 0);
    g.cast = 0;
    g.everywhere.clear();
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    std::vector<char>& listed = g.listed;
    listed.assign(n, 0);
    for (int i = 0; i < n; ++i) {
        PlaneBox box = bounds(colliders_[i]->worldShape());
        box.min -= kRayPad;
        box.max += kRayPad;
        g.boxes[i] = box;
        const bool finite = std::isfinite(box.min.x) && std::isfinite(box.min.y) &&
                            std::isfinite(box.max.x) && std::isfinite(box.max.y) &&
                            std::abs(box.min.x) < 1e7f && std::abs(box.min.y) < 1e7f &&
                            std::abs(box.max.x) < 1e7f && std::abs(box.max.y) < 1e7f;
        if (!finite) {
            g.everywhere.push_back(i);
            continue;
        }
        listed[i] = 1;
        low = glm::min(low, box.min);
        high = glm::max(high, box.max);
    }
    if (low.x > high.x) {  // nothing to list
        g.cellsX = g.cellsZ = 0;
        g.start.assign(1, 0);
        g.items.clear();
        return;
    }
    const glm::vec2 extent = high - low;
    g.low = low;
    g.cell = glm::max(glm::vec2(kCellSize), extent / static_cast<float>(kRayMaxCells));
    g.cellsX = std::clamp(static_cast<int>(extent.x / g.cell.x) + 1, 1, kRayMaxCells + 1);
    g.cellsZ = std::clamp(static_cast<int>(extent.y / g.cell.y) + 1, 1, kRayMaxCells + 1);
    const auto cellX = [&](float x) {
        return std::clamp(static_cast<int>((x - g.low.x) / g.cell.x), 0, g.cellsX - 1);
    };
    const auto cellZ = [&](float z) {
        return std::clamp(static_cast<int>((z - g.low.y) / g.cell.y), 0, g.cellsZ - 1);
    };
    g.start.assign(g.cellsX * g.cellsZ + 1, 0);
    for (int i = 0; i < n; ++i) {
        if (!listed[i]) continue;
        const PlaneBox& b = g.boxes[i];
        const int x0 = cellX(b.min.x), x1 = cellX(b.max.x), z0 = cellZ(b.min.y), z1 = cellZ(b.max.y);
        if (x1 - x0 >= kRayMaxSpan || z1 - z0 >= kRayMaxSpan) {
            listed[i] = 0;
            g.everywhere.push_back(i);
            continue;
        }
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) ++g.start[z * g.cellsX + x + 1];
    }
    for (size_t i = 1; i < g.start.size(); ++i) g.start[i] += g.start[i - 1];
    g.items.resize(g.start.back());
    std::vector<int>& fill = g.fill;
    fill.assign(g.start.begin(), g.start.end() - 1);
    for (int i = 0; i < n; ++i) {
        if (!listed[i]) continue;
        const PlaneBox& b = g.boxes[i];
        const int x0 = cellX(b.min.x), x1 = cellX(b.max.x), z0 = cellZ(b.min.y), z1 = cellZ(b.max.y);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) g.items[fill[z * g.cellsX + x]++] = i;
    }
}

bool PhysicsWorld::raycastGrid(glm::vec2 o, glm::vec2 d, float maxDistance, uint32_t layerMask, float& best,
                               int& bestIndex) const {
    if (!rayGridCurrent()) fillRayGrid();
    RayGrid& g = rayGrid_;
    if (++g.cast == 0) {  // the stamps wrapped: none may read as this cast's
        std::fill(g.seen.begin(), g.seen.end(), 0);
        g.cast = 1;
    }
    for (const int i : g.everywhere) rayTest(i, o, d, maxDistance, layerMask, best, bestIndex);
    if (g.cellsX == 0) return bestIndex >= 0;
    // The part of the ray inside the grid's area, [t0, t1].
    float t0 = 0, t1 = maxDistance;
    const glm::vec2 high = g.low + g.cell * glm::vec2(g.cellsX, g.cellsZ);
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(d[axis]) < 1e-12f) {
            if (o[axis] < g.low[axis] || o[axis] > high[axis]) return bestIndex >= 0;
            continue;
        }
        float a = (g.low[axis] - o[axis]) / d[axis], b = (high[axis] - o[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    if (t0 > t1) return bestIndex >= 0;
    // Walks the cells the ray crosses, nearest first, from where it enters the grid.
    const glm::vec2 p = o + d * t0;
    int cx = std::clamp(static_cast<int>(std::floor((p.x - g.low.x) / g.cell.x)), 0, g.cellsX - 1);
    int cz = std::clamp(static_cast<int>(std::floor((p.y - g.low.y) / g.cell.y)), 0, g.cellsZ - 1);
    const int stepX = d.x > 0 ? 1 : -1, stepZ = d.y > 0 ? 1 : -1;
    const float inf = std::numeric_limits<float>::infinity();
    const float dtX = std::abs(d.x) > 1e-12f ? g.cell.x / std::abs(d.x) : inf;
    const float dtZ = std::abs(d.y) > 1e-12f ? g.cell.y / std::abs(d.y) : inf;
    float nextX =
        std::abs(d.x) > 1e-12f ? (g.low.x + (cx + (stepX > 0 ? 1 : 0)) * g.cell.x - o.x) / d.x : inf;
    float nextZ =
        std::abs(d.y) > 1e-12f ? (g.low.y + (cz + (stepZ > 0 ? 1 : 0)) * g.cell.y - o.y) / d.y : inf;
    for (;;) {
        const int cell = cz * g.cellsX + cx;
        for (int k = g.start[cell]; k < g.start[cell + 1]; ++k) {
            const int i = g.items[k];
            if (g.seen[i] == g.cast) continue;
            g.seen[i] = g.cast;
            rayTest(i, o, d, maxDistance, layerMask, best, bestIndex);
        }
        const float exit = std::min(nextX, nextZ);
        // A collider not met yet is hit, if at all, beyond this cell: farther than a hit already nearer.
        // The margin covers the rounding of the cell edges (the boxes are padded by more).
        if (bestIndex >= 0 && best < exit - kRayPad * 0.5f) break;
        if (exit > t1) break;
        if (nextX < nextZ) {
            cx += stepX;
            nextX += dtX;
            if (cx < 0 || cx >= g.cellsX) break;
        } else {
            cz += stepZ;
            nextZ += dtZ;
            if (cz < 0 || cz >= g.cellsZ) break;
        }
    }
    return bestIndex >= 0;
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, uint32_t layerMask) const {
    glm::vec2 d(direction.x, direction.z);
    const float len = glm::length(d);
    if (len < 1e-9f) return false;
    d /= len;
    const glm::vec2 o(origin.x, origin.z);
    float best = std::numeric_limits<float>::max();
    int bestIndex = -1;
    if (raySearch_ == RaySearch::Grid) {
        raycastGrid(o, d, maxDistance, layerMask, best, bestIndex);
    } else {
        for (int i = 0; i < static_cast<int>(colliders_.size()); ++i)
            rayTest(i, o, d, maxDistance, layerMask, best, bestIndex);
    }
    if (bestIndex < 0) return false;
    hit.collider = colliders_[bestIndex];
    hit.distance = best;
    hit.point = origin + glm::vec3(d.x, 0, d.y) * best;
    return true;
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask) {
    World* w = World::current();
    const PhysicsWorld* physics = w ? w->findSystem<PhysicsWorld>() : nullptr;
    return physics && physics->raycast(origin, direction, maxDistance, hit, layerMask);
}

}  // namespace gs
