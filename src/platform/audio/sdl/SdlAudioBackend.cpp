#include "platform/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace gs {

namespace {

// What the device's callback works with: the mixer, and when GS_AUDIO_STEMS names a file, the music's
// and the effects' shares of every buffer written beside it (float32, four channels a frame: music left
// and right, effects left and right), so the balance between them can be measured in a real run.
struct Feed {
    static constexpr int kChunkFrames = 4096;
    AudioMixer* mixer = nullptr;
    std::FILE* stems = nullptr;
    std::array<MixTap, 2> taps{};
    std::vector<float> music, effects, frames;

    ~Feed() {
        if (stems) std::fclose(stems);
    }

    void openStems(const char* path) {
        stems = std::fopen(path, "wb");
        if (!stems) {
            logError(cat("Audio: cannot write the group recording ", path));
            return;
        }
        music.resize(size_t(kChunkFrames) * 2);
        effects.resize(size_t(kChunkFrames) * 2);
        frames.resize(size_t(kChunkFrames) * 4);
        taps = {MixTap{mixer->findGroup("Music"), music.data()},
                MixTap{mixer->findGroup("Effects"), effects.data()}};
        log(cat("Audio: writing the music's and the effects' shares to ", path));
    }
};

class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend(SDL_AudioDeviceID device, std::unique_ptr<Feed> feed)
        : device_(device), feed_(std::move(feed)) {}
    ~SdlAudioBackend() override {
        SDL_CloseAudioDevice(device_);  // waits for a callback in progress
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* name() const override { return "sdl"; }
    void frame(AudioMixer& mixer, int64_t) override {
        mixer.makePlayingClips();
        mixer.releaseFinished();
    }
    void setPaused(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

  private:
    SDL_AudioDeviceID device_;
    std::unique_ptr<Feed> feed_;
};

void SDLCALL fill(void* user, Uint8* stream, int bytes) {
    Feed& feed = *static_cast<Feed*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / int(2 * sizeof(float));
    if (!feed.stems) {
        feed.mixer->mix(out, frames);
        return;
    }
    for (int done = 0; done < frames;) {
        const int n = std::min(Feed::kChunkFrames, frames - done);
        feed.mixer->mix(out + 2 * done, n, feed.taps);
        for (size_t f = 0; f < size_t(n); ++f) {
            feed.frames[4 * f] = feed.music[2 * f];
            feed.frames[4 * f + 1] = feed.music[2 * f + 1];
            feed.frames[4 * f + 2] = feed.effects[2 * f];
            feed.frames[4 * f + 3] = feed.effects[2 * f + 1];
        }
        std::fwrite(feed.frames.data(), sizeof(float), size_t(n) * 4, feed.stems);
        done += n;
    }
}

}  // namespace

std::unique_ptr<AudioBackend> openSdlAudioBackend(AudioMixer& mixer, const AudioDeviceOptions& options,
                                                  std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!options.acceptDummyDriver && driver && std::strcmp(driver, "dummy") == 0) {
        whyNot = "the audio driver is dummy";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 10 ms: short enough for shots to feel tied to the trigger
    auto feed = std::make_unique<Feed>();
    feed->mixer = &mixer;
    if (const char* stems = std::getenv("GS_AUDIO_STEMS"); stems && *stems) feed->openStems(stems);
    want.callback = fill;
    want.userdata = feed.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer keeps one format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<SdlAudioBackend>(device, std::move(feed));
}

}  // namespace gs
