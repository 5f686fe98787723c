#pragma once
// The world's audio service: the mixer, the backend it plays through, and the per-frame upkeep.

#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/core/World.h"

namespace gs {

// Holds the mixer (with the groups "Master", "Music" and "Effects" to begin with) and its backend, and
// each frame moves snapshot transitions and the null backend on by the frame's unscaled time, so sound
// goes on while the game is paused at time scale 0. It starts on the null backend.
class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    int order() const override { return SystemOrder::Audio; }

    AudioMixer& mixer() { return mixer_; }

    // Plays into nothing at the pace of the frames (headless runs).
    void useNullBackend();
    // Plays through a backend of the caller's (a recording of a headless run's sound).
    void useBackend(std::unique_ptr<AudioBackend> backend);
    // Opens the sound device. Without one it writes one log line, stays on the null backend and returns
    // false; the game plays on in silence.
    bool openDevice(const AudioDeviceOptions& options = {});
    bool deviceOpen() const { return deviceOpen_; }
    const char* backendName() const { return backend_->name(); }

    // The time that passed since the last frame is what the voices have played.
    void input(World& world) override;
    void applicationPause(World& world, bool paused) override;
    void applicationQuit(World& world) override;

  private:
    AudioMixer mixer_;  // declared first: the device's callback reads it until the backend is gone
    std::unique_ptr<AudioBackend> backend_;
    bool deviceOpen_ = false;
};

}  // namespace gs
