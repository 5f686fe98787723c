// Frame time of the renderer offscreen in software GL, for a busy scene: 200 meshes, 1,000 sprites,
// 1,000 particles, a 64x36 line grid and the glow (gathered at a quarter of the size, blurred to an eighth).

#include <benchmark/benchmark.h>

#include <memory>

#include "software_gl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/gl/GlBackend.h"

using namespace gs;

namespace {

// Everything is placed by index arithmetic, with nothing random, so each run and each picture size
// draws the same scene. The objects lie between heights 0 and 2, under a camera at 120 that looks
// straight down.
void buildScene(World& world) {
    GameObject* cam = world.createObject("Camera");
    cam->transform().setPosition({0, 120, 0});
    cam->transform().setRotation(euler(90, 0, 0));
    cam->addComponent<Camera>()->backgroundColor = {0.02f, 0.02f, 0.05f, 1};
    cam->addComponent<Bloom>();

    const MeshRef ship = ModelKit::extrude(Outline::dart(6, 4, 1), 1);
    const MeshRef gem = ModelKit::extrude(Outline::star(5, 2, 1), 1);
    for (int i = 0; i < 200; ++i) {
        auto* m = world.createObject("mesh")->addComponent<MeshRenderer>();
        // Twenty columns by ten rows; the integer division picks the row. Mesh 45 is column 5, row
        // 2, so it stands at x = -80, z = -42.
        m->transform().setPosition({float(i % 20) * 16 - 160, 2, float(i / 20) * 14 - 70});
        m->setMesh(i % 2 ? ship : gem);
        m->setMaterial(ModelKit::solid({float(i % 5) / 5, 0.6f, 1, 1}));
    }
    const TextureRef dot = TextureKit::glowDot(32);
    for (int i = 0; i < 1000; ++i) {
        auto* s = world.createObject("sprite")->addComponent<SpriteRenderer>();
        s->transform().setPosition({float(i % 50) * 7 - 175, 1, float(i / 50) * 8 - 80});
        s->transform().setRotation(euler(90, 0, 0));
        s->sprite.texture = dot;
        s->sprite.pixelsPerUnit = 10;
        s->color = {1, 0.5f, float(i % 3) / 3, 1};
    }
    auto* sparks = world.createObject("sparks")->addComponent<ParticleSystem>();
    sparks->maxParticles = 1000;
    // A lifetime far beyond the run, no speed and no further emission keep the one burst of 1,000
    // in place, so every timed frame has the same particles.
    sparks->startLifetime = 1e6f;
    sparks->startSpeed = 0;
    sparks->shapeRadius = 80;
    sparks->rateOverTime = 0;
    sparks->material().setMainTexture(dot);
    sparks->emit(1000);
    // The bound is inclusive because 64 cells need 65 lines; the 36 rows below need 37 in the same
    // way.
    for (int x = 0; x <= 64; ++x) {
        auto* l = world.createObject("grid")->addComponent<LineRenderer>();
        l->positions = {{x * 5.75f - 185, 0, -85}, {x * 5.75f - 185, 0, 85}};
        l->setWidth(0.3f);
        l->setColors({0.1f, 0.3f, 1, 0.6f}, {0.1f, 0.3f, 1, 0.6f});
    }
    for (int z = 0; z <= 36; ++z) {
        auto* l = world.createObject("grid")->addComponent<LineRenderer>();
        l->positions = {{-185, 0, z * 4.72f - 85}, {185, 0, z * 4.72f - 85}};
        l->setWidth(0.3f);
        l->setColors({0.1f, 0.3f, 1, 0.6f}, {0.1f, 0.3f, 1, 0.6f});
    }
}

// Times whole frames at the size given by the two arguments. The context has to exist before the
// backend's init, and the world owns the backend once it is adopted.
void frameTime(benchmark::State& state) {
    if (!bench::offscreenContext()) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    Screen::width = int(state.range(0)), Screen::height = int(state.range(1));
    auto world = std::make_unique<World>();
    auto gl = std::make_unique<GlBackend>(false);
    if (!gl->init()) {
        state.SkipWithError("GL 3.3 not available");
        return;
    }
    RenderSystem& rs = world->system<RenderSystem>();
    rs.adoptBackend(std::move(gl));
    buildScene(*world);
    for (int i = 0; i < 3; ++i) world->runFrame(16'667);  // uploads and pools settle first
    // Waits out the warm-up's drawing, so that it is not charged to the first timed frame.
    rs.backend().finish();
    for (auto _ : state) {
        world->runFrame(16'667);
        // Without this wait the loop could time little more than handing over the commands, as GL
        // may finish drawing later.
        rs.backend().finish();
    }
    state.counters["draw_calls"] = rs.stats().drawCalls;
    state.counters["batches"] = rs.stats().batches;
    state.counters["blits"] = rs.stats().blits;
    state.counters["llvmpipe_threads"] = bench::llvmpipeThreads();
}
// The second size has four times the pixels of the first (921,600 against 230,400) for the same
// objects, so comparing them shows how much of the cost grows with the picture.
BENCHMARK(frameTime)->Args({640, 360})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

// Used in place of BENCHMARK_MAIN because the environment must be set before the first benchmark
// opens the context.
int main(int argc, char** argv) {
    return bench::runDrawingBenchmarks(argc, argv);
}
