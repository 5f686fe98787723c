// The trigger world against testing every pair, on the same scenes: ships (solid, with bodies) and shots
// (triggers, with bodies) spread over the arena, ships moving 1 unit a step and shots 3; and rays across
// the largest scene.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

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

    Scene(int ships, int shots, PhysicsWorld::PairSearch search) {
        physics = &world->system<PhysicsWorld>();
        physics->setPairSearch(search);
        Random rng(2024);
        for (int i = 0; i < ships + shots; ++i) {
            const bool isShip = i < ships;
            GameObject* o = world->createObject(isShip ? "ship" : "shot");
            o->transform().setPosition({rng.range(-kArenaX, kArenaX), 0, rng.range(-kArenaZ, kArenaZ)});
            o->addComponent<EmptyHandler>();
            auto* rb = o->addComponent<Rigidbody>();
            const glm::vec2 dir = glm::normalize(rng.insideUnitCircle() + glm::vec2(1e-4f, 0));
            const float perStep = isShip ? 1.0f : 3.0f;
            rb->setVelocity(glm::vec3(dir.x, 0, dir.y) * (perStep / 0.02f));
            auto* c = o->addComponent<SphereCollider>();
            c->radius = isShip ? 2.0f : 0.5f;
            c->isTrigger = !isShip;
            bodies.push_back(rb);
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
    }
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
