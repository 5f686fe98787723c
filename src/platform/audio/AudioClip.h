#pragma once
// Sound data made by code: float samples, one or two channels, at a sample rate.

#include <cstdint>
#include <memory>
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

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    // Seconds.
    float length() const { return sampleRate_ > 0 ? float(double(frames()) / sampleRate_) : 0.0f; }
    bool empty() const { return samples_.empty(); }

    const std::vector<float>& samples() const { return samples_; }
    std::vector<float>& samples() { return samples_; }
    // One channel of one frame; a mono clip gives its one channel for either.
    float sample(int64_t frame, int channel) const {
        return samples_[size_t(frame * channels_ + (channels_ == 2 ? channel : 0))];
    }
    // The largest absolute sample.
    float peak() const;

  private:
    std::string name_;
    int channels_ = 1;
    int sampleRate_ = kAudioSampleRate;
    std::vector<float> samples_;
};

// Clips are shared between the sources that hold them and the voices playing them.
using ClipRef = std::shared_ptr<const AudioClip>;

inline ClipRef shareClip(AudioClip clip) {
    return std::make_shared<const AudioClip>(std::move(clip));
}

}  // namespace gs
