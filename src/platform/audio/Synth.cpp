/*
 * Renders sounds into float buffers sample by sample, a waveform or noise source times an envelope
 * level. The single-sound makers fit the release inside the requested length, while music() lets
 * it run on after each note's hold. mix, concat and shaped work on finished clips. For a piece,
 * pattern() turns text into notes, and music() takes their pitch from noteHz() and adds the parts
 * into one stereo buffer whose end joins its start. Sums are not clamped here, so gains and
 * volumes must leave headroom.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace gs::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Rounds to the nearest frame. A negative length becomes 0, since callers cast the result to
// size_t for a buffer size.
int64_t framesFor(float seconds, int rate = kAudioSampleRate) {
    return std::max<int64_t>(0, std::llround(double(seconds) * rate));
}

// The level while the note is held: up through the attack, down through the decay, then the sustain.
float gateLevel(const Envelope& e, float t) {
    if (t < e.attack) return e.attack > 0 ? t / e.attack : 1.0f;
    t -= e.attack;
    // With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 is 0.1 s into the decay, so the level is
    // 1 - 0.5 * 0.5 = 0.75.
    if (t < e.decay) return 1.0f + (e.sustain - 1.0f) * (t / e.decay);
    return e.sustain;
}

}  // namespace

float Envelope::at(float t, float held) const {
    if (t < 0) return 0;
    if (t < held) return gateLevel(*this, t);
    if (release <= 0) return 0;
    const float fall = 1.0f - (t - held) / release;
    // The fall starts from the level at the moment of letting go, so a note cut short in its
    // attack doesn't jump. With attack 0.1, held 0.05 and release 0.1, t = 0.1 gives 0.5 * 0.5 =
    // 0.25.
    return fall > 0 ? gateLevel(*this, held) * fall : 0.0f;
}

float oscillator(Waveform wave, double phase) {
    // floor, unlike a cast, also wraps negative phases into [0, 1): -0.25 becomes 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine:
            return float(std::sin(kTwoPi * p));
        case Waveform::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        // Triangle and saw start at 0 rising, like the sine, so a note can begin without a click.
        case Waveform::Triangle:
            return float(p < 0.25 ? 4 * p : p < 0.75 ? 2 - 4 * p : 4 * p - 4);
        case Waveform::Saw:
            return float(p < 0.5 ? 2 * p : 2 * p - 2);
    }
    return 0;
}

AudioClip tone(Waveform wave, float hz, float seconds, float amplitude, const Envelope& env) {
    const int64_t n = framesFor(seconds);
    // The release ends with the clip. It has to be shorter than the clip for an envelope with an
    // attack to sound: at held 0 the fall would start from level 0.
    const float held = std::max(0.0f, seconds - env.release);
    std::vector<float> s(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        const double t = double(i) / kAudioSampleRate;
        // A fixed frequency lets the phase come straight from the time, so no rounding error
        // builds up along the clip.
        s[size_t(i)] = amplitude * env.at(float(t), held) * oscillator(wave, hz * t);
    }
    return AudioClip("tone", 1, kAudioSampleRate, std::move(s));
}

AudioClip sweep(Waveform wave, float fromHz, float toHz, float seconds, float amplitude,
                const Envelope& env) {
    const int64_t n = framesFor(seconds);
    const float held = std::max(0.0f, seconds - env.release);
    const bool even = fromHz > 0 && toHz > 0;  // evenly in pitch needs positive ends; else straight
    std::vector<float> s(static_cast<size_t>(n));
    double phase = 0;
    // Even in pitch: each sample's frequency is the last one's times a fixed ratio.
    const double ratio = even && n > 1 ? std::pow(double(toHz) / fromHz, 1.0 / double(n - 1)) : 1.0;
    double rising = fromHz;
    for (int64_t i = 0; i < n; ++i) {
        const double u = n > 1 ? double(i) / double(n - 1) : 0.0;
        const double hz = even ? rising : fromHz + (toHz - fromHz) * u;
        rising *= ratio;
        s[size_t(i)] =
            amplitude * env.at(float(double(i) / kAudioSampleRate), held) * oscillator(wave, phase);
        // The phase is summed from each sample's own frequency. Multiplying the current frequency
        // by the elapsed time would bend the pitch, as it would apply that frequency to the whole
        // past.
        phase += hz / kAudioSampleRate;
    }
    return AudioClip("sweep", 1, kAudioSampleRate, std::move(s));
}

AudioClip noise(float seconds, float amplitude, float brightness, const Envelope& env, Random& random) {
    const int64_t n = framesFor(seconds);
    const float held = std::max(0.0f, seconds - env.release);
    // At brightness 0 the filter below would never leave 0, so a small floor keeps some sound.
    const float b = std::clamp(brightness, 0.001f, 1.0f);
    std::vector<float> s(static_cast<size_t>(n));
    float y = 0;
    for (int64_t i = 0; i < n; ++i) {
        // Moves y a fraction b of the way to a fresh random value; at b = 1 it is that value. One
        // draw is taken per frame, so the clip's length decides how far the caller's random source
        // moves on.
        y += b * (random.range(-1.0f, 1.0f) - y);
        s[size_t(i)] = amplitude * env.at(float(double(i) / kAudioSampleRate), held) * y;
    }
    return AudioClip("noise", 1, kAudioSampleRate, std::move(s));
}

AudioClip silence(float seconds) {
    return AudioClip("silence", 1, kAudioSampleRate, std::vector<float>(size_t(framesFor(seconds)), 0.0f));
}

// Goes over the parts twice: first to settle rate, channels and length, then to add samples. The
// first clip that isn't null or empty sets the rate.
AudioClip mix(std::initializer_list<std::pair<const AudioClip*, float>> parts) {
    int rate = 0, channels = 1;
    int64_t frames = 0;
    for (const auto& [clip, gain] : parts) {
        if (!clip || clip->empty()) continue;
        if (rate == 0) rate = clip->sampleRate();
        // A clip at another rate must not stretch the result either; the second pass logs it, so
        // it is reported once.
        if (clip->sampleRate() != rate) continue;
        channels = std::max(channels, clip->channels());
        frames = std::max(frames, clip->frames());
    }
    std::vector<float> out(size_t(frames * channels), 0.0f);
    for (const auto& [clip, gain] : parts) {
        if (!clip || clip->empty()) continue;
        if (clip->sampleRate() != rate) {
            logError(cat("synth::mix: ", clip->name(), " is at ", clip->sampleRate(), " Hz, not ", rate,
                         "; left out"));
            continue;
        }
        for (int64_t i = 0; i < clip->frames(); ++i)
            for (int c = 0; c < channels; ++c) out[size_t(i * channels + c)] += gain * clip->sample(i, c);
    }
    // With no usable part the rate is still 0, so the empty result takes the standard one.
    return AudioClip("mix", channels, rate > 0 ? rate : kAudioSampleRate, std::move(out));
}

AudioClip concat(std::initializer_list<const AudioClip*> parts) {
    int rate = 0, channels = 1;
    for (const AudioClip* clip : parts) {
        if (!clip || clip->empty()) continue;
        if (rate == 0) rate = clip->sampleRate();
        channels = std::max(channels, clip->channels());
    }
    // Grows as clips are appended, interleaved in the channel count settled above, so frames stay
    // aligned when mono and stereo clips follow each other.
    std::vector<float> out;
    for (const AudioClip* clip : parts) {
        if (!clip || clip->empty()) continue;
        if (clip->sampleRate() != rate) {
            logError(cat("synth::concat: ", clip->name(), " is at ", clip->sampleRate(), " Hz, not ", rate,
                         "; left out"));
            continue;
        }
        for (int64_t i = 0; i < clip->frames(); ++i)
            for (int c = 0; c < channels; ++c) out.push_back(clip->sample(i, c));
    }
    return AudioClip("concat", channels, rate > 0 ? rate : kAudioSampleRate, std::move(out));
}

// Works on its own copy of the clip, or on the caller's samples if they were moved in. All
// channels of a frame get the same level, which keeps the stereo balance.
AudioClip shaped(AudioClip clip, const Envelope& env) {
    const float held = std::max(0.0f, clip.length() - env.release);
    const int ch = clip.channels();
    auto& s = clip.samples();
    for (int64_t i = 0; i < clip.frames(); ++i) {
        const float level = env.at(float(double(i) / clip.sampleRate()), held);
        for (int c = 0; c < ch; ++c) s[size_t(i * ch + c)] *= level;
    }
    return clip;
}

// ---------------------------------------------------------------------------------------------------------
// Music

float noteHz(int note) {
    // Twelve notes double the frequency: 81 gives 880 Hz, and 57 gives 220 Hz.
    return float(440.0 * std::pow(2.0, (note - 69) / 12.0));
}

namespace {

// "C4" -> 60; -1 when the word is not a note name.
int parseNote(std::string_view w) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (w.empty()) return -1;
    const char letter = char(std::toupper(static_cast<unsigned char>(w[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    // Only a lower-case b after the letter is a flat, so "bb2" reads as B flat. The semitone may
    // leave 0 to 11 here, which carries into the next octave: "Cb4" is 60 - 1 = 59, the same as
    // "B3".
    if (i < w.size() && (w[i] == '#' || w[i] == 'b')) semitone += w[i++] == '#' ? 1 : -1;
    bool negative = false;
    if (i < w.size() && w[i] == '-') {
        negative = true;
        ++i;
    }
    // A letter without an octave is not a note; there is no default octave.
    if (i >= w.size()) return -1;
    int octave = 0;
    for (; i < w.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(w[i]))) return -1;
        octave = octave * 10 + (w[i] - '0');
    }
    if (negative) octave = -octave;
    // "Bb2" is 12 * 3 + 10 = 46, and "C-1" is 0, the lowest note accepted.
    const int note = 12 * (octave + 1) + semitone;
    return note >= 0 && note <= 127 ? note : -1;
}

}  // namespace

// "C4 - . E4" becomes {60, 2}, {-1, 1}, {64, 1}: each word adds one step in total, even an unknown
// one, so the words after it keep their time.
std::vector<Note> pattern(std::string_view text) {
    std::vector<Note> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        const std::string_view w = text.substr(start, i - start);
        // Only trailing white space, or a text of nothing else, leads to an empty word.
        if (w.empty()) break;
        if (w == "-") {
            // A leading "-" has no note to hold and becomes a rest of one step. After a rest, "-"
            // lengthens that rest.
            if (out.empty())
                out.push_back(Note{-1, 1});
            else
                ++out.back().steps;
        } else if (w == ".") {
            out.push_back(Note{-1, 1});
        } else {
            const int note = parseNote(w);
            if (note < 0) logError(cat("synth::pattern: ", w, " is not a note; read as a rest"));
            out.push_back(Note{note, 1});
        }
    }
    return out;
}

namespace {

// Noise for the drums drawn from the hit's own seed, so a piece is fixed by its notes alone.
struct HitNoise {
    uint32_t state;
    float next() {
        // These shifts turn a zero state into zero for ever, so the seed must be non-zero.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// An oscillator that moves its phase on by one sample a call; the sine turns a unit vector by the
// step's angle, which keeps it within float rounding of sin over any note's length.
class Phasor {
  public:
    Phasor(Waveform wave, double hz) : wave_(wave), step_(hz / kAudioSampleRate) {
        cos_ = std::cos(kTwoPi * step_);
        sin_ = std::sin(kTwoPi * step_);
    }
    float next() {
        float v;
        if (wave_ == Waveform::Sine) {
            v = float(y_);
            // The new y_ needs the old x_ as well, so x_ is only replaced after both are worked
            // out.
            const double x = x_ * cos_ - y_ * sin_;
            y_ = y_ * cos_ + x_ * sin_;
            x_ = x;
        } else {
            const double p = phase_;
            // The same shapes as in oscillator(); a change to one belongs in the other too.
            v = float(wave_ == Waveform::Square     ? (p < 0.5 ? 1.0 : -1.0)
                      : wave_ == Waveform::Triangle ? (p < 0.25   ? 4 * p
                                                       : p < 0.75 ? 2 - 4 * p
                                                                  : 4 * p - 4)
                                                    : (p < 0.5 ? 2 * p : 2 * p - 2));
            phase_ += step_;
            // One subtraction is enough while step_ is at most 1, that is, while the frequency
            // does not exceed the sample rate.
            if (phase_ >= 1) phase_ -= 1;
        }
        return v;
    }

  private:
    Waveform wave_;
    double step_, cos_, sin_;
    double x_ = 1, y_ = 0, phase_ = 0;
};

// One sample of a drum hit t seconds in; `noise` and `low` carry the hit's noise and low-pass state.
float drum(Instrument kind, double t, HitNoise& noise, float& low, float brightness) {
    switch (kind) {
        case Instrument::Kick: {
            // A sine falling from 150 Hz to 45 Hz: its phase is the integral of that glide.
            constexpr double kFrom = 150, kTo = 45, kFall = 0.045;
            // The slope of this phase is kTo + (kFrom - kTo) * exp(-t / kFall): 150 Hz at the
            // start and about 84 Hz after 0.045 s.
            const double phase = kTo * t + (kFrom - kTo) * kFall * (1 - std::exp(-t / kFall));
            return float(std::sin(kTwoPi * phase));
        }
        case Instrument::Snare: {
            low += brightness * (noise.next() - low);
            // Low-passed noise over a 185 Hz body that dies away with a 30 ms time constant.
            // Brightness acts on the noise alone.
            return 0.75f * low + 0.35f * float(std::sin(kTwoPi * 185 * t)) * float(std::exp(-t / 0.03));
        }
        case Instrument::Hat: {
            // Noise less its own low-passed part: only the hiss is left.
            const float n = noise.next();
            low += 0.35f * (n - low);
            return n - low;
        }
        case Instrument::Tone:
            break;
    }
    return 0;
}

}  // namespace

int64_t framesOf(float seconds) {
    return framesFor(seconds);
}

int64_t musicFrames(float bpm, int bars, int beatsPerBar) {
    const double secondsPerBeat = 60.0 / std::max(1.0f, bpm);
    // Values below 1 count as 1. Two bars of 4 beats at 120 bpm are 8 beats of 0.5 s, so 4 s of
    // frames.
    const double beats = double(std::max(1, bars)) * std::max(1, beatsPerBar);
    return int64_t(std::llround(beats * secondsPerBeat * kAudioSampleRate));
}

AudioClip music(float bpm, int bars, std::span<const Part> parts, int beatsPerBar) {
    const double secondsPerBeat = 60.0 / std::max(1.0f, bpm);
    const double beats = double(std::max(1, bars)) * std::max(1, beatsPerBar);
    const int64_t total = musicFrames(bpm, bars, beatsPerBar);
    std::vector<float> out(size_t(total * 2), 0.0f);
    for (const Part& part : parts) {
        if (part.notes.empty() || part.stepBeats <= 0) continue;
        const double stepFrames = part.stepBeats * secondsPerBeat * kAudioSampleRate;
        // 8 beats at 0.5 beats a step make 16 steps; the pattern starts over as often as needed
        // and may stop part-way through.
        const auto steps = int64_t(std::floor(beats / part.stepBeats + 1e-9));
        // Panning only turns the far side down: pan 0 leaves both at full volume, and pan 0.5
        // halves the left while the right stays as it is.
        const float left = part.volume * std::min(1.0f, 1.0f - part.pan);
        const float right = part.volume * std::min(1.0f, 1.0f + part.pan);
        const float bright = std::clamp(part.brightness, 0.001f, 1.0f);
        const double second = std::pow(2.0, double(part.detune) / 12.0);
        // Two oscillators at half gain peak no higher than one at full gain.
        const float oscGain = part.detune != 0 ? 0.5f : 1.0f;
        size_t k = 0;
        for (int64_t step = 0; step < steps; k = (k + 1) % part.notes.size()) {
            const Note& n = part.notes[k];
            // At least one step, or a note with 0 steps would keep the loop from advancing.
            const int length = std::max(1, n.steps);
            if (n.note >= 0) {
                // Rounded afresh from the step number, so fractional step lengths don't add up to
                // a drift.
                const auto start = int64_t(std::llround(double(step) * stepFrames));
                const float held = float(length * part.stepBeats * secondsPerBeat);
                // At most one lap of the loop, so a very long note is cut before it overlaps
                // itself.
                const int64_t frames = std::min(total, framesFor(held + part.env.release));
                const double hz = noteHz(n.note);
                // The set low bit keeps the seed non-zero. The seed depends on the step alone, so
                // drum parts that hit on the same step draw the same noise.
                HitNoise hit{uint32_t(step * 2654435761u) | 1u};
                float low = 0;
                // Whole tracks are rendered at start-up: the oscillators step their phase instead of
                // calling sin and floor for every sample.
                Phasor a(part.wave, hz), b(part.wave, hz * second);
                // Rounding can put a late start right at total, which the remainder brings back to
                // frame 0.
                auto at = size_t(start % total);
                for (int64_t j = 0; j < frames; ++j) {
                    const double t = double(j) / kAudioSampleRate;
                    float v;
                    if (part.instrument == Instrument::Tone) {
                        v = a.next();
                        if (part.detune != 0) v = oscGain * (v + b.next());
                        if (bright < 1) v = low += bright * (v - low);
                    } else {
                        v = drum(part.instrument, t, hit, low, bright);
                    }
                    // Drums take their fade from the part's envelope as well; drum() itself gives
                    // a kick or hat no overall decay.
                    v *= part.env.at(float(t), held);
                    out[2 * at] += left * v;
                    out[2 * at + 1] += right * v;
                    if (++at == size_t(total)) at = 0;  // the tail wraps onto the loop's start
                }
            }
            step += length;
        }
    }
    return AudioClip("music", 2, kAudioSampleRate, std::move(out));
}

}  // namespace gs::synth
