// Navigation: 300 agents steering across the arena for one frame.

#include <benchmark/benchmark.h>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSystem.h"

using namespace gs;

namespace {

void BM_NavAgentsOneFrame(benchmark::State& state) {
    World world;
    Random rng(11);
    std::vector<NavAgent*> agents;
    const auto anywhere = [&] { return glm::vec3(rng.range(-185.0f, 185.0f), 0, rng.range(-85.0f, 85.0f)); };
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* o = world.createObject("enemy");
        o->transform().setPosition(anywhere());
        auto* a = o->addComponent<NavAgent>();
        a->speed = 12;
        a->acceleration = 30;
        a->baseOffset = 2;
        a->stoppingDistance = 1;
        a->setDestination(anywhere());
        agents.push_back(a);
    }
    NavSystem& nav = world.system<NavSystem>();
    int64_t frame = 0;
    for (auto _ : state) {
        // New destinations now and then, as the game's chasers would, so agents keep moving and turning.
        if (++frame % 120 == 0)
            for (NavAgent* a : agents) a->setDestination(anywhere());
        nav.step(1.0f / 60);
    }
}
BENCHMARK(BM_NavAgentsOneFrame)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
