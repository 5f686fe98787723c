#pragma once
// The synthesizer that makes the game's sounds and music from code. Every function is deterministic for
// its inputs (noise for the state of the random source it is given).

#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"

namespace gs::synth {

enum class Waveform { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds, sustain as a level in [0, 1].
struct Envelope {
    float attack = 0.002f;
    float decay = 0;
    float sustain = 1;
    float release = 0.01f;

    // The level t seconds after the start of a note held for `held` seconds; after the hold it falls from
    // wherever it was to 0 over the release.
    float at(float t, float held) const;
};

// One cycle of a waveform, phase in cycles ([0, 1) is one period), output in [-1, 1].
float oscillator(Waveform wave, double phase);

// A tone of a fixed frequency. The clip lasts `seconds`, release included.
AudioClip tone(Waveform wave, float hz, float seconds, float amplitude = 0.5f, const Envelope& env = {});
// A tone gliding from one frequency to another, evenly in pitch (so a sweep from 200 to 800 Hz reaches
// 400 Hz half-way).
AudioClip sweep(Waveform wave, float fromHz, float toHz, float seconds, float amplitude = 0.5f,
                const Envelope& env = {});
// A burst of noise; brightness 1 is white, lower values darken it (a one-pole low-pass) for rumbles.
AudioClip noise(float seconds, float amplitude = 0.5f, float brightness = 1, const Envelope& env = {},
                Random& random = presentationRandom());
AudioClip silence(float seconds);
// The frames of a clip of `seconds` from tone, sweep, noise or silence: its length, known without making it.
int64_t framesOf(float seconds);

// The clips summed, each at its gain; as long as the longest; stereo if any is stereo. Equal rates only.
AudioClip mix(std::initializer_list<std::pair<const AudioClip*, float>> parts);
// The clips one after another.
AudioClip concat(std::initializer_list<const AudioClip*> parts);
// The clip with its samples multiplied by an envelope held until the release must start.
AudioClip shaped(AudioClip clip, const Envelope& env);

// --- Music.
// The frequency of a note number: 69 is A4 at 440 Hz, 60 is C4.
float noteHz(int note);

// One step of a pattern: a note number, or -1 for a rest, held for `steps` steps.
struct Note {
    int note = -1;
    int steps = 1;
};

// Reads a pattern written as space-separated steps: a note name with its octave ("C4", "F#3", "Bb2"),
// "." for a rest, "-" to hold the note before one more step. An unknown word is a rest and a logged error.
std::vector<Note> pattern(std::string_view text);

// What sounds a part's notes: an oscillator, or a drum, which hits at each note whatever its pitch.
enum class Instrument { Tone, Kick, Snare, Hat };

// One instrument line of a piece, its pattern repeated to fill the piece.
struct Part {
    std::vector<Note> notes;
    Waveform wave = Waveform::Square;
    Envelope env{};
    float volume = 0.3f;
    float stepBeats = 0.5f;  // a step is an eighth note in 4/4 by default
    float pan = 0;           // -1 left, 1 right
    Instrument instrument = Instrument::Tone;
    float detune = 0;      // a second oscillator this many semitones above, for a thicker tone
    float brightness = 1;  // below 1 a one-pole low-pass softens the tone (or the snare's noise)
};

// A stereo loop of whole bars. Notes ringing past the end wrap round onto its start, so the clip loops
// without a seam: played twice it is exactly the same piece rendered for twice the bars.
AudioClip music(float bpm, int bars, std::span<const Part> parts, int beatsPerBar = 4);
// The frames of that loop, known without making it.
int64_t musicFrames(float bpm, int bars, int beatsPerBar = 4);

}  // namespace gs::synth
