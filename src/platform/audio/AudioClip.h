#pragma once
// Sound data made by code: float samples, one or two channels, at a sample rate.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace gs {

// The rate the mixer runs at and the synthesizer writes by default.
constexpr int kAudioSampleRate = 48'000;

// A piece of sound the mixer can play: interleaved float samples (left, right for stereo) in [-1, 1].
class AudioClip {
  public:
    AudioClip() = default;
    // Channels must be 1 or 2; a trailing partial frame is dropped.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);
    // A clip of `frames` frames whose samples `make` gives the first time they are read (from any thread):
    // its length is known at once, so a run that never sounds it (headless) never makes it. Samples of
    // another length are cut or padded with silence to the length promised.
    static AudioClip later(std::string name, int channels, int64_t frames,
                           std::function<std::vector<float>()> make);
    // False while the samples of a clip made `later` have not been asked for.
    bool made() const { return !pending_ || pending_->done.load(); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const {
        return pending_ ? pendingFrames_ : static_cast<int64_t>(samples_.size()) / channels_;
    }
    // Seconds.
    float length() const { return sampleRate_ > 0 ? float(double(frames()) / sampleRate_) : 0.0f; }
    bool empty() const { return frames() == 0; }

    const std::vector<float>& samples() const { return pending_ ? madeSamples() : samples_; }
    // Editing takes the clip's own copy of samples made later.
    std::vector<float>& samples();
    // One channel of one frame; a mono clip gives its one channel for either.
    float sample(int64_t frame, int channel) const {
        return samples()[size_t(frame * channels_ + (channels_ == 2 ? channel : 0))];
    }
    // The largest absolute sample.
    float peak() const;

  private:
    // Shared by a clip made later and its copies, which make the samples once between them.
    struct Pending {
        std::once_flag once;
        std::atomic<bool> done = false;
        std::function<std::vector<float>()> make;
        std::vector<float> samples;
    };
    const std::vector<float>& madeSamples() const;

    std::string name_;
    int channels_ = 1;
    int sampleRate_ = kAudioSampleRate;
    std::vector<float> samples_;
    std::shared_ptr<Pending> pending_;
    int64_t pendingFrames_ = 0;
};

// Clips are shared between the sources that hold them and the voices playing them.
using ClipRef = std::shared_ptr<const AudioClip>;

inline ClipRef shareClip(AudioClip clip) {
    return std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace gs
