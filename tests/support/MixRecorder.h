#pragma once
// A headless world's sound heard for real: the voices move on at the null backend's pace, and each stretch
// is mixed as the device would mix it, with the "Music" and "Effects" groups' shares beside the output.

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/null/NullAudioBackend.h"

namespace gs::test {

// What a stretch of the mix measured: the output's loudest sample and the RMS of each group's share.
struct MixFigures {
    float peak = 0;
    int64_t frames = 0;
    double musicSquares = 0, effectsSquares = 0;

    static double db(double x) { return 20 * std::log10(std::max(x, 1e-12)); }
    double peakDb() const { return db(peak); }
    double musicRmsDb() const {
        return db(std::sqrt(musicSquares / double(std::max<int64_t>(1, 2 * frames))));
    }
    double effectsRmsDb() const {
        return db(std::sqrt(effectsSquares / double(std::max<int64_t>(1, 2 * frames))));
    }
};

class MixRecorder : public NullAudioBackend {
  public:
    MixFigures figures;
    // Starts the figures afresh (after the part of a run that is not to be measured).
    void restart() { figures = {}; }

  protected:
    void advance(AudioMixer& mixer, int frames) override {
        mixer.makePlayingClips();  // as the device's game-thread pass does before its callback mixes
        constexpr int kChunk = 1024;
        out_.resize(2 * kChunk);
        music_.resize(2 * kChunk);
        effects_.resize(2 * kChunk);
        const MixTap taps[] = {{mixer.findGroup("Music"), music_.data()},
                               {mixer.findGroup("Effects"), effects_.data()}};
        for (int done = 0; done < frames;) {
            const int n = std::min(kChunk, frames - done);
            mixer.mix(out_.data(), n, taps);
            for (size_t i = 0; i < size_t(2 * n); ++i) {
                figures.peak = std::max(figures.peak, std::fabs(out_[i]));
                figures.musicSquares += double(music_[i]) * music_[i];
                figures.effectsSquares += double(effects_[i]) * effects_[i];
            }
            figures.frames += n;
            done += n;
        }
    }

  private:
    std::vector<float> out_, music_, effects_;
};

}  // namespace gs::test
