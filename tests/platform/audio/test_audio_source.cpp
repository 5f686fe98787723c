// Audio sources in a headless world: the null backend times clips by the frames' unscaled time.

#include <algorithm>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/WorldFixture.h"

using namespace gs;
using gs::test::WorldTest;

namespace {

ClipRef constantClip(float value, float seconds) {
    // The product is cut to a whole number of samples: 0.25 s at 48,000 Hz gives 12,000.
    const auto frames = size_t(seconds * kAudioSampleRate);
    return shareClip(AudioClip("constant", 1, kAudioSampleRate, std::vector<float>(frames, value)));
}

class AudioSourceTest : public WorldTest {
  protected:
    // The base class is constructed first, so world already exists when the reference is bound to
    // its audio system.
    AudioSourceTest() : audio(world->system<AudioSystem>()) {}

    AudioSource* source(ClipRef clip, bool loop = false) {
        AudioSource* s = make("speaker")->addComponent<AudioSource>();
        s->setClip(std::move(clip));
        s->setLoop(loop);
        return s;
    }
    // The level every playing voice adds up to, read straight from the mixer once any fade-out is over.
    float level() {
        // The output is interleaved stereo, hence two floats a frame. Mixing twice the fade length
        // puts the last frame well past any fade-out begun before the call, and that frame's left
        // sample is returned. Each call also moves the playing voices on by 2 * kFadeFrames
        // frames, so it uses up some of a clip's length.
        std::vector<float> out(2 * 2 * AudioMixer::kFadeFrames);
        audio.mixer().mix(out.data(), 2 * AudioMixer::kFadeFrames);
        return out[out.size() - 2];
    }

    AudioSystem& audio;
};

}  // namespace

TEST_F(AudioSourceTest, IsPlayingEndsOnTheFirstFrameAtOrPastTheClipLengthEvenAtTimeScaleZero) {
    // Audio follows unscaled time: a paused game (time scale 0) still hears its menu sounds end.
    struct Case {
        float seconds;
        int fps;
        float timeScale;
        int framesPlaying;  // frames after play() that still read playing
    };
    // A clip of 0.25 s at 60 fps lasts exactly 15 frames: 14 still read playing and the 15th ends
    // it. The rows with time scale 0 expect the same counts as those with 1.
    const Case cases[] = {
        {1.0f, 50, 1, 49},  {1.0f, 50, 0, 49}, {1.0f, 60, 1, 59}, {1.0f, 60, 0, 59},
        {0.25f, 60, 1, 14}, {0.01f, 50, 1, 0},  // shorter than a frame: gone by the next frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.seconds << " s at " << c.fps << " fps, time scale " << c.timeScale);
        // The scale stays on the shared world, so each case sets its own, including the plain 1.
        world->setTimeScale(c.timeScale);
        AudioSource* s = source(constantClip(0.5f, c.seconds));
        s->play();
        EXPECT_TRUE(s->isPlaying());
        frames(c.framesPlaying, c.fps);
        EXPECT_TRUE(s->isPlaying());
        frames(1, c.fps);
        EXPECT_FALSE(s->isPlaying());
        world->destroy(s->gameObject());
    }
}

TEST_F(AudioSourceTest, ClearingLoopLetsTheCurrentPassFinish) {
    // The clip is 0.5 s long, which is 25 frames to a pass.
    AudioSource* s = source(constantClip(0.5f, 0.5f), true);
    s->play();
    frames(35);  // 0.7 s: 0.2 s into the second pass
    EXPECT_TRUE(s->isPlaying());
    // The voice is 10 frames into its second pass here, so 15 remain: it plays through 14 more and
    // ends on the next. Ending at once, or looping again, would each fail one of the checks below.
    s->setLoop(false);
    frames(14);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, AOneShotPlaysBesideTheMainClipAtTheSourceVolumeTimesItsScale) {
    AudioSource* s = source(constantClip(0.1f, 1.0f), true);
    s->setVolume(0.5f);
    s->play();
    s->playOneShot(constantClip(0.5f, 0.2f), 0.8f);
    EXPECT_TRUE(s->isPlaying());
    // The main clip gives 0.5 * 0.1 = 0.05 and the one-shot 0.5 * 0.8 * 0.5 = 0.2, so the level is
    // 0.25. The one-shot's scale does not touch the main clip.
    EXPECT_NEAR(level(), 0.5f * 0.1f + 0.5f * 0.8f * 0.5f, 1e-6);
    s->setVolume(1.0f);  // the source's volume is a fader over its one-shots too
    EXPECT_NEAR(level(), 0.1f + 0.8f * 0.5f, 1e-6);

    s->play();  // restarting the main clip does not cut the one-shot
    // The replaced main voice may still be fading when play() returns. level() reads after that
    // fade, so the main clip counts once and the sum stays 0.5.
    EXPECT_NEAR(level(), 0.1f + 0.8f * 0.5f, 1e-6);
    frames(10);  // 0.2 s: the one-shot has ended, the main clip loops on
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(level(), 0.1f, 1e-6);
}

TEST_F(AudioSourceTest, SwitchingTheSourceOffStopsEverythingItPlaysAndItCannotStartAgainWhileOff) {
    // Both ways of switching off must behave alike: disabling the component, and deactivating the
    // object that holds it.
    for (const bool deactivateObject : {false, true}) {
        SCOPED_TRACE(deactivateObject ? "object deactivated" : "source disabled");
        AudioSource* s = source(constantClip(0.5f, 1.0f), true);
        s->play();
        s->playOneShot(constantClip(0.5f, 1.0f));
        // One voice is the looping main clip and the other the one-shot, so the zero below shows
        // that both were stopped.
        ASSERT_EQ(audio.mixer().activeVoices(), 2);
        if (deactivateObject)
            s->gameObject()->setActive(false);
        else
            s->setEnabled(false);
        EXPECT_FALSE(s->isPlaying());
        EXPECT_EQ(audio.mixer().activeVoices(), 0);

        LogCapture capture;
        s->play();
        s->playOneShot(constantClip(0.5f, 1.0f));
        EXPECT_EQ(audio.mixer().activeVoices(), 0);
        // Each of the two refused calls logs one line of its own.
        EXPECT_EQ(capture.lines().size(), 2u);
        world->destroy(s->gameObject());
        frames(1);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithEachEnable) {
    GameObject* o = make("music");
    // The object is inactive while the component is added and set up. Activating it afterwards is
    // the enable that finds both the clip and playOnAwake in place.
    o->setActive(false);
    AudioSource* s = o->addComponent<AudioSource>();
    s->setClip(constantClip(0.5f, 1.0f));
    s->playOnAwake = true;
    o->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Disabling stops the voice, so the sound heard after the next line is a new start made by
    // playOnAwake and not the first one carrying on.
    s->setEnabled(false);
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndAnotherClipStopsTheOldOne) {
    // 0.1 s is 5 frames. Two play before the pause, the 20 paused frames do not count, and three
    // more reach the end.
    AudioSource* s = source(constantClip(0.5f, 0.1f));
    s->play();
    frames(2);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    frames(20);
    s->unPause();
    EXPECT_TRUE(s->isPlaying());
    frames(3);  // 0.04 s had played; 0.06 s more ends it
    EXPECT_FALSE(s->isPlaying());

    s->play();
    // The source was playing again, so this checks that setting a different clip stops the voice
    // without starting the new clip.
    s->setClip(constantClip(0.5f, 1.0f));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, GroupVolumesApplyAndAnUnknownGroupPlaysThroughMaster) {
    audio.mixer().setGroupVolume("Music", 0.5f);
    AudioSource* music = source(constantClip(0.4f, 1.0f));
    music->setGroup("Music");
    music->play();
    EXPECT_NEAR(level(), 0.2f, 1e-6);
    // The first source must be silent before the next measurement, because level() reads the sum
    // of all voices.
    music->stop();

    LogCapture capture;
    AudioSource* lost = source(constantClip(0.4f, 1.0f));
    lost->setGroup("Voices");
    lost->play();
    EXPECT_TRUE(lost->isPlaying());
    EXPECT_NEAR(level(), 0.4f, 1e-6);
    // The single line is for the group name the mixer does not know. The clip still plays at 0.4,
    // with no group gain applied.
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST_F(AudioSourceTest, ASnapshotMovesOnUnscaledTimeWhileTheGameIsPaused) {
    AudioMixer& m = audio.mixer();
    m.addSnapshot({"menus", {{"Music", 1.0f}, {"Effects", 0.0f}}});
    m.addSnapshot({"play", {{"Music", 0.5f}, {"Effects", 1.0f}}});
    // A time of zero applies the snapshot at once, which fixes the starting point at Music 1 and
    // Effects 0.
    m.transitionTo("menus", 0);
    world->setTimeScale(0);
    m.transitionTo("play", 1.0f);
    // 25 frames are 0.5 s, half of the move: Music goes from 1 to 0.75 on its way to 0.5, and
    // Effects from 0 to 0.5.
    frames(25);
    EXPECT_NEAR(m.groupVolume("Music"), 0.75f, 1e-6);
    EXPECT_NEAR(m.groupVolume("Effects"), 0.5f, 1e-6);
    // At 49 frames, 0.98 s, Music is still about 0.51. The 50th frame completes the move.
    frames(24);
    EXPECT_GT(m.groupVolume("Music"), 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(m.groupVolume("Music"), 0.5f);
    EXPECT_FLOAT_EQ(m.groupVolume("Effects"), 1.0f);
}
