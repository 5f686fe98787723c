// The background grid at the scene's size: its physics step headless (ripple, death circle, explosion
// ring), and what it draws for one camera.

#include <benchmark/benchmark.h>

#include <string>

#include "effects/PerlinNoisePlane.h"
#include "effects/WireframeRender.h"
#include "game/Globals.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/DrawList.h"
#include "platform/render/GL.h"
#include "scene/GridTemplate.h"

using namespace gs;

namespace {

enum class Phase { Ripple, DeathCircle, Explosion };

// The scene's grid and a ship over it. Each iteration is one physics step (and its frame) in the phase:
// the ripple with the ship flying circles in play, the death circle around where the ship vanished, and
// the explosion ring, its state set again before every step so its timer never hands back to the ripple.
void BM_GridStep(benchmark::State& state, Phase phase) {
    Globals::restoreInitialState();
    LogCapture quiet;  // each explosion timer's end writes a line
    World world;
    GameObject* ship = world.createObject("Player");
    ship->setTag("Player");
    auto* grid = scene::buildGrid(world)->getComponent<PerlinNoisePlane>();
    grid->state = 1;
    world.runFrame(20'000);
    for (int i = 0; i < 50; ++i) world.runFrame(20'000);  // a second of ripple behind it
    if (phase == Phase::DeathCircle) ship->setActive(false);
    int step = 0;
    for (auto _ : state) {
        const float a = 0.05f * float(step++);
        ship->transform().setPosition({60 * std::cos(a), 0, 40 * std::sin(a)});
        if (phase == Phase::Explosion) grid->ChangeState(6);
        world.runFrame(20'000);
    }
    state.SetLabel(std::to_string(grid->vertices.size()) + " vertices, state " + std::to_string(grid->state));
    Globals::restoreInitialState();
}
BENCHMARK_CAPTURE(BM_GridStep, ripple, Phase::Ripple)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GridStep, death_circle, Phase::DeathCircle)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GridStep, explosion, Phase::Explosion)->Unit(benchmark::kMicrosecond);

// What a wireframe of the grid's mesh hands one camera each frame: its surface and every triangle's three
// edges (the grid itself draws as one textured mesh).
void BM_GridWireframeDraw(benchmark::State& state) {
    World world;
    scene::buildGrid(world)->addComponent<WireframeRender>();
    world.runFrame(20'000);
    DrawList list;
    for (auto _ : state) {
        list.begin();
        GL::runCallbacks(CameraView{}, list);
        list.finish();
        benchmark::DoNotOptimize(list.batchCount());
    }
    size_t vertices = 0;
    for (size_t i = 0; i < list.batchCount(); ++i) vertices += list.batch(uint32_t(i)).vertices.size();
    state.SetLabel(std::to_string(vertices) + " vertices drawn");
}
BENCHMARK(BM_GridWireframeDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
