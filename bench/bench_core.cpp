// The engine core's hot paths: per-step dispatch, delayed calls, sequences, messages by name.

#include <benchmark/benchmark.h>

#include "platform/core/World.h"

using namespace gs;

namespace {

class Stepper : public Component {
    GS_COMPONENT(Stepper, Component)
  protected:
    void fixedUpdate() override {}
};
GS_METHODS(Stepper)

class Target : public Component {
    GS_COMPONENT(Target, Component)
  public:
    void Hit() { benchmark::DoNotOptimize(++hits); }
    void Other() {}
    int hits = 0;
};
GS_METHODS(Target, GS_METHOD(Hit), GS_METHOD(Other))

class Quiet : public Component {
    GS_COMPONENT(Quiet, Component)
  public:
    void Other() {}
};
GS_METHODS(Quiet, GS_METHOD(Other))

Sequence everyFrame() {
    for (;;) co_await nextFrame();
}

// One frame of 20 ms runs exactly one physics step; the components do nothing but be called.
void BM_PhysicsStep1000Components(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) world.createObject("o")->addComponent<Stepper>();
    world.runFrame(20'000);
    for (auto _ : state) world.runFrame(20'000);
    state.counters["steps"] = static_cast<double>(world.time().stepCount);
}
BENCHMARK(BM_PhysicsStep1000Components)->Unit(benchmark::kMicrosecond);

// Schedules n delayed calls with spread deadlines, then runs frames until every one has fired.
void BM_DelayedCallsScheduleAndFire(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        World world;
        Target* t = world.createObject("o")->addComponent<Target>();
        for (int i = 0; i < n; ++i) t->invoke("Hit", 0.001f * (i % 1000));
        while (world.pendingTimedCount() > 0) world.runFrame(20'000);
        benchmark::DoNotOptimize(t->hits);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DelayedCallsScheduleAndFire)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

// Schedules n calls spread over n components, then cancels each component's by name.
void BM_DelayedCallsCancelByName(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    std::vector<Target*> targets;
    for (int i = 0; i < n; ++i) targets.push_back(world.createObject("o")->addComponent<Target>());
    const Name hit("Hit");
    for (auto _ : state) {
        for (Target* t : targets) t->invoke(hit, 5.0f);
        for (Target* t : targets) t->cancelInvoke(hit);
        world.runFrame(20'000);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DelayedCallsCancelByName)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// 1,000 sequences that each wait for the next frame, resumed once a frame.
void BM_Resume1000SequencesAFrame(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i)
        world.createObject("o")->addComponent<Target>()->startSequence(everyFrame());
    world.runFrame(16'667);
    for (auto _ : state) world.runFrame(16'667);
}
BENCHMARK(BM_Resume1000SequencesAFrame)->Unit(benchmark::kMicrosecond);

// An object of five components, two of which have the method "Hit".
GameObject* fiveComponents(World& world) {
    GameObject* o = world.createObject("o");
    o->addComponent<Quiet>();
    o->addComponent<Target>();
    o->addComponent<Quiet>();
    o->addComponent<Target>();
    o->addComponent<Quiet>();
    return o;
}

// A message by a name kept interned by the caller.
void BM_SendMessageInterned(benchmark::State& state) {
    World world;
    GameObject* o = fiveComponents(world);
    const Name hit("Hit");
    for (auto _ : state) o->sendMessage(hit);
}
BENCHMARK(BM_SendMessageInterned);

// The same with the name given as text: one interned look-up per call.
void BM_SendMessageByText(benchmark::State& state) {
    World world;
    GameObject* o = fiveComponents(world);
    for (auto _ : state) o->sendMessage("Hit");
}
BENCHMARK(BM_SendMessageByText);

}  // namespace

BENCHMARK_MAIN();
