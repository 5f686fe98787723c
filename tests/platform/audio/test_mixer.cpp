// The mixer on its own: levels, voice timing, loops, handles and snapshot moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

using namespace gs;

namespace {

// A clip holding one value in every sample: the mixed level is then exactly the product of the gains.
ClipRef constantClip(float value, int64_t frames, int channels = 1, float right = 0) {
    // Both channels are filled with value first, then the odd positions, which are the right side
    // in interleaved order, are overwritten. With one channel the right argument has no effect.
    std::vector<float> s(size_t(frames * channels), value);
    if (channels == 2)
        for (int64_t i = 0; i < frames; ++i) s[size_t(2 * i + 1)] = right;
    return shareClip(AudioClip("constant", channels, kAudioSampleRate, std::move(s)));
}

// Sample i holds i / frames, so each value in the output tells which place in the clip it was read
// from. The ramp runs from 0 up to just under 1.
ClipRef rampClip(int64_t frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int64_t i = 0; i < frames; ++i) s[size_t(i)] = float(i) / float(frames);
    return shareClip(AudioClip("ramp", 1, kAudioSampleRate, std::move(s)));
}

int linesContaining(const LogCapture& capture, std::string_view text) {
    return int(std::count_if(capture.lines().begin(), capture.lines().end(), [&](const LogCapture::Line& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

struct Peaks {
    float left = 0, right = 0;
};

Peaks peaksOf(const std::vector<float>& buffer) {
    Peaks p;
    // Interleaved stereo: even positions are left and odd ones right, so the buffer must hold an
    // even number of samples.
    for (size_t i = 0; i < buffer.size(); i += 2) {
        p.left = std::max(p.left, std::fabs(buffer[i]));
        p.right = std::max(p.right, std::fabs(buffer[i + 1]));
    }
    return p;
}

}  // namespace

TEST(AudioMixer, MixedPeakIsTheClipTimesEveryGainOnItsWay) {
    struct Case {
        const char* what;
        int channels;
        float left, right;  // the clip's sample values
        float volume, scale, group, master;
        float expectLeft, expectRight;
    };
    // The expected level is sample * volume * scale * group * master. For the fourth row that is
    // 1.0 * 1 * 1 * 0.5 * 0.4 = 0.2. The last row would reach 0.9 * 3 = 2.7 and is held at
    // kCeiling instead. Right-hand expectations are given as peaks, so -0.3 at volume 0.5 becomes
    // 0.15.
    const Case cases[] = {
        {"every gain 1", 1, 0.5f, 0, 1, 1, 1, 1, 0.5f, 0.5f},
        {"mono reaches both sides", 1, 0.8f, 0, 0.5f, 1, 1, 1, 0.4f, 0.4f},
        {"one-shot scale", 1, 0.8f, 0, 0.5f, 0.5f, 1, 1, 0.2f, 0.2f},
        {"group and master multiply", 1, 1.0f, 0, 1, 1, 0.5f, 0.4f, 0.2f, 0.2f},
        {"stereo keeps its sides", 2, 0.6f, -0.3f, 0.5f, 1, 1, 1, 0.3f, 0.15f},
        {"loud sums stay under the ceiling", 1, 0.9f, 0, 1, 3, 1, 1, AudioMixer::kCeiling,
         AudioMixer::kCeiling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new mixer for each case keeps voices, group volumes and any turning down by the
        // limiter from reaching the next case.
        AudioMixer mixer;
        // The returned index is what PlayParams::group takes, while volumes are set by name.
        // Master can be set without being added.
        const int fx = mixer.addGroup("Effects");
        mixer.setGroupVolume("Effects", c.group);
        mixer.setGroupVolume("Master", c.master);
        PlayParams p;
        p.volume = c.volume;
        p.scale = c.scale;
        p.group = fx;
        ASSERT_TRUE(mixer.play(constantClip(c.left, 480, c.channels, c.right), p));
        std::vector<float> out(2 * 480);
        mixer.mix(out.data(), 480);
        const Peaks peaks = peaksOf(out);
        EXPECT_NEAR(peaks.left, c.expectLeft, 1e-6);
        EXPECT_NEAR(peaks.right, std::fabs(c.expectRight), 1e-6);
    }
}

// A pile of loud sounds is turned down as a whole, sides kept in proportion, and the quiet sound under
// it comes back to its own level once the pile is gone.
TEST(AudioMixer, TheLimiterHoldsLoudSumsUnderTheCeilingAndLetsGoAfter) {
    AudioMixer mixer;
    mixer.play(constantClip(0.2f, 48'000, 2, 0.1f), {});
    // With the quiet clip, the sums are 0.2 + 4 * 0.5 = 2.2 on the left and 0.1 + 4 * 0.25 = 1.1
    // on the right. Left is twice right in each clip, so one shared gain keeps that ratio, while
    // limiting each side by itself would lose it.
    for (int k = 0; k < 4; ++k) mixer.play(constantClip(0.5f, 480, 2, 0.25f), {});
    std::vector<float> out(2 * 480);
    mixer.mix(out.data(), 480);
    const Peaks loud = peaksOf(out);
    EXPECT_LE(loud.left, AudioMixer::kCeiling);
    // The lower bound rules out a limiter that meets the ceiling by turning the sum down much too
    // far.
    EXPECT_GT(loud.left, 0.9f);
    EXPECT_NEAR(out[2 * 479], 2 * out[2 * 479 + 1], 1e-5) << "both sides turned down alike";
    // The four loud clips ended with the first block. Half a second later the limiter must have
    // let go, and the quiet clip, a full second long, is still playing to show it.
    std::vector<float> after(2 * 24'000);
    mixer.mix(after.data(), 24'000);
    EXPECT_NEAR(after[after.size() - 2], 0.2f, 1e-3);
    EXPECT_NEAR(after[after.size() - 1], 0.1f, 1e-3);
}

// A tap records its group's share of the output, voices in groups under it included, at the gain the
// limiter left: the shares of groups that split the voices add up to what was heard.
TEST(AudioMixer, TapsRecordEachGroupsShareAfterTheLimiter) {
    AudioMixer mixer;
    const int music = mixer.addGroup("Music");
    const int effects = mixer.addGroup("Effects");
    mixer.addGroup("Blasts", 1, "Effects");
    mixer.setGroupVolume("Music", 0.5f);
    PlayParams p;
    p.group = music;
    mixer.play(constantClip(0.4f, 4'800), p);
    p.group = mixer.findGroup("Blasts");
    mixer.play(constantClip(0.3f, 4'800, 2, 0.1f), p);
    std::vector<float> out(2 * 480), m(out.size()), e(out.size());
    const MixTap taps[] = {{music, m.data()}, {effects, e.data()}};
    mixer.mix(out.data(), 480, taps);
    EXPECT_FLOAT_EQ(m[0], 0.2f);
    EXPECT_FLOAT_EQ(e[0], 0.3f);
    EXPECT_FLOAT_EQ(e[1], 0.1f) << "the right side of the blast";

    // A pile past the ceiling: both shares are turned down with the output.
    for (int k = 0; k < 4; ++k) mixer.play(constantClip(0.5f, 480), p);
    mixer.mix(out.data(), 480, taps);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_NEAR(m[i] + e[i], out[i], 1e-6) << i;
    EXPECT_LT(m[0], 0.2f * 0.5f);
}

TEST(AudioMixer, VoicesSumAndANonLoopingVoiceStopsAtItsLastFrame) {
    AudioMixer mixer;
    const VoiceId a = mixer.play(constantClip(0.25f, 100), {});
    mixer.play(constantClip(0.25f, 300), {});
    std::vector<float> out(2 * 400);
    mixer.mix(out.data(), 400);
    // Frame 99 is the short clip's last, so both voices add up to 0.5 there. One frame later a
    // single 0.25 is left.
    EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.25f);  // the short one has ended
    EXPECT_FLOAT_EQ(out[2 * 300], 0.0f);
    EXPECT_FALSE(mixer.isActive(a));
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioMixer, PitchAndTheClipsOwnRateSetHowLongItLasts) {
    struct Case {
        int rate;
        float pitch;
        int outputFrames;  // for a clip of 960 frames
    };
    // The length is 960 * (48,000 / rate) / pitch output frames. At 24,000 Hz and pitch 2 the two
    // factors cancel: 960 * 2 / 2 = 960.
    const Case cases[] = {
        {48'000, 1, 960}, {48'000, 2, 480}, {48'000, 0.5f, 1920}, {24'000, 1, 1920}, {24'000, 2, 960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz at pitch " << c.pitch);
        AudioMixer mixer;
        PlayParams p;
        p.pitch = c.pitch;
        const VoiceId v = mixer.play(shareClip(AudioClip("c", 1, c.rate, std::vector<float>(960, 0.5f))), p);
        // A null buffer moves the voices on without producing samples. Stopping one frame short
        // and then adding one pins the end to the exact frame.
        mixer.mix(nullptr, c.outputFrames - 1);
        EXPECT_TRUE(mixer.isActive(v));
        mixer.mix(nullptr, 1);
        EXPECT_FALSE(mixer.isActive(v));
    }
}

TEST(AudioMixer, ALoopPlaysAcrossItsSeamAndClearingLoopFinishesThePass) {
    AudioMixer mixer;
    PlayParams p;
    p.loop = true;
    const VoiceId v = mixer.play(rampClip(100), p);
    std::vector<float> out(2 * 250);
    mixer.mix(out.data(), 250);
    // 250 frames cover two whole passes and half of a third. A sample dropped or repeated at a
    // seam would shift each value after it.
    for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[size_t(2 * i)], float(i % 100) / 100.0f) << i;
    mixer.setLoop(v, false);  // 50 frames into the third pass
    // The third pass has 50 frames left: 49 keep the voice active and one more ends it.
    mixer.mix(nullptr, 49);
    EXPECT_TRUE(mixer.isActive(v));
    mixer.mix(nullptr, 1);
    EXPECT_FALSE(mixer.isActive(v));
}

TEST(AudioMixer, MovingOnWithoutOutputKeepsTheSamePlaceAsMixing) {
    // The null backend skips the sample work; what is heard next must not depend on which path ran.
    AudioMixer heard, silent;
    PlayParams p;
    p.loop = true;
    // The pitch is not a whole number, so the place in the clip falls between samples and each
    // wrap carries a remainder over. An error in either path would then show.
    p.pitch = 1.37f;
    const ClipRef clip = rampClip(1000);
    heard.play(clip, p);
    silent.play(clip, p);
    std::vector<float> scratch(2 * 777);
    // The uneven chunks add up to 2,003 frames, about 2,744 clip frames at this pitch, so both
    // voices wrap twice. The largest chunk is 777, which is the size of the scratch buffer.
    for (const int chunk : {777, 13, 512, 1, 700}) {
        heard.mix(scratch.data(), chunk);
        silent.mix(nullptr, chunk);
    }
    std::vector<float> a(2 * 64), b(2 * 64);
    heard.mix(a.data(), 64);
    silent.mix(b.data(), 64);
    // The ramp climbs 0.001 a clip frame, so a tolerance of 1e-4 allows rounding but not a place
    // that is off by a whole frame.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-4) << i;
}

TEST(AudioMixer, AStoppedVoiceFadesOutQuicklyButReadsStoppedAtOnce) {
    AudioMixer mixer;
    const VoiceId v = mixer.play(constantClip(0.5f, 48'000), {});
    mixer.mix(nullptr, 100);
    mixer.stop(v);
    EXPECT_FALSE(mixer.isActive(v));
    // The voice count drops at once too, although the fade below has still to be mixed.
    EXPECT_EQ(mixer.activeVoices(), 0);
    const int n = AudioMixer::kFadeFrames;
    std::vector<float> out(2 * (n + 10));
    mixer.mix(out.data(), n + 10);
    EXPECT_FLOAT_EQ(out[0], 0.5f);  // no step down at the cut
    // The fade falls strictly from one frame to the next over kFadeFrames frames, and the ten
    // frames after it are exactly zero.
    for (int i = 1; i < n; ++i) ASSERT_LT(out[size_t(2 * i)], out[size_t(2 * i - 2)]) << i;
    for (int i = n; i < n + 10; ++i) EXPECT_EQ(out[size_t(2 * i)], 0.0f) << i;

    // The null backend has nothing to fade: a stopped voice is silent by the next block.
    const VoiceId w = mixer.play(constantClip(0.5f, 48'000), {});
    mixer.stop(w);
    mixer.mix(nullptr, 1);
    mixer.mix(out.data(), 1);
    EXPECT_EQ(out[0], 0.0f);
}

TEST(AudioMixer, AnOldHandleNeverReachesTheVoiceThatReusedItsSlot) {
    AudioMixer mixer;
    const VoiceId old = mixer.play(constantClip(0.5f, 10), {});
    // Mixing the clip's full 10 frames ends the voice and frees its slot for the next play().
    mixer.mix(nullptr, 10);
    const VoiceId fresh = mixer.play(constantClip(0.5f, 1000), {});
    // This has to hold for the rest to mean anything. With the same slot in both handles,
    // something besides the slot must tell the old one apart.
    ASSERT_EQ(fresh.slot, old.slot);
    EXPECT_FALSE(mixer.isActive(old));
    // Both calls through the stale handle must do nothing: stop() would silence the new voice, and
    // setLoop() would keep it alive past its 1,000 frames.
    mixer.stop(old);
    mixer.setLoop(old, true);
    EXPECT_TRUE(mixer.isActive(fresh));
    mixer.mix(nullptr, 1000);
    EXPECT_FALSE(mixer.isActive(fresh));  // the stale setLoop did not make it loop
}

TEST(AudioMixer, WhenEveryVoiceIsBusyTheOldestOneShotGivesWay) {
    LogCapture capture;
    AudioMixer mixer;
    PlayParams shot;
    shot.oneShot = true;
    const ClipRef clip = constantClip(0.1f, 48'000);
    std::vector<VoiceId> shots;
    // The one-shots take up every voice, in order of age, so shots[0] is the oldest when one more
    // is asked for.
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) shots.push_back(mixer.play(clip, shot));
    const VoiceId newest = mixer.play(clip, shot);
    EXPECT_TRUE(newest);
    EXPECT_FALSE(mixer.isActive(shots[0]));
    EXPECT_TRUE(mixer.isActive(shots[1]));

    // After this, main clips can take all kMaxVoices places. They are started with default
    // parameters, which leave oneShot unset.
    mixer.stopAll();
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) mixer.play(clip, {});
    EXPECT_FALSE(mixer.play(clip, shot));  // main clips are never cut for a one-shot
    // The count of one also shows that the earlier takeover from the oldest one-shot logged no
    // such line.
    EXPECT_EQ(linesContaining(capture, "not played"), 1);
}

TEST(AudioMixer, SnapshotMovesGroupVolumesLinearlyAndArrivesOnTime) {
    AudioMixer mixer;
    mixer.addGroup("Music", 1.0f);
    mixer.addGroup("Effects", 0.2f);
    mixer.addSnapshot({"play", {{"Music", 0.2f}, {"Effects", 1.0f}}});
    ASSERT_TRUE(mixer.transitionTo("play", 1.0f));
    // Time is given here in whole microseconds, while transitionTo() takes seconds. Half-way,
    // Music has gone from 1 to 0.6 and Effects from 0.2 to 0.6.
    mixer.advanceTransitions(500'000);
    EXPECT_NEAR(mixer.groupVolume("Music"), 0.6f, 1e-6);
    EXPECT_NEAR(mixer.groupVolume("Effects"), 0.6f, 1e-6);
    // This leaves one microsecond of the move. Counting in integers lets the next call finish it
    // exactly, with no rounding to end it early or late.
    mixer.advanceTransitions(499'999);
    EXPECT_TRUE(mixer.transitioning());
    mixer.advanceTransitions(1);
    EXPECT_FALSE(mixer.transitioning());
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.2f);
    EXPECT_FLOAT_EQ(mixer.groupVolume("Effects"), 1.0f);
    mixer.advanceTransitions(1'000'000);
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.2f);  // it stays there
}

TEST(AudioMixer, ANewTransitionStartsFromWhereTheLastOneGot) {
    AudioMixer mixer;
    mixer.addGroup("Music", 1.0f);
    mixer.addSnapshot({"menus", {{"Music", 1.0f}}});
    mixer.addSnapshot({"quiet", {{"Music", 0.0f}}});
    mixer.transitionTo("quiet", 1.0f);
    mixer.advanceTransitions(250'000);  // 0.75
    mixer.transitionTo("menus", 0.5f);
    mixer.advanceTransitions(250'000);
    // The second move runs from 0.75 to 1 and is half done, giving 0.875. Starting from the quiet
    // snapshot's own 0 would give 0.5.
    EXPECT_NEAR(mixer.groupVolume("Music"), 0.875f, 1e-6);
    mixer.transitionTo("quiet", 0);
    EXPECT_FLOAT_EQ(mixer.groupVolume("Music"), 0.0f);  // no time means at once
}

// A clip made later is known by its length alone until it sounds: moving on without output never makes it;
// into a real output it waits silent at its start until the game thread has made it, then plays from there.
TEST(AudioMixer, AClipMadeLaterIsMadeOnlyToSoundAndStartsFromItsBeginning) {
    int makings = 0;
    const ClipRef clip = shareClip(AudioClip::later("later ramp", 1, 1000, [&] {
        ++makings;
        return rampClip(1000)->samples();
    }));
    EXPECT_EQ(clip->frames(), 1000);
    EXPECT_FALSE(clip->made());

    AudioMixer silent;
    silent.play(clip, {});
    silent.mix(nullptr, 600);
    EXPECT_EQ(makings, 0) << "moving on without output must not make the clip";
    silent.mix(nullptr, 600);
    EXPECT_EQ(silent.activeVoices(), 0) << "it ended on its length alone";

    AudioMixer heard;
    heard.play(clip, {});
    std::vector<float> out(2 * 64);
    heard.mix(out.data(), 64);
    EXPECT_EQ(peaksOf(out).left, 0) << "silent until made";
    EXPECT_EQ(makings, 0) << "the device's callback never makes a clip";
    heard.makePlayingClips();
    EXPECT_TRUE(clip->made());
    heard.mix(out.data(), 64);
    const std::vector<float> ramp = rampClip(1000)->samples();
    for (int i = 0; i < 64; ++i) ASSERT_FLOAT_EQ(out[size_t(2 * i)], ramp[size_t(i)]) << i;
    heard.makePlayingClips();
    EXPECT_EQ(makings, 1);
}

// Copies share one making, whichever thread asks first; a maker that breaks its promise of a length is
// held to it, so the length the game planned by stays true.
TEST(AudioClip, AClipMadeLaterIsMadeOnceAndKeepsThePromisedLength) {
    struct Case {
        const char* what;
        size_t made;  // samples the maker gives for a promise of 100 stereo frames
        bool logged;
    };
    const Case cases[] = {
        {"as promised", 200, false}, {"too short: padded", 150, true}, {"too long: cut", 260, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        std::atomic<int> makings = 0;
        const AudioClip clip = AudioClip::later("promise", 2, 100, [&] {
            ++makings;
            return std::vector<float>(c.made, 0.25f);
        });
        const AudioClip copy = clip;
        std::vector<std::thread> readers;
        for (int i = 0; i < 4; ++i) readers.emplace_back([&, i] { (void)(i % 2 ? clip : copy).samples(); });
        for (std::thread& t : readers) t.join();
        EXPECT_EQ(makings, 1);
        EXPECT_TRUE(clip.made() && copy.made());
        EXPECT_EQ(clip.frames(), 100);
        ASSERT_EQ(copy.samples().size(), 200u);
        EXPECT_EQ(copy.samples()[199], c.made >= 200 ? 0.25f : 0.0f);
        EXPECT_EQ(linesContaining(log, "promised"), c.logged ? 1 : 0);
    }
}
