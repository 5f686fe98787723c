// The synthesizer: waveforms, sweeps, envelopes, noise, joins, patterns and loop-clean music.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

using namespace gs;
using namespace gs::synth;

namespace {

// Upward zero crossings of one channel in [from, to) seconds: one a period for every waveform here.
int risingCrossings(const AudioClip& c, float from, float to, int channel = 0) {
    int n = 0;
    // The start is raised to at least 1 because each step looks at the sample before it, and the
    // end is capped at the clip's length. A crossing exactly at sample 0 is therefore not counted,
    // one reason the checks allow a small difference.
    const auto a = int64_t(from * c.sampleRate()), b = std::min(c.frames(), int64_t(to * c.sampleRate()));
    for (int64_t i = std::max<int64_t>(1, a); i < b; ++i)
        if (c.sample(i - 1, channel) < 0 && c.sample(i, channel) >= 0) ++n;
    return n;
}

}  // namespace

TEST(Synth, EachWaveformHasItsFrequencyAmplitudeAndNoOffset) {
    // No attack, decay or release and full sustain, so the waveform is measured at its plain
    // amplitude from start to end.
    const Envelope flat{0, 0, 1, 0};
    for (const Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        SCOPED_TRACE(int(w));
        const AudioClip c = tone(w, 441, 1.0f, 0.6f, flat);
        EXPECT_EQ(c.frames(), kAudioSampleRate);
        EXPECT_FLOAT_EQ(c.length(), 1.0f);
        EXPECT_NEAR(risingCrossings(c, 0, 1), 441, 1);
        EXPECT_NEAR(c.peak(), 0.6f, 0.01f);
        double sum = 0;
        for (const float s : c.samples()) sum += s;
        // The mean over the whole second must be near zero: a waveform lying off centre could
        // still pass the frequency and peak checks.
        EXPECT_NEAR(sum / double(c.frames()), 0.0, 0.01);
    }
}

TEST(Synth, ASweepGlidesEvenlyInPitch) {
    // Even in pitch means equal ratios in equal times: the frequency at t is 200 * 4^t. Half-way
    // that is 400 Hz, where an even climb in Hz would give 500.
    const AudioClip c = sweep(Waveform::Sine, 200, 800, 1.0f, 0.5f, Envelope{0, 0, 1, 0});
    // Counted over 0.1 s windows: about a tenth of the frequency at the window's middle.
    EXPECT_NEAR(risingCrossings(c, 0.0f, 0.1f), 21, 2);    // 200 * 4^0.05 = 214 Hz
    EXPECT_NEAR(risingCrossings(c, 0.45f, 0.55f), 40, 2);  // 400 Hz half-way
    EXPECT_NEAR(risingCrossings(c, 0.9f, 1.0f), 75, 2);    // 800 * 4^-0.05 = 748 Hz
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleasesFromWhereItWas) {
    // In order: attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s.
    const Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, held, level;
    };
    // With the note held for 1 s, t = 0.15 is half-way down the decay from 1 to 0.5, giving 0.75,
    // and t = 1.1 is half-way through the release from 0.5, giving 0.25. In the last row the note
    // is let go at 0.05 with level 0.5, and 0.1 s of the 0.2 s release leaves 0.25.
    const Case cases[] = {
        {-0.01f, 1, 0},        {0, 1, 0},         {0.05f, 1, 0.5f},
        {0.1f, 1, 1},          {0.15f, 1, 0.75f}, {0.5f, 1, 0.5f},
        {1.1f, 1, 0.25f},      {1.2f, 1, 0},      {5, 1, 0},
        {0.15f, 0.05f, 0.25f},  // let go during the attack: the release starts from 0.5, not from 1
    };
    for (const Case& c : cases) EXPECT_NEAR(e.at(c.t, c.held), c.level, 1e-5) << c.t << " held " << c.held;
}

TEST(Synth, AToneEndsSilentWithinItsLength) {
    const AudioClip c = tone(Waveform::Square, 300, 0.3f, 0.5f, Envelope{0.01f, 0.05f, 0.6f, 0.1f});
    // The release is part of the requested 0.3 s and does not lengthen the clip.
    EXPECT_EQ(c.frames(), int64_t(0.3 * kAudioSampleRate));
    EXPECT_NEAR(c.sample(c.frames() - 1, 0), 0.0f, 1e-3);
    // At 0.15 s the attack and decay, 0.06 s together, are over and the final 0.1 s has not begun.
    // The level is 0.6 * 0.5 = 0.3, with either sign since the wave is square.
    EXPECT_NEAR(std::fabs(c.sample(int64_t(0.15 * kAudioSampleRate), 0)), 0.3f, 1e-4);  // the sustain
}

TEST(Synth, NoiseRepeatsForASeedAndDarkensWithLowBrightness) {
    // Each call gets its own generator, because drawing noise moves the generator on. Two with the
    // same seed start from the same state and so must give identical samples.
    Random a(7), b(7), c(8);
    const AudioClip first = noise(0.2f, 0.5f, 1, {}, a);
    EXPECT_EQ(first.samples(), noise(0.2f, 0.5f, 1, {}, b).samples());
    EXPECT_NE(first.samples(), noise(0.2f, 0.5f, 1, {}, c).samples());
    EXPECT_LE(first.peak(), 0.5f);

    // The average step between neighbouring samples: high frequencies make it large, and smoothing
    // makes it small.
    auto roughness = [](const AudioClip& clip) {
        double sum = 0;
        for (int64_t i = 1; i < clip.frames(); ++i)
            sum += std::fabs(clip.sample(i, 0) - clip.sample(i - 1, 0));
        return sum / double(clip.frames());
    };
    // The seed matches the first clip's, so the two sounds differ in brightness alone.
    Random d(7);
    EXPECT_LT(roughness(noise(0.2f, 0.5f, 0.05f, {}, d)), roughness(first) / 5);
}

TEST(Synth, MixAndConcatKeepLengthsGainsAndChannels) {
    const AudioClip mono("m", 1, kAudioSampleRate, {0.1f, 0.2f, 0.3f});
    const AudioClip stereo("s", 2, kAudioSampleRate, {1.0f, -1.0f});
    // The result takes the longest part's length and the widest part's channels. Frame 0 is 0.1 *
    // 2 plus and minus 0.5, so 0.7 and -0.3. From frame 1 on the stereo clip has ended, and the
    // doubled mono clip fills both sides.
    const AudioClip m = mix({{&mono, 2.0f}, {&stereo, 0.5f}});
    ASSERT_EQ(m.channels(), 2);
    ASSERT_EQ(m.frames(), 3);
    EXPECT_EQ(m.samples(), (std::vector<float>{0.7f, 0.2f - 0.5f + 0.0f, 0.4f, 0.4f, 0.6f, 0.6f}));

    const AudioClip c = concat({&mono, &stereo, &mono});
    ASSERT_EQ(c.channels(), 2);
    // 3 + 1 + 3 frames, with the single stereo frame at index 3.
    ASSERT_EQ(c.frames(), 7);
    EXPECT_FLOAT_EQ(c.sample(2, 1), 0.3f);  // a mono part fills both sides
    EXPECT_FLOAT_EQ(c.sample(3, 0), 1.0f);
    EXPECT_FLOAT_EQ(c.sample(3, 1), -1.0f);
    EXPECT_FLOAT_EQ(c.sample(6, 0), 0.3f);

    LogCapture capture;
    const AudioClip slow("slow", 1, 22'050, {1.0f});
    EXPECT_EQ(concat({&mono, &slow}).frames(), 3);  // another rate is left out, with an error line
    EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(Synth, PatternsReadNotesRestsAndHolds) {
    struct Case {
        const char* text;
        std::vector<Note> notes;
    };
    // A note name starts a note of one step, a dash holds it for one more, and a dot is a rest,
    // written as note -1. E3 with two dashes is thus {52, 3}. A leading dash has nothing to hold
    // and becomes a rest. In B-1 the dash belongs to the octave number, giving note 11.
    const Case cases[] = {
        {"C4 A4", {{60, 1}, {69, 1}}},
        {"C#4 Db4 Bb2 B-1", {{61, 1}, {61, 1}, {46, 1}, {11, 1}}},
        {"E3 - - . G3 -", {{52, 3}, {-1, 1}, {55, 2}}},
        {"  - C5  ", {{-1, 1}, {72, 1}}},
    };
    for (const Case& c : cases) {
        const std::vector<Note> got = pattern(c.text);
        ASSERT_EQ(got.size(), c.notes.size()) << c.text;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].note, c.notes[i].note) << c.text << " #" << i;
            EXPECT_EQ(got[i].steps, c.notes[i].steps) << c.text << " #" << i;
        }
    }
    LogCapture capture;
    // H is not a note name here. It takes its step as a rest and logs one line, so the notes after
    // it would keep their timing.
    EXPECT_EQ(pattern("C4 H2").back().note, -1);
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_FLOAT_EQ(noteHz(69), 440.0f);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) is about 261.63 Hz.
    EXPECT_NEAR(noteHz(60), 261.63f, 0.01f);
}

TEST(Synth, MusicLoopsWithoutASeam) {
    // Long releases ring past the loop's end. If the tails wrap correctly, two passes of the two-bar loop
    // are the same sound as the same parts rendered for four bars.
    const Part lead{pattern("C5 E5 G5 - . A4 C5 E5  G4 - B4 D5 . . F5 -"),
                    Waveform::Triangle,
                    Envelope{0.01f, 0.1f, 0.6f, 0.4f},
                    0.3f,
                    0.5f,
                    -0.5f};
    // The last note is held to the pattern's final step, so its 0.6 s release has to sound after
    // the end, where the loop begins again.
    const Part bass{
        pattern("C3 - - - G2 - - -"), Waveform::Square, Envelope{0.005f, 0.2f, 0.4f, 0.6f}, 0.2f, 0.5f, 0.3f};
    const Part parts[] = {lead, bass};
    const AudioClip two = music(120, 2, parts);
    const AudioClip four = music(120, 4, parts);
    ASSERT_EQ(two.channels(), 2);
    // Two bars of four beats at 120 beats a minute are 8 * 0.5 = 4 s.
    ASSERT_FLOAT_EQ(two.length(), 4.0f);
    ASSERT_EQ(four.frames(), 2 * two.frames());
    EXPECT_GT(std::fabs(two.sample(10, 0)), 0.0f);  // the bass's tail is heard at the very start
    // Every seventh frame is compared to keep the loop short. The remainder maps the longer clip's
    // second half back onto the start of the two-bar loop.
    for (int64_t i = 0; i < four.frames(); i += 7)
        for (int ch = 0; ch < 2; ++ch)
            ASSERT_NEAR(four.sample(i, ch), two.sample(i % two.frames(), ch), 1e-5) << i;
}
