/*
 * Opens the default SDL output device and lets SDL's audio thread pull sound out of the mixer. The
 * open function starts the audio subsystem, opens the device and hands both to the backend object,
 * whose destructor gives them back in reverse order. Once the device is unpaused, fill and the
 * game's per-frame call both reach the same mixer.
 */
#include "platform/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <cstring>

#include "platform/audio/AudioMixer.h"

namespace gs {

namespace {

class SdlAudioBackend : public AudioBackend {
  public:
    explicit SdlAudioBackend(SDL_AudioDeviceID device) : device_(device) {}
    ~SdlAudioBackend() override {
        SDL_CloseAudioDevice(device_);  // waits for a callback in progress
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* name() const override { return "sdl"; }
    // The elapsed time is ignored because the device callback sets the pace of mixing.
    void frame(AudioMixer& mixer, int64_t) override { mixer.releaseFinished(); }
    void setPaused(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

  private:
    SDL_AudioDeviceID device_;
};

void SDLCALL fill(void* user, Uint8* stream, int bytes) {
    // A stereo float frame is 8 bytes, so a 4096-byte request asks for 512 frames.
    static_cast<AudioMixer*>(user)->mix(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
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
        // No backend object exists yet to undo the init, so each failure path must do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 10 ms: short enough for shots to feel tied to the trigger
    want.callback = fill;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer keeps one format.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, and the callback would not run without this.
    SDL_PauseAudioDevice(device, 0);
    return std::make_unique<SdlAudioBackend>(device);
}

}  // namespace gs
