// The mixer's cost in the sound device's callback: one 10 ms buffer (480 frames at 48 kHz) with every
// voice busy, as a heavy fight has it: the game's own music and effects, some pitched off their rate.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioMixer.h"
#include "scene/Sounds.h"

using namespace gs;

namespace {

void BM_MixerCallback10msWith64Voices(benchmark::State& state) {
    AudioMixer mixer;
    const int music = mixer.addGroup("Music", 0.75f);
    const int effects = mixer.addGroup("Effects");
    const scene::EffectTables& fx = scene::effectTables();
    std::vector<ClipRef> clips;
    for (const auto* table : {&fx.shots, &fx.explosions, &fx.specials, &fx.gems, &fx.items})
        clips.insert(clips.end(), table->begin(), table->end());
    PlayParams track;
    track.group = music;
    track.loop = true;
    mixer.play(scene::musicTrack(2), track);
    for (int v = 1; v < AudioMixer::kMaxVoices; ++v) {
        PlayParams p;
        p.group = effects;
        p.loop = true;  // every voice stays busy for the whole run
        p.pitch = v % 3 == 0 ? 1.0f : 0.93f + 0.01f * float(v % 11);
        p.scale = 0.2f;
        mixer.play(clips[size_t(v) % clips.size()], p);
    }
    constexpr int kFrames = AudioMixer::kOutputRate / 100;
    std::vector<float> out(size_t(kFrames) * 2);
    for (auto _ : state) {
        mixer.mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["voices"] = mixer.activeVoices();
}
BENCHMARK(BM_MixerCallback10msWith64Voices)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
