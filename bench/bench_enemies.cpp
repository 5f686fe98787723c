// Enemy ships in play, headless: the cost of one physics step plus one frame.

#include <benchmark/benchmark.h>

#include "enemies/CreatorManager.h"
#include "enemies/NaveCreator.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "platform/core/World.h"
#include "scene/Arena.h"

using namespace gs;

namespace {

// 150 ships of mixed types moving over the arena, 20 of them materialising while measured.
void BM_EnemiesStepAndFrame(benchmark::State& state) {
    Globals::restoreInitialState();
    World world;
    world.createObject("Player")->setTag("Player");
    GameObject* m = world.createObject("ManagerNaves");
    m->setActive(false);
    auto* manager = m->addComponent<CreatorManager>();
    const std::vector<poolCreator*> pools = scene::equipEnemyManager(world, *manager, 40);
    m->setActive(true);
    world.runFrame(20'000);
    for (int type = 1; type <= 5; ++type) manager->CrearNave(type, 30, 1, 0, glm::vec3(0), 0);
    for (int i = 0; i < 500; ++i) world.runFrame(20'000);  // all created and moving

    // Twenty models materialise again, over and over, while the frames are measured.
    std::vector<NaveCreator*> effects;
    for (poolCreator* p : pools)
        for (const auto& r : p->ObjectList)
            if (r && r->activeInHierarchy() && effects.size() < 20)
                if (auto* e = r->transform().getChild(0)->gameObject().getComponent<NaveCreator>())
                    effects.push_back(e);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 40 == 0)
            for (NaveCreator* e : effects) e->MakeBegin();
        world.runFrame(20'000);
    }
    int active = 0;
    for (int k = 0; k < 5; ++k) active += pools[k]->CuantasNaves();
    state.counters["ships"] = active;
    state.counters["materialising"] = static_cast<double>(effects.size());
    Globals::restoreInitialState();
}
BENCHMARK(BM_EnemiesStepAndFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
