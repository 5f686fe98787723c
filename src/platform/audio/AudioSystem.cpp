/*
 * Owns one mixer and swaps the backend that draws sound from it, with a null backend in place
 * whenever nothing else is. Each frame the snapshot transitions move first, then the backend gets
 * the same unscaled delta. Quitting stops the voices but leaves the backend in place until
 * destruction.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/null/NullAudioBackend.h"
#include "platform/core/Log.h"

namespace gs {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
    mixer_.addGroup("Music");
    mixer_.addGroup("Effects");
}

AudioSystem::~AudioSystem() {
    backend_.reset();
}

void AudioSystem::useNullBackend() {
    backend_ = std::make_unique<NullAudioBackend>();
    deviceOpen_ = false;
}

void AudioSystem::useBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    deviceOpen_ = false;
}

bool AudioSystem::openDevice(const AudioDeviceOptions& options) {
    backend_.reset();  // a device already open is closed before another is asked for
    std::string whyNot;
    if (auto device = openSdlAudioBackend(mixer_, options, whyNot)) {
        backend_ = std::move(device);
        deviceOpen_ = true;
        return true;
    }
    log(cat("Audio: no sound device (", whyNot, "); the game plays silently"));
    // The reset above left backend_ empty, and input(), applicationPause() and backendName() use
    // it unchecked, so a failed open must put one back.
    useNullBackend();
    return false;
}

void AudioSystem::input(World& world) {
    const int64_t delta = world.time().unscaledDelta;
    mixer_.advanceTransitions(delta);
    backend_->frame(mixer_, delta);
}

void AudioSystem::applicationPause(World&, bool paused) {
    backend_->setPaused(paused);
}

void AudioSystem::applicationQuit(World&) {
    mixer_.stopAll();
}

}  // namespace gs
