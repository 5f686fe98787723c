/*
 * Holds sound as interleaved float samples, either given at construction or made on first read. A
 * clip from `later` carries a shared `Pending` record in place of samples; reading through the
 * const accessor, as `peak` does, runs the maker once for the clip and its copies. Asking for the
 * editable vector ends that sharing.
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
    // Runs after the channel check, since a count of zero would divide by zero here. Five stereo
    // samples become four.
    samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
}

AudioClip AudioClip::later(std::string name, int channels, int64_t frames,
                           std::function<std::vector<float>()> make) {
    AudioClip clip(std::move(name), channels, kAudioSampleRate, {});
    if (!make || frames <= 0) return clip;
    clip.pending_ = std::make_shared<Pending>();
    clip.pending_->make = std::move(make);
    clip.pendingFrames_ = frames;
    return clip;
}

const std::vector<float>& AudioClip::madeSamples() const {
    Pending& p = *pending_;
    std::call_once(p.once, [&] {
        p.samples = p.make();
        p.make = nullptr;
        const size_t promised = size_t(pendingFrames_) * size_t(channels_);
        if (p.samples.size() != promised) {
            logError(cat("AudioClip ", name_, ": made ", p.samples.size(), " samples, not the ", promised,
                         " promised"));
            p.samples.resize(promised, 0.0f);
        }
        // Set last, so a thread that sees `made()` true finds the samples at their promised
        // length.
        p.done = true;
    });
    return p.samples;
}

std::vector<float>& AudioClip::samples() {
    if (pending_) {
        // Copied before the reset, which may free the shared record; other copies of the clip keep
        // theirs.
        samples_ = madeSamples();
        pending_.reset();
    }
    return samples_;
}

float AudioClip::peak() const {
    float p = 0;
    for (const float s : samples()) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace gs
