// What the in-game glow costs: a frame of a level in play (level 1, and level 95 with ships of every type
// on screen), drawn at 1280x720 offscreen in software GL with the main camera's bloom on and off. The play
// is frozen (time scale 0) once the level has run a while, so both draw the very same picture. Compare
// the medians:
//   bench_bloom --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
// busyFrame draws level 95's frozen frame at the window sizes played, with the grid lit at its vertices
// and, for comparison, at every pixel: cpu_ms is the CPU of every thread (llvmpipe's too) per frame,
// wall_p99_ms the 99th percentile of a frame's wall time.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <vector>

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

// How a frozen frame is drawn and timed.
struct FrozenFrame {
    bool glow = true;
    int level = 95;
    int width = 1280, height = 720;
    bool gridPerPixel = false;
    bool perFrameCounters = false;  // CPU and the wall time's 99th percentile
};

double seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

void drawFrozen(benchmark::State& state, const FrozenFrame& f) {
    const bool glow = f.glow;
    const int level = f.level;
    if (!bench::offscreenContext()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    auto gl = std::make_unique<GlBackend>(false);
    if (!gl->init()) {
        state.SkipWithError("GL 3.3 not available");
        return;
    }
    gl->lightGridPerPixel(f.gridPerPixel);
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
        Screen::width = f.width, Screen::height = f.height;
        for (int i = 0; i < 3; ++i) world->runFrame(kFrame);  // uploads and pools settle first
        rs.backend().finish();
        std::vector<double> walls;
        const double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
        for (auto _ : state) {
            const double t0 = seconds(CLOCK_MONOTONIC);
            world->runFrame(kFrame);
            rs.backend().finish();
            walls.push_back(seconds(CLOCK_MONOTONIC) - t0);
        }
        if (f.perFrameCounters && !walls.empty()) {
            const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
            state.counters["cpu_ms"] = 1e3 * cpu / double(walls.size());
            std::sort(walls.begin(), walls.end());
            state.counters["wall_p50_ms"] = 1e3 * walls[walls.size() / 2];
            state.counters["wall_p99_ms"] = 1e3 * walls[std::min(walls.size() - 1, walls.size() * 99 / 100)];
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
    Screen::width = 1280, Screen::height = 720;
}

void inPlayFrame(benchmark::State& state) {
    drawFrozen(state, {.glow = state.range(0) != 0, .level = static_cast<int>(state.range(1))});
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

void busyFrame(benchmark::State& state) {
    const bool wide = state.range(0) != 0;
    drawFrozen(state, {.width = wide ? 2400 : 1280,
                       .height = wide ? 1080 : 720,
                       .gridPerPixel = state.range(1) != 0,
                       .perFrameCounters = true});
}
BENCHMARK(busyFrame)
    ->ArgNames({"wide", "grid_per_pixel"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return bench::runDrawingBenchmarks(argc, argv);
}
