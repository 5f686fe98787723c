/*
 * Settles a clip's format once, at construction: a bad channel count or rate is logged and
 * replaced by a valid one, and the samples are dropped, which leaves an empty clip.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/core/Log.h"

namespace gs {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2) {
        logError(cat("AudioClip ", name_, ": ", channels_, " channels; only mono or stereo play"));
        channels_ = 1;
        samples_.clear();
    }
    if (sampleRate_ <= 0) {
        logError(cat("AudioClip ", name_, ": sample rate ", sampleRate_));
        sampleRate_ = kAudioSampleRate;
        samples_.clear();
    }
    // Rounds down to whole frames: 7 stereo samples become 6.
    samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
}

float AudioClip::peak() const {
    float p = 0;
    for (const float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace gs
