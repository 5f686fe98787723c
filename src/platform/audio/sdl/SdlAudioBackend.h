#pragma once
// The sound device backend: SDL2's audio callback runs the mixer.

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace gs {

class AudioMixer;

// What a device open may accept.
struct AudioDeviceOptions {
    // SDL's "dummy" driver plays into nothing on a thread of its own; by default it counts as no device,
    // so a silent run keeps the null backend's exact timing. Tests of the device path accept it.
    bool acceptDummyDriver = false;
};

// Opens the default output device (float32 stereo, 48 kHz) feeding from the mixer, which must outlive
// the backend. Null, with the reason in whyNot, when there is no usable device.
std::unique_ptr<AudioBackend> openSdlAudioBackend(AudioMixer& mixer, const AudioDeviceOptions& options,
                                                  std::string& whyNot);

}  // namespace gs
