#pragma once
// Where the mixer's output goes: a sound device, or nowhere at the pace of the frames.

#include <cstdint>

namespace gs {

class AudioMixer;

// One way of running the mixer. The audio system calls frame() once a frame on the game thread.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // The frame's unscaled length has passed: a device backend only tidies up, the null one mixes.
    virtual void frame(AudioMixer& mixer, int64_t unscaledMicros) = 0;
    // The application went to the background (true) or came back.
    virtual void setPaused(bool paused) {}
};

}  // namespace gs
