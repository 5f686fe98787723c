// Enemy ships in play, headless: the cost of one physics step plus one frame.

#include <benchmark/benchmark.h>

#include "enemies/CreatorManager.h"
#include "enemies/NaveCreator.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "platform/core/World.h"
#include "scene/EnemyTemplates.h"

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
    std::vector<poolCreator*> pools;
    for (int k = 0; k < 6; ++k) {
        auto* p = world.createObject("Pool")->addComponent<poolCreator>();
        p->objecto = k < 5 ? scene::shipTemplate(k + 1) : scene::gemTemplate();
        p->AmountObjects = 40;
        pools.push_back(p);
        manager->navesInvasoras.emplace_back(p->gameObject());
    }
    const glm::vec3 walls[4] = {{-185, 0, 0}, {185, 0, 0}, {0, 0, 85}, {0, 0, -85}};
    for (int j = 0; j < 4; ++j) {
        GameObject* w = world.createObject(j == 0 ? "Left" : j == 1 ? "Right" : j == 2 ? "Up" : "Down");
        w->transform().setPosition(walls[j]);
        manager->Wall.emplace_back(w);
    }
    m->setActive(true);
    world.runFrame(20'000);
    for (int type = 1; type <= 5; ++type) manager->CrearNave(type, 30, 1, 0, glm::vec3(0), 0);
    for (int i = 0; i < 500; ++i) world.runFrame(20'000);  // all created and moving

    // Twenty models materialise again, over and over, while the frames are measured.
    std::vector<NaveCreator*> effects;
    for (poolCreator* p : pools)
        for (const auto& r : p->ObjectList)
            if (r && r->activeInHierarchy() && effects.size() < 20)
                if (auto* e = r->transform().getChild(0)->gameObject().getComponent<NaveCreator>()) effects.push_back(e);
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
