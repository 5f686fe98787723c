// Opening the sound device: without one the game logs once and plays on silently with exact timing.

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/WorldFixture.h"

using namespace gs;
using gs::test::WorldTest;

namespace {

// Sets SDL_AUDIODRIVER for one test and puts back what was there.
class AudioDriverScope {
  public:
    // The old value is copied into a string before setenv runs, since the pointer getenv returns
    // may stop being valid once the variable changes.
    explicit AudioDriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (old_)
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

  private:
    // Empty when the variable was not set at all. The destructor then removes it again, as setting
    // it to an empty string would leave a different environment behind.
    std::optional<std::string> old_;
};

// One mono sample per output frame for a second, which is 50 of the fixture's default frames of
// 0.02 s.
ClipRef secondOfSound() {
    return shareClip(AudioClip("beep", 1, kAudioSampleRate, std::vector<float>(kAudioSampleRate, 0.5f)));
}

class AudioDeviceTest : public WorldTest {};

}  // namespace

TEST_F(AudioDeviceTest, WithoutASoundDeviceOneLineIsLoggedAndClipsStillEndOnTime) {
    // SDL's dummy driver does open, but openDevice() turns it down unless the options accept it.
    // The second name matches no driver, so opening itself fails. Both must end on the null
    // backend.
    for (const char* driver : {"dummy", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        AudioDriverScope scope(driver);
        AudioSystem& audio = world->system<AudioSystem>();
        // Capturing starts after the system has been fetched, so the count covers openDevice() and
        // what follows it.
        LogCapture capture;
        EXPECT_FALSE(audio.openDevice());
        EXPECT_FALSE(audio.deviceOpen());
        EXPECT_STREQ(audio.backendName(), "null");
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(capture.lines()[0].text.find("no sound device"), std::string::npos);

        AudioSource* s = make("speaker")->addComponent<AudioSource>();
        s->setClip(secondOfSound());
        s->play();
        // 49 frames are 0.98 s, just short of the clip's end, and the 50th reaches 1.0 s.
        frames(49);
        EXPECT_TRUE(s->isPlaying());
        frames(1);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(capture.lines().size(), 1u);
        world->destroy(s->gameObject());
    }
}

TEST_F(AudioDeviceTest, AnOpenDeviceRunsTheMixerFromItsCallback) {
    AudioDriverScope scope("dummy");
    AudioSystem& audio = world->system<AudioSystem>();
    ASSERT_TRUE(audio.openDevice(AudioDeviceOptions{.acceptDummyDriver = true}));
    EXPECT_STREQ(audio.backendName(), "sdl");
    AudioSource* s = make("speaker")->addComponent<AudioSource>();
    s->setClip(secondOfSound());
    s->setLoop(true);
    s->play();
    // The count is read after play() and then polled for up to 100 waits of 10 ms. No frames run
    // meanwhile, so a higher count can come only from the device's own callback.
    const int64_t before = audio.mixer().framesMixed();
    for (int i = 0; i < 100 && audio.mixer().framesMixed() == before; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(audio.mixer().framesMixed(), before);
    frames(3);  // game-thread upkeep while the callback runs
    EXPECT_TRUE(s->isPlaying());
    audio.useNullBackend();  // closes the device while the voice still plays
    EXPECT_TRUE(s->isPlaying());
}
