#pragma once
// The play plane's physics for one scene: rigid-body integration, the trigger world and raycasts.

#include <cstdint>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PlaneShape.h"

namespace gs {

class Collider;
class Rigidbody;

// What a raycast hit: the point (at the ray's height), how far along the ray, and the collider.
struct RaycastHit {
    glm::vec3 point{0};
    float distance = 0;
    Collider* collider = nullptr;
};

// Runs once per physics step: integrates the bodies, finds every overlapping pair through a uniform grid on
// x-z rebuilt each step, and delivers Enter, Stay and Exit one at a time in a stable order. Colliders and
// bodies register themselves while enabled; components reach it through world.system<PhysicsWorld>().
class PhysicsWorld : public EngineSystem {
  public:
    // How candidate pairs are found. AllPairs tests every pair and exists as the reference the grid is
    // checked against (tests and benchmarks); the game always runs the grid.
    enum class PairSearch { Grid, AllPairs };

    // The grid's cell edge; colliders reaching over more than two cells on an axis go to a list tested
    // against everything.
    static constexpr float kCellSize = 8.0f;
    // The grid's cells cover this region once; beyond it the plane wraps onto the same cells, so stray
    // objects far outside the arena cost no more than those inside.
    static constexpr float kGridHalfWidth = 200.0f;
    static constexpr float kGridHalfDepth = 100.0f;

    // Counts of contact events since the world began (one per pair, whoever heard it).
    struct Stats {
        uint64_t enters = 0;
        uint64_t stays = 0;
        uint64_t exits = 0;
    };

    PhysicsWorld();
    int order() const override { return SystemOrder::Physics; }
    void physicsStep(World& world) override;

    // One step of dt seconds: integration, then contact detection and delivery.
    void step(float dt);

    // The nearest hit along the ray (direction projected onto x-z) among enabled colliders of active objects
    // on the layers in the mask, triggers included; colliders containing the origin are skipped.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers) const;

    void setPairSearch(PairSearch search) { search_ = search; }
    // How raycasts find their candidates. Grid walks the cells along the ray in a grid of the colliders as
    // they stand, refilled on the first cast after anything moved or changed; Scan tests every collider
    // and is the reference the grid is checked against. Both give the same hit.
    enum class RaySearch { Grid, Scan };
    void setRaySearch(RaySearch search) { raySearch_ = search; }
    const Stats& stats() const { return stats_; }
    // Pairs overlapping after the last step.
    size_t contactCount() const { return contacts_.size(); }

  private:
    friend class Collider;
    friend class Rigidbody;

    struct Proxy {
        Collider* collider;
        Rigidbody* body;
        uint32_t id;
        bool trigger;
        bool swept;  // moved more than half its size: tested along its path
        glm::vec2 center;
        glm::vec2 move;  // this step's move when swept
        PlaneShape shape;
    };
    // What the pair search reads of each proxy, kept apart and small so the grid's loops stay in cache.
    struct Broad {
        PlaneBox box;       // covers the path when swept
        int32_t cellX = 0;  // the unwrapped cell of the box's low corner
        int32_t cellZ = 0;
        uint32_t flags = 0;  // kTrigger | kHasBody | kOversized
        int32_t index = 0;   // of the proxy
        int32_t atX = 0;     // in the grid's lists: the unwrapped cell it was listed under
        int32_t atZ = 0;
        uint8_t spanX = 1;  // cells covered on each axis: 1 or 2
        uint8_t spanZ = 1;
    };
    static constexpr uint32_t kTrigger = 1, kHasBody = 2, kOversized = 4;
    struct Contact {
        uint64_t key;  // lower id in the high half, so keys sort as the delivery order
        Collider* low;
        Collider* high;
        bool operator<(const Contact& o) const { return key < o.key; }
    };
    enum class EventKind : uint8_t { Enter, Stay, Exit };
    struct Event {
        EventKind kind;
        Collider* low;
        Collider* high;
    };

    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void refreshBodiesBelow(GameObject& o);

    void integrate(float dt);
    void buildProxies();
    void findPairsGrid();
    void findPairsAllPairs();
    void testPair(int a, int b);
    void narrowPhase(const Proxy& a, const Proxy& b);
    void diffContacts();
    void deliver();
    void deliverSide(EventKind kind, Collider& self, Collider& other);

    // The raycasts' grid: each cell lists colliders by their index in colliders_, so ties between equal
    // distances go the scan's way. Filled from the poses and shapes of the moment it was built.
    struct RayGrid {
        uint64_t poseChanges = ~0ull;  // Transform::changeCount() when filled
        uint64_t colliderChanges = ~0ull;
        uint64_t steps = ~0ull;
        glm::vec2 low{0};
        glm::vec2 cell{1};
        int cellsX = 0;
        int cellsZ = 0;
        std::vector<int> start;  // of each cell's run in items, one past the last cell too
        std::vector<int> items;
        std::vector<int> everywhere;  // too big, or placed where no number can say: tested by every ray
        std::vector<PlaneBox> boxes;  // of each collider in colliders_ when filled
        std::vector<uint32_t> seen;   // the cast that last tested each collider
        std::vector<char> listed;     // reused by each fill
        std::vector<int> fill;
        uint32_t cast = 0;
    };
    bool rayGridCurrent() const;
    void fillRayGrid() const;
    bool raycastGrid(glm::vec2 o, glm::vec2 d, float maxDistance, uint32_t layerMask, float& best,
                     int& bestIndex) const;
    bool rayTest(int index, glm::vec2 o, glm::vec2 d, float maxDistance, uint32_t layerMask, float& best,
                 int& bestIndex) const;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Proxy> proxies_;
    int proxyCount_ = 0;
    std::vector<Broad> broad_;
    std::vector<int> oversized_;
    std::vector<int> cellStart_;
    std::vector<Broad> cellItems_;  // copies in cell order, so each cell's loop reads memory in a row
    std::vector<uint64_t> candidates_;
    std::vector<Contact> contacts_;  // overlapping after the last step, sorted
    std::vector<Contact> found_;
    std::vector<Event> events_;
    int cellsX_ = 0;
    int cellsZ_ = 0;
    PairSearch search_ = PairSearch::Grid;
    RaySearch raySearch_ = RaySearch::Grid;
    uint64_t colliderChanges_ = 0;  // registrations and removals
    uint64_t steps_ = 0;
    mutable RayGrid rayGrid_;
    Stats stats_;
};

// Scene-wide physics queries for gameplay code, on the current world.
struct Physics {
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        RaycastHit& hit, uint32_t layerMask = kAllLayers);
};

}  // namespace gs
