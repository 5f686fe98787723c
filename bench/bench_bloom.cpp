// What the in-game glow costs: a frame of a level in play (level 1, and level 95 with ships of every type
// on screen), drawn at 1280x720 offscreen in software GL with the main camera's bloom on and off. The play
// is frozen (time scale 0) once the level has run a while, so both draw the very same picture. Compare
// the medians:
//   bench_bloom --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>

#include <memory>

#include "software_gl.h"

#include "effects/VideoBloom.h"
#include "game/Globals.h"
#include "missions/MissionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/storage/PreferenceStore.h"
#include "run/Autopilot.h"
#include "run/LevelLaunch.h"
#include "scene/GameScene.h"

using namespace gs;

namespace {

constexpr int64_t kFrame = 16'667;
constexpr float kSecondsOfPlay = 20;

void inPlayFrame(benchmark::State& state) {
    const bool glow = state.range(0) != 0;
    const int level = static_cast<int>(state.range(1));
    if (!bench::offscreenContext()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    auto gl = std::make_unique<GlBackend>(false);
    if (!gl->init()) {
        state.SkipWithError("GL 3.3 not available");
        return;
    }
    Screen::width = 1280, Screen::height = 720;
    Globals::restoreInitialState();
    MissionManager::restoreInitialState();
    PreferenceStore store;
    store.setInt("Vidas", 6);
    setPrefs(&store);
    gameRandom().seed(1);
    presentationRandom().seed(2);
    Autopilot autopilot;
    Input::setSource(&autopilot);
    {
        auto world = std::make_unique<World>();
        world->system<InputSystem>();
        RenderSystem& rs = world->system<RenderSystem>();
        rs.setDrawing(false);  // the level plays at headless speed until the frame to time
        world->loadScene([](World& w) { buildGameScene(w); });
        world->runFrame(kFrame);
        run::launchLevel(level);
        for (int i = 0; i < int(kSecondsOfPlay * 1e6f / kFrame); ++i) world->runFrame(kFrame);
        world->setTimeScale(0);

        auto* bloom = world->find("Camera")->getComponent<VideoBloom>();
        bloom->setEnabled(glow);
        rs.adoptBackend(std::move(gl));
        rs.setDrawing(true);
        for (int i = 0; i < 3; ++i) world->runFrame(kFrame);  // uploads and pools settle first
        rs.backend().finish();
        for (auto _ : state) {
            world->runFrame(kFrame);
            rs.backend().finish();
        }
        int ships = 0;
        for (GameObject* ship : world->findAllWithTag("Nave")) ships += ship->activeInHierarchy();
        state.counters["ships"] = ships;
        state.counters["intensity"] = bloom->intensity;
        state.counters["blits"] = rs.stats().blits;
        state.counters["draw_calls"] = rs.stats().drawCalls;
    }
    Input::setSource(nullptr);
    Input::reset();
    setPrefs(nullptr);
    state.counters["llvmpipe_threads"] = bench::llvmpipeThreads();
}
BENCHMARK(inPlayFrame)
    ->ArgNames({"glow", "level"})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 95})
    ->Args({0, 95})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()  // the drawing runs on llvmpipe's own threads: the frame's wall time is its cost
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return bench::runDrawingBenchmarks(argc, argv);
}
