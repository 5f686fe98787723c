#pragma once
// The backend of headless runs and of machines without a sound device.

#include "platform/audio/AudioBackend.h"

namespace gs {

// Moves the mixer on by each frame's unscaled time without producing sound, so clips still end on time.
class NullAudioBackend : public AudioBackend {
  public:
    const char* name() const override { return "null"; }
    void frame(AudioMixer& mixer, int64_t unscaledMicros) override;

  protected:
    // Moves the voices on by this many output frames; a recording backend mixes them somewhere instead.
    virtual void advance(AudioMixer& mixer, int frames);

  private:
    int64_t elapsedMicros_ = 0;
    int64_t framesAdvanced_ = 0;
};

}  // namespace gs
