// The trigger world against testing every pair, on the same scenes: ships (solid, with bodies) and shots
// (triggers, with bodies) spread over the arena, ships moving 1 unit a step and shots 3; and rays across
// the largest scene. Where Box2D is installed, the same overlap search also runs through its dynamic tree,
// the broadphase a C++ game would otherwise take, as a peer to measure the grid against.

#include <benchmark/benchmark.h>

#include <cstdio>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PlaneShape.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#if GS_HAVE_BOX2D
#include <box2d/b2_dynamic_tree.h>

#include <algorithm>
#endif

using namespace gs;

namespace {

// Hears every contact and does nothing with it, so delivery is timed without game code.
class EmptyHandler : public Component {
    GS_COMPONENT(EmptyHandler, Component)
  public:
    void onTriggerEnter(Collider&) override {}
    void onTriggerStay(Collider&) override {}
    void onTriggerExit(Collider&) override {}
};
GS_METHODS(EmptyHandler)

constexpr float kArenaX = 185, kArenaZ = 85;

struct Scene {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<Rigidbody*> bodies;
    PhysicsWorld* physics = nullptr;

    std::vector<SphereCollider*> colliders;
    std::vector<EmptyHandler*> handlers;

    // Without `withColliders` the bodies still move with the world's step, but their colliders are
    // switched off, so a search outside the world can take over the pairs.
    Scene(int ships, int shots, PhysicsWorld::PairSearch search, bool withColliders = true) {
        physics = &world->system<PhysicsWorld>();
        physics->setPairSearch(search);
        Random rng(2024);
        for (int i = 0; i < ships + shots; ++i) {
            const bool isShip = i < ships;
            GameObject* o = world->createObject(isShip ? "ship" : "shot");
            o->transform().setPosition({rng.range(-kArenaX, kArenaX), 0, rng.range(-kArenaZ, kArenaZ)});
            handlers.push_back(o->addComponent<EmptyHandler>());
            auto* rb = o->addComponent<Rigidbody>();
            const glm::vec2 dir = glm::normalize(rng.insideUnitCircle() + glm::vec2(1e-4f, 0));
            const float perStep = isShip ? 1.0f : 3.0f;
            rb->setVelocity(glm::vec3(dir.x, 0, dir.y) * (perStep / 0.02f));
            auto* c = o->addComponent<SphereCollider>();
            c->radius = isShip ? 2.0f : 0.5f;
            c->isTrigger = !isShip;
            bodies.push_back(rb);
            colliders.push_back(c);
            if (!withColliders) c->setEnabled(false);
        }
    }

    void step() {
        turnBackAtTheWalls();
        world->runFrame(20'000);  // one frame of exactly one step
    }

    // Keeps everything in the arena; the scene's own driver, not part of the physics step.
    void turnBackAtTheWalls() {
        for (Rigidbody* b : bodies) {
            const glm::vec3 p = b->position();
            glm::vec3 v = b->velocity();
            if ((p.x > kArenaX && v.x > 0) || (p.x < -kArenaX && v.x < 0)) v.x = -v.x;
            if ((p.z > kArenaZ && v.z > 0) || (p.z < -kArenaZ && v.z < 0)) v.z = -v.z;
            b->setVelocity(v);
        }
    }
};

#if GS_HAVE_BOX2D
// The world's pair search done through Box2D's dynamic tree: the bodies move with the world's own step,
// then every sphere's box (stretched over its path when it moved more than half its size, as the world
// does) is moved in the tree, each box queries the tree, the candidates take the world's narrow test, and
// the sorted pairs are diffed against the last step's and delivered to both sides' handlers.
class TreeSearch {
  public:
    TreeSearch(int ships, int shots) : scene_(ships, shots, PhysicsWorld::PairSearch::Grid, false) {
        const size_t n = scene_.colliders.size();
        proxies_.assign(n, b2_nullNode);
        boxes_.resize(n);
        centers_.resize(n);
        moves_.resize(n);
        previous_.resize(n);
    }

    void step() {
        scene_.turnBackAtTheWalls();
        advance();
    }
    // One world step and the search after it.
    void advance() {
        scene_.world->runFrame(20'000);
        search();
    }
    const PhysicsWorld::Stats& stats() const { return stats_; }
    size_t contactCount() const { return contacts_.size(); }
    Scene& scene() { return scene_; }

    // Called by the tree for each box overlapping the query's.
    bool QueryCallback(int32 proxy) {
        const auto other = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree_.GetUserData(proxy)));
        if (other > querying_) testPair(querying_, other);
        return true;
    }

  private:
    void search() {
        const auto n = static_cast<uint32_t>(scene_.colliders.size());
        for (uint32_t i = 0; i < n; ++i) {
            const glm::vec3 p = scene_.colliders[i]->transform().position();
            const glm::vec2 center(p.x, p.z);
            const float radius = scene_.colliders[i]->radius;
            moves_[i] = glm::vec2(0);
            b2AABB box;
            box.lowerBound = {center.x - radius, center.y - radius};
            box.upperBound = {center.x + radius, center.y + radius};
            if (started_) {
                const glm::vec2 move = center - previous_[i];
                if (glm::dot(move, move) > radius * radius) {
                    moves_[i] = move;
                    box.lowerBound = b2Min(box.lowerBound, box.lowerBound - b2Vec2(move.x, move.y));
                    box.upperBound = b2Max(box.upperBound, box.upperBound - b2Vec2(move.x, move.y));
                }
            }
            const b2Vec2 displacement(center.x - previous_[i].x, center.y - previous_[i].y);
            if (proxies_[i] == b2_nullNode)
                proxies_[i] = tree_.CreateProxy(box, reinterpret_cast<void*>(static_cast<uintptr_t>(i)));
            else
                tree_.MoveProxy(proxies_[i], box, displacement);
            boxes_[i] = box;
            centers_[i] = center;
            previous_[i] = center;
        }
        started_ = true;
        found_.clear();
        for (querying_ = 0; querying_ < n; ++querying_) tree_.Query(this, boxes_[querying_]);
        std::sort(found_.begin(), found_.end());
        diffAndDeliver();
    }

    void testPair(uint32_t a, uint32_t b) {
        SphereCollider& ca = *scene_.colliders[a];
        SphereCollider& cb = *scene_.colliders[b];
        if (!ca.isTrigger && !cb.isTrigger) return;  // every sphere has a body, so a trigger is enough
        const b2AABB &boxA = boxes_[a], &boxB = boxes_[b];
        if (boxA.upperBound.x < boxB.lowerBound.x || boxB.upperBound.x < boxA.lowerBound.x ||
            boxA.upperBound.y < boxB.lowerBound.y || boxB.upperBound.y < boxA.lowerBound.y)
            return;
        const float reach = ca.radius + cb.radius;
        bool hit;
        if (moves_[a] != glm::vec2(0) || moves_[b] != glm::vec2(0)) {
            const glm::vec2 relative = moves_[a] - moves_[b];
            hit = pointSegmentDistance(centers_[b], centers_[a] - relative, centers_[a]) < reach;
        } else {
            const glm::vec2 d = centers_[a] - centers_[b];
            hit = glm::dot(d, d) < reach * reach;
        }
        if (hit) found_.push_back(uint64_t{a} << 32 | b);  // a < b: keys sort as the delivery order
    }

    void diffAndDeliver() {
        size_t i = 0, j = 0;
        const auto deliver = [&](uint64_t key, auto call) {
            const auto low = static_cast<uint32_t>(key >> 32), high = static_cast<uint32_t>(key);
            call(*scene_.handlers[low], *scene_.colliders[high]);
            call(*scene_.handlers[high], *scene_.colliders[low]);
        };
        while (i < contacts_.size() || j < found_.size()) {
            if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
                ++stats_.exits;
                deliver(contacts_[i++], [](EmptyHandler& h, Collider& c) { h.onTriggerExit(c); });
            } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
                ++stats_.enters;
                deliver(found_[j++], [](EmptyHandler& h, Collider& c) { h.onTriggerEnter(c); });
            } else {
                ++stats_.stays;
                deliver(found_[j++], [](EmptyHandler& h, Collider& c) { h.onTriggerStay(c); });
                ++i;
            }
        }
        contacts_.swap(found_);
    }

    Scene scene_;
    b2DynamicTree tree_;
    std::vector<int32> proxies_;
    std::vector<b2AABB> boxes_;
    std::vector<glm::vec2> centers_, moves_, previous_;
    std::vector<uint64_t> contacts_, found_;
    uint32_t querying_ = 0;
    bool started_ = false;
    PhysicsWorld::Stats stats_;
};
#endif

// Runs both searches on the same scene for a while; their Enter and Exit counts must agree.
std::pair<bool, PhysicsWorld::Stats> countsAgree(int ships, int shots) {
    static std::map<std::pair<int, int>, std::pair<bool, PhysicsWorld::Stats>> cache;
    const auto key = std::make_pair(ships, shots);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Scene grid(ships, shots, PhysicsWorld::PairSearch::Grid);
    Scene all(ships, shots, PhysicsWorld::PairSearch::AllPairs);
    for (int i = 0; i < 100; ++i) {
        grid.step();
        all.step();
    }
    const PhysicsWorld::Stats g = grid.physics->stats(), a = all.physics->stats();
    const bool same = g.enters == a.enters && g.exits == a.exits && g.stays == a.stays;
    return cache[key] = {same, g};
}

void BM_TriggerWorld(benchmark::State& state, PhysicsWorld::PairSearch search, int ships, int shots) {
    const auto [same, counts] = countsAgree(ships, shots);
    if (!same) {
        state.SkipWithError("the grid and all pairs disagree on Enter and Exit counts");
        return;
    }
    Scene scene(ships, shots, search);
    for (int i = 0; i < 5; ++i) scene.step();
    for (auto _ : state) {
        state.PauseTiming();
        scene.turnBackAtTheWalls();
        state.ResumeTiming();
        scene.world->runFrame(20'000);
    }
    state.counters["enters_per_100_steps"] = static_cast<double>(counts.enters);
    state.counters["exits_per_100_steps"] = static_cast<double>(counts.exits);
    state.counters["contacts"] = static_cast<double>(scene.physics->contactCount());
}

#if GS_HAVE_BOX2D
void BM_TriggerWorldTree(benchmark::State& state, int ships, int shots) {
    const auto [same, counts] = countsAgree(ships, shots);
    TreeSearch check(ships, shots);
    for (int i = 0; i < 100; ++i) check.step();
    const PhysicsWorld::Stats t = check.stats();
    if (!same || t.enters != counts.enters || t.exits != counts.exits || t.stays != counts.stays) {
        state.SkipWithError("Box2D's tree and the grid disagree on Enter and Exit counts");
        return;
    }
    TreeSearch search(ships, shots);
    for (int i = 0; i < 5; ++i) search.step();
    for (auto _ : state) {
        state.PauseTiming();
        search.scene().turnBackAtTheWalls();
        state.ResumeTiming();
        search.advance();
    }
    state.counters["enters_per_100_steps"] = static_cast<double>(counts.enters);
    state.counters["exits_per_100_steps"] = static_cast<double>(counts.exits);
    state.counters["contacts"] = static_cast<double>(search.contactCount());
}
#endif

// Rays across the same scene after a step, as a boss's beam would cast them: from a point in the arena
// toward another, on every layer.
void BM_Raycast(benchmark::State& state, PhysicsWorld::RaySearch search, int ships, int shots,
                bool moveBetweenCasts) {
    Scene scene(ships, shots, PhysicsWorld::PairSearch::Grid);
    scene.physics->setRaySearch(search);
    for (int i = 0; i < 5; ++i) scene.step();
    Random rng(7);
    std::vector<std::pair<glm::vec3, glm::vec3>> rays(256);
    for (auto& [from, direction] : rays) {
        from = {rng.range(-kArenaX, kArenaX), 0, rng.range(-kArenaZ, kArenaZ)};
        const glm::vec2 d = glm::normalize(rng.insideUnitCircle() + glm::vec2(1e-4f, 0));
        direction = {d.x, 0, d.y};
    }
    size_t next = 0, hits = 0;
    for (auto _ : state) {
        const auto& [from, direction] = rays[next++ % rays.size()];
        if (moveBetweenCasts) {  // one ship nudged: the grid has to be filled again for this cast
            Transform& t = scene.bodies[next % scene.bodies.size()]->transform();
            t.setPosition(t.position());
        }
        RaycastHit hit;
        hits += scene.physics->raycast(from, direction, 400, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    for (const auto& [ships, shots] : {std::pair{200, 1000}, std::pair{500, 3000}}) {
        const std::string counts = std::to_string(ships) + "ships/" + std::to_string(shots) + "shots";
        benchmark::RegisterBenchmark(("BM_TriggerWorld/grid/" + counts).c_str(), BM_TriggerWorld,
                                     PhysicsWorld::PairSearch::Grid, ships, shots)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_TriggerWorld/allpairs/" + counts).c_str(), BM_TriggerWorld,
                                     PhysicsWorld::PairSearch::AllPairs, ships, shots)
            ->Unit(benchmark::kMicrosecond);
#if GS_HAVE_BOX2D
        benchmark::RegisterBenchmark(("BM_TriggerWorld/box2d-tree/" + counts).c_str(), BM_TriggerWorldTree,
                                     ships, shots)
            ->Unit(benchmark::kMicrosecond);
#endif
    }
#if !GS_HAVE_BOX2D
    std::fprintf(stderr,
                 "bench_trigger_world: built without Box2D (scripts/install-deps installs "
                 "libbox2d-dev); its dynamic tree is not measured\n");
#endif
    benchmark::RegisterBenchmark("BM_Raycast/scan/500ships/3000shots", BM_Raycast,
                                 PhysicsWorld::RaySearch::Scan, 500, 3000, false)
        ->Unit(benchmark::kMicrosecond);
    // Casts with nothing moved between them: the grid is filled once and then only walked.
    benchmark::RegisterBenchmark("BM_Raycast/grid/500ships/3000shots", BM_Raycast,
                                 PhysicsWorld::RaySearch::Grid, 500, 3000, false)
        ->Unit(benchmark::kMicrosecond);
    // A cast after every move, as a beam's first cast of each step: the fill is paid every time.
    benchmark::RegisterBenchmark("BM_Raycast/grid-refilled/500ships/3000shots", BM_Raycast,
                                 PhysicsWorld::RaySearch::Grid, 500, 3000, true)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
