#include "platform/audio/null/NullAudioBackend.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"

namespace gs {

void NullAudioBackend::frame(AudioMixer& mixer, int64_t unscaledMicros) {
    // Output frames follow the running total of time, so odd frame lengths never drift.
    elapsedMicros_ += unscaledMicros;
    const int64_t due = elapsedMicros_ * AudioMixer::kOutputRate / 1'000'000;
    int64_t owed = due - framesAdvanced_;
    framesAdvanced_ = due;
    while (owed > 0) {
        const int chunk = int(std::min<int64_t>(owed, 1 << 20));
        advance(mixer, chunk);
        owed -= chunk;
    }
    mixer.releaseFinished();
}

void NullAudioBackend::advance(AudioMixer& mixer, int frames) {
    mixer.mix(nullptr, frames);
}

}  // namespace gs
