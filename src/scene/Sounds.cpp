/*
 * Makes the game's sounds and music out of code and wires them to the audio manager. An effect
 * starts as a Sketch, a length and a recipe, and share() turns it into a clip that renders on
 * first use; music tracks are deferred the same way but skip the effects' level. The tables are
 * built once and kept for the whole run. buildAudio sets up the mixer, creates the sources and
 * hands over the tables, where a sound's place in its vector is the number it is found by.
 */
#include "scene/Sounds.h"

#include <array>
#include <functional>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "services/AudioManager.h"

namespace scene {

namespace {

using gs::AudioClip;
using gs::synth::Envelope;
using gs::synth::Instrument;
using gs::synth::Part;
using gs::synth::pattern;
using gs::synth::Waveform;

// A sound not made yet: how long it will be, and how to make it. The tables hold their sounds this way, so
// a run without a sound device (headless) never makes one, and a run with one makes each as it first plays.
struct Sketch {
    // Given to the clip before anything is rendered, so it has to equal the length that `make`
    // will produce.
    int64_t frames = 0;
    std::function<AudioClip()> make;
};

// The peaks in the tables below set each effect against the others; this sets them all against the music,
// which is to be heard beside them in play, and keeps a pile of blasts over the track clear of full scale.
constexpr float kEffectsLevel = 0.5f;

// An effect, at the effects' level, made when first played.
gs::ClipRef share(Sketch sketch, const std::string& name) {
    // One channel, where the music has two. Only `make` is moved out of the sketch, so reading
    // `frames` in the same call is sound whichever argument is evaluated first. The level comes on
    // top of the table's peak: a peak of 0.5 ends up at 0.25.
    return gs::shareClip(AudioClip::later(name, 1, sketch.frames, [make = std::move(sketch.make)] {
        AudioClip clip = make();
        std::vector<float> samples = std::move(clip.samples());
        for (float& s : samples) s *= kEffectsLevel;
        return samples;
    }));
}

// Scaled so its loudest sample is `peak`: the tables' balance is set by these peaks alone.
AudioClip peakAt(AudioClip clip, float peak) {
    // A clip that peaks at 0.8 and should peak at 0.16 is multiplied by 0.2. A silent clip has no
    // peak to divide by and is returned as it is.
    const float p = clip.peak();
    if (p > 0)
        for (float& s : clip.samples()) s *= peak / p;
    return clip;
}

// A struck sound: up at once, then down to nothing over its length.
Envelope struck(float seconds) {
    return {0.002f, seconds, 0, 0.01f};
}

// The recipe runs long after this call has returned, so it captures its numbers by value. The same
// `seconds` sets both the promised length and the sweep.
Sketch glide(Waveform wave, float fromHz, float toHz, float seconds, float peak) {
    return {gs::synth::framesOf(seconds),
            [=] { return peakAt(gs::synth::sweep(wave, fromHz, toHz, seconds, 1, struck(seconds)), peak); }};
}

// Noise and a falling thump together; brightness and length say how big the blast is.
Sketch blast(float seconds, float brightness, float thumpFrom, float thumpTo, float peak, uint64_t seed) {
    return {gs::synth::framesOf(seconds), [=] {
                // Seeded inside the recipe, so a blast comes out the same whatever other sounds
                // were made before it.
                gs::Random rng(seed);
                // The fall takes 85% of the length and the tail the other 15%: for 0.6 s that is
                // 0.51 s and 0.09 s.
                const Envelope env{0.002f, seconds * 0.85f, 0, seconds * 0.15f};
                const AudioClip hiss = gs::synth::noise(seconds, 1, brightness, env, rng);
                const AudioClip thump = gs::synth::sweep(Waveform::Sine, thumpFrom, thumpTo, seconds, 1, env);
                // 0.7 and 0.6 only balance the hiss against the thump; the final loudness is
                // `peak`.
                return peakAt(gs::synth::mix({{&hiss, 0.7f}, {&thump, 0.6f}}), peak);
            }};
}

// Short notes one after another, each struck.
Sketch arpeggio(Waveform wave, std::initializer_list<float> notes, float noteSeconds, float peak) {
    // Copied into a vector because the list's own storage ends with the call, while the recipe
    // reads the notes later.
    const std::vector<float> hz(notes);
    // The length of one note is turned into frames first and then multiplied, since each note is
    // rendered on its own and any rounding happens once for each. Rounding the total instead could
    // miss the joined clip by a few frames.
    return {int64_t(hz.size()) * gs::synth::framesOf(noteSeconds), [=] {
                std::vector<AudioClip> played;
                for (const float f : hz)
                    played.push_back(gs::synth::tone(wave, f, noteSeconds, 1, struck(noteSeconds)));
                // Begins with an empty clip, so each note is simply added to the end of what is
                // there.
                AudioClip out = gs::synth::silence(0);
                for (const AudioClip& n : played) out = gs::synth::concat({&out, &n});
                return peakAt(std::move(out), peak);
            }};
}

// Lasts as long as the longer of the two. The peaks given to `a` and `b` matter only relative to
// each other, because the mix is scaled again: with 1 and 0.5, the second is half as strong,
// whatever `peak` is.
Sketch layered(Sketch a, Sketch b, float peak) {
    return {std::max(a.frames, b.frames), [a = std::move(a.make), b = std::move(b.make), peak] {
                const AudioClip first = a(), second = b();
                return peakAt(gs::synth::mix({{&first, 1}, {&second, 1}}), peak);
            }};
}

constexpr float kShotPeak = 0.16f;  // shots come ten a second: they sit well under everything
constexpr float kKillPeak = 0.5f;

// Entries 0 to 6 follow the weapon numbers and the boss's two sounds come after them. Inserting
// one in the middle would renumber those behind it.
std::vector<gs::ClipRef> buildShots() {
    std::vector<gs::ClipRef> t;
    t.push_back(share(glide(Waveform::Square, 950, 480, 0.06f, kShotPeak), "shot pulse"));
    t.push_back(share(glide(Waveform::Sine, 2100, 1300, 0.045f, kShotPeak), "shot needle"));
    // The low slug and the mine get a fifth more than the other shots: 0.16 x 1.2 = 0.192, which
    // share() halves to 0.096.
    t.push_back(share(glide(Waveform::Saw, 320, 110, 0.1f, kShotPeak * 1.2f), "shot slug"));
    t.push_back(share(glide(Waveform::Triangle, 1400, 700, 0.07f, kShotPeak), "shot fan"));
    t.push_back(share(glide(Waveform::Triangle, 1100, 520, 0.08f, kShotPeak), "shot wide fan"));
    t.push_back(share(glide(Waveform::Square, 760, 380, 0.09f, kShotPeak), "shot ring"));
    t.push_back(share(glide(Waveform::Sine, 220, 480, 0.12f, kShotPeak * 1.2f), "shot mine"));
    t.push_back(share(glide(Waveform::Saw, 180, 1400, 0.6f, 0.35f), "boss charge"));
    t.push_back(
        share(layered(glide(Waveform::Saw, 140, 90, 0.5f, 1), blast(0.5f, 0.5f, 90, 40, 1, 81), 0.45f),
              "boss shot"));
    return t;
}

// Size is told by three things together: bigger blasts are longer, duller and lower. The pop lasts
// 0.2 s at brightness 0.8 with a thump from 400 Hz, the huge blast 1.5 s at 0.18 from 80 Hz. Every
// blast has its own seed, so no two share the same noise.
std::vector<gs::ClipRef> buildExplosions() {
    std::vector<gs::ClipRef> t;
    t.push_back(share(blast(0.35f, 0.45f, 180, 45, kKillPeak, 1), "ship blast"));
    t.push_back(share(blast(0.25f, 0.7f, 260, 80, 0.45f, 2), "small blast"));
    t.push_back(share(blast(0.6f, 0.3f, 140, 35, 0.45f, 3), "blast"));
    t.push_back(share(blast(0.2f, 0.8f, 400, 120, 0.4f, 4), "pop"));
    t.push_back(share(blast(0.45f, 0.4f, 160, 40, 0.45f, 5), "medium blast"));
    // The noise lasts 1.3 s and the falling saw 1.0 s, so the clip is 1.3 s long and ends on the
    // noise alone.
    t.push_back(
        share(layered(blast(1.3f, 0.2f, 120, 25, 1, 6), glide(Waveform::Saw, 600, 60, 1.0f, 0.5f), 0.6f),
              "player blast"));
    t.push_back(share(blast(0.9f, 0.25f, 110, 28, 0.55f, 7), "bomb blast"));
    t.push_back(
        share(layered(blast(0.3f, 0.9f, 500, 200, 1, 8), glide(Waveform::Sine, 1800, 900, 0.25f, 0.6f), 0.5f),
              "target crack"));
    t.push_back(share(blast(0.8f, 0.35f, 90, 30, 0.5f, 9), "heavy blast"));
    t.push_back(share(blast(1.5f, 0.18f, 80, 20, 0.6f, 10), "huge blast"));
    return t;
}

// In each gem sound the second note is about 1.5 times the first, a fifth above it, as in 1320 to
// 1980 Hz; only the pitch and the wave tell them apart.
std::vector<gs::ClipRef> buildGems() {
    std::vector<gs::ClipRef> t;
    t.push_back(share(arpeggio(Waveform::Sine, {1320, 1980}, 0.07f, 0.3f), "gem"));
    t.push_back(share(arpeggio(Waveform::Sine, {1568, 2349}, 0.07f, 0.3f), "gem high"));
    t.push_back(share(arpeggio(Waveform::Triangle, {1175, 1760}, 0.08f, 0.3f), "gem low"));
    return t;
}

std::vector<gs::ClipRef> buildSpecials() {
    // Sized first and then filled by number, so each index can be read off the line. A new sound
    // needs a larger size here as well, since assigning past the end is undefined.
    std::vector<gs::ClipRef> t(17);
    t[0] = share(arpeggio(Waveform::Triangle, {392, 523, 659, 784}, 0.07f, 0.45f), "ship in");
    t[1] = share(
        layered(blast(0.4f, 0.85f, 700, 300, 1, 101), glide(Waveform::Triangle, 900, 200, 0.4f, 0.7f), 0.5f),
        "stone breaks");
    t[2] = share(glide(Waveform::Sine, 700, 900, 0.08f, 0.3f), "blip");
    t[3] = share(glide(Waveform::Square, 1300, 1100, 0.025f, 0.25f), "click");
    t[4] = share(arpeggio(Waveform::Square, {196, 147}, 0.09f, 0.3f), "refused");
    // Falls from 196 to 147 Hz, where the arpeggios that greet something rise.
    t[5] = share(glide(Waveform::Sine, 500, 700, 0.1f, 0.3f), "soft blip");
    // Two sweeps slightly out of tune, 10 Hz apart at the start and 30 at the end, beat against
    // each other and sound like several voices. "clones gather" runs the same sweeps backwards.
    t[6] = share(layered(glide(Waveform::Triangle, 300, 1500, 0.5f, 1),
                         glide(Waveform::Triangle, 310, 1530, 0.5f, 1), 0.45f),
                 "clones appear");
    t[7] = share(arpeggio(Waveform::Square, {880, 1320}, 0.05f, 0.35f), "clone added");
    t[8] = share(layered(glide(Waveform::Triangle, 1500, 300, 0.5f, 1),
                         glide(Waveform::Triangle, 1530, 310, 0.5f, 1), 0.45f),
                 "clones gather");
    t[9] = share(glide(Waveform::Sine, 900, 600, 0.1f, 0.3f), "soft drop");
    // A rising whoosh with a chime on top, the sign that the music changes.
    t[10] = share({gs::synth::framesOf(0.7f),
                   [] {
                       gs::Random rng(100);
                       // Rises over a quarter of a second, so the sting swells in where the struck
                       // sounds start at once.
                       const Envelope swell{0.25f, 0.1f, 0.6f, 0.3f};
                       const AudioClip air = gs::synth::noise(0.7f, 1, 0.08f, swell, rng);
                       const AudioClip rise = gs::synth::sweep(Waveform::Sine, 300, 1200, 0.7f, 0.4f, swell);
                       const AudioClip chime =
                           gs::synth::tone(Waveform::Sine, 1760, 0.7f, 0.25f, {0.3f, 0.4f, 0, 0.0f});
                       // The layers carry their own levels, 1 for the air, 0.4 for the rise and
                       // 0.25 for the chime, and are mixed evenly; this scales the sum. All three
                       // last 0.7 s, the length promised above.
                       return peakAt(gs::synth::mix({{&air, 1}, {&rise, 1}, {&chime, 1}}), 0.4f);
                   }},
                  "change sting");
    t[11] = share(arpeggio(Waveform::Sine, {1047, 1319, 1568, 2093, 2637}, 0.06f, 0.4f), "crystals");
    t[12] = share(glide(Waveform::Saw, 200, 800, 0.4f, 0.35f), "restart");
    t[13] = share(arpeggio(Waveform::Triangle, {523, 659, 784, 1047}, 0.11f, 0.45f), "new level");
    t[14] = share(glide(Waveform::Square, 1700, 1600, 0.03f, 0.2f), "tick");
    // The second voice is 1% higher all the way, so the beating quickens from 4 to 8 a second as
    // the pitch doubles.
    t[15] = share(
        layered(glide(Waveform::Saw, 400, 800, 0.35f, 1), glide(Waveform::Saw, 404, 808, 0.35f, 1), 0.35f),
        "mirror");
    t[16] = share(arpeggio(Waveform::Square, {659, 988, 1319}, 0.06f, 0.35f), "drone");
    return t;
}

// Entry 0 rises and entry 1 falls. In both, the quieter triangle runs an octave above the sine,
// 500 Hz over 250 for instance.
std::vector<gs::ClipRef> buildItems() {
    std::vector<gs::ClipRef> t;
    t.push_back(share(layered(glide(Waveform::Sine, 250, 900, 0.4f, 1),
                              glide(Waveform::Triangle, 500, 1800, 0.4f, 0.5f), 0.45f),
                      "shield up"));
    t.push_back(share(layered(glide(Waveform::Sine, 900, 200, 0.45f, 1),
                              glide(Waveform::Triangle, 1800, 400, 0.45f, 0.5f), 0.45f),
                      "shield down"));
    return t;
}

// ---- music

constexpr float kMusicPeak = 0.45f;  // under the effects, with room for both

// Each mark in `notes` takes one step of `stepBeats`, so 16 marks of half a beat last 8 beats. The
// parts of a track stay together only if their lengths fit evenly into the track's, which is the
// thing to count when editing a pattern.
Part part(const char* notes, Waveform wave, float stepBeats, float volume, Envelope env, float pan = 0,
          float detune = 0, float brightness = 1) {
    Part p;
    p.notes = pattern(notes);
    p.wave = wave;
    p.stepBeats = stepBeats;
    p.volume = volume;
    p.env = env;
    p.pan = pan;
    p.detune = detune;
    p.brightness = brightness;
    return p;
}

// Goes through part() for the shared fields and then switches the instrument; pan and detune stay
// 0, so drums sit in the middle.
Part drums(Instrument kind, const char* hits, float stepBeats, float volume, Envelope env,
           float brightness = 1) {
    Part p = part(hits, Waveform::Sine, stepBeats, volume, env, 0, 0, brightness);
    p.instrument = kind;
    return p;
}

// The third number is the level a held note settles at. It is zero for the pluck, kick, snare and
// hat, which die away however long their step is, while the pad, bass and lead keep sounding.
const Envelope kPad{0.4f, 0.5f, 0.7f, 0.8f};
const Envelope kPluck{0.003f, 0.25f, 0.0f, 0.05f};
const Envelope kBass{0.004f, 0.12f, 0.6f, 0.04f};
const Envelope kLead{0.01f, 0.15f, 0.6f, 0.08f};
const Envelope kKick{0.001f, 0.22f, 0.0f, 0.02f};
const Envelope kSnare{0.001f, 0.16f, 0.0f, 0.03f};
const Envelope kHat{0.001f, 0.04f, 0.0f, 0.01f};

// The main menu: slow pads and a soft arpeggio in A minor, a heartbeat of a kick.
AudioClip mainMenuTrack(float bpm, int bars) {
    // Four bars are 16 beats. The pads (16 steps of one beat), the arpeggio and the bass (32 of a
    // half) each fill them once; the kick's pattern is 8 beats long and the hat's 4.
    const Part parts[] = {
        part("A3 - - - F3 - - - C4 - - - G3 - - -", Waveform::Triangle, 1, 0.22f, kPad, -0.3f, 0.07f, 0.3f),
        part("E4 - - - C4 - - - G4 - - - D4 - - -", Waveform::Triangle, 1, 0.16f, kPad, 0.3f, 0.07f, 0.3f),
        part(
            "A4 C5 E5 C5 A4 C5 E5 C5 F4 A4 C5 A4 F4 A4 C5 A4 C5 E5 G5 E5 C5 E5 G5 E5 G4 B4 D5 B4 G4 B4 D5 B4",
            Waveform::Sine, 0.5f, 0.12f, kPluck, 0.2f),
        part("A1 - - - - - - - F1 - - - - - - - C2 - - - - - - - G1 - - - - - - -", Waveform::Sine, 0.5f,
             0.3f, kBass),
        drums(Instrument::Kick, "C1 . . . . . . . C1 . . . . . . .", 0.5f, 0.35f, kKick),
        drums(Instrument::Hat, ". . C1 . . . C1 .", 0.5f, 0.05f, kHat),
    };
    return gs::synth::music(bpm, bars, parts);
}

// The other menus: the same calm, brighter, in C major with a walking pluck.
AudioClip menusTrack(float bpm, int bars) {
    // The two pads are panned to opposite sides, 0.3 each way, to leave the middle to the bass.
    // The chords change every four beats, and pluck and bass change with them.
    const Part parts[] = {
        part("C4 - - - A3 - - - F3 - - - G3 - - -", Waveform::Triangle, 1, 0.2f, kPad, -0.3f, 0.06f, 0.35f),
        part("G4 - - - E4 - - - A4 - - - B4 - - -", Waveform::Triangle, 1, 0.14f, kPad, 0.3f, 0.06f, 0.35f),
        part(
            "C5 G4 E5 G4 C5 G4 E5 G4 A4 E4 C5 E4 A4 E4 C5 E4 F4 C5 A4 C5 F4 C5 A4 C5 G4 D5 B4 D5 G4 D5 B4 D5",
            Waveform::Triangle, 0.5f, 0.12f, kPluck, -0.2f),
        part("C2 . C2 . . . G1 . A1 . A1 . . . E1 . F1 . F1 . . . C2 . G1 . G1 . . . D2 .", Waveform::Sine,
             0.5f, 0.28f, kBass),
        drums(Instrument::Hat, "C1 . C1 . C1 . C1 C1", 0.5f, 0.05f, kHat),
        drums(Instrument::Snare, ". . . . C1 . . .", 0.5f, 0.08f, kSnare, 0.3f),
    };
    return gs::synth::music(bpm, bars, parts);
}

// Play: driving, E minor, a sixteenth-note saw bass, four on the floor and a detuned lead.
AudioClip levelTrack(float bpm, int bars) {
    // The lead's 64 half-beat steps fill all eight bars, 32 beats. The bass has 64 steps of a
    // quarter beat, 16 beats in all, and the pad is as long, so the lead's second half lies over
    // the same chords as its first.
    const Part parts[] = {
        part(
            "E2 E2 E3 E2 E2 E3 E2 E2 E2 E2 E3 E2 E2 E3 E2 E2 C2 C2 C3 C2 C2 C3 C2 C2 C2 C2 C3 C2 C2 C3 C2 C2 "
            "D2 D2 D3 D2 D2 D3 D2 D2 D2 D2 D3 D2 D2 D3 D2 D2 B1 B1 B2 B1 B1 B2 B1 B1 B1 B1 B2 B1 B1 B2 D2 "
            "F#2",
            Waveform::Saw, 0.25f, 0.2f, kBass, 0, 0.08f, 0.25f),
        part("E5 - - G5 - - B5 - A5 - G5 - F#5 - D5 - E5 - - G5 - - B5 - D6 - B5 - A5 - G5 - "
             "C5 - - E5 - - G5 - B5 - A5 - G5 - E5 - D5 - - F#5 - - A5 - B5 - - - - - . .",
             Waveform::Square, 0.5f, 0.08f, kLead, 0.25f, 0.1f, 0.35f),
        part("E4 - - - - - - - C4 - - - - - - - D4 - - - - - - - B3 - - - - - - -", Waveform::Saw, 0.5f,
             0.07f, kPad, -0.35f, 0.12f, 0.15f),
        drums(Instrument::Kick, "C1 . . . C1 . . . C1 . . . C1 . . .", 0.25f, 0.5f, kKick),
        drums(Instrument::Snare, ". . . . C1 . . . . . . . C1 . . C1", 0.25f, 0.22f, kSnare, 0.5f),
        drums(Instrument::Hat, ". . C1 . . . C1 . . . C1 . . . C1 C1", 0.25f, 0.08f, kHat),
    };
    return gs::synth::music(bpm, bars, parts);
}

// The boss: heavier and darker, D phrygian, a pounding double kick and a stabbing lead.
AudioClip bossTrack(float bpm, int bars) {
    // The bass and the lead are 8 beats long and the pad 16, so their second pass sounds over
    // other chords than the first.
    const Part parts[] = {
        part("D2 D2 D2 D3 D2 D2 Eb2 D2 D2 D2 D2 D3 D2 D2 C2 D2 Bb1 Bb1 Bb1 Bb2 Bb1 Bb1 C2 Bb1 A1 A1 A1 A2 A1 "
             "A1 C2 "
             "Eb2",
             Waveform::Saw, 0.25f, 0.22f, kBass, 0, 0.15f, 0.3f),
        part("D5 . D5 Eb5 . D5 . A4 D5 . F5 Eb5 D5 . C5 . Bb4 . Bb4 C5 . D5 . F5 A5 - - G5 F5 - Eb5 -",
             Waveform::Square, 0.25f, 0.08f, kLead, 0.3f, 0.12f, 0.4f),
        part("D3 - - - - - - - Bb2 - - - A2 - - -", Waveform::Saw, 1, 0.08f, kPad, -0.35f, 0.1f, 0.12f),
        drums(Instrument::Kick, "C1 . C1 . C1 . C1 C1 C1 . C1 . C1 . C1 .", 0.25f, 0.5f, kKick),
        drums(Instrument::Snare, ". . . . C1 . . . . . . . C1 . C1 .", 0.25f, 0.24f, kSnare, 0.6f),
        drums(Instrument::Hat, "C1 C1 C1 C1 C1 C1 C1 C1", 0.25f, 0.06f, kHat),
    };
    return gs::synth::music(bpm, bars, parts);
}

// Game over: slow, falling, with nothing to push it.
AudioClip gameOverTrack(float bpm, int bars) {
    // No drums at all, and each part is written in whole beats over the full 16: at 70 beats a
    // minute that is about 13.7 s.
    const Part parts[] = {
        part("A3 - - - G3 - - - F3 - - - E3 - - -", Waveform::Triangle, 1, 0.22f, kPad, -0.2f, 0.05f, 0.25f),
        part("E4 - C4 - D4 - B3 - C4 - A3 - G#3 - - -", Waveform::Sine, 1, 0.16f, kLead, 0.2f),
        part("A1 - - - G1 - - - F1 - - - E1 - - -", Waveform::Sine, 1, 0.3f, kPad),
    };
    return gs::synth::music(bpm, bars, parts);
}

// Won: a short bright fanfare that plays once before the menu music.
AudioClip wonTrack(float bpm, int bars) {
    // Each pattern is 16 half beats, exactly the track's two bars, so nothing repeats within it: 8
    // beats at 128 a minute is 3.75 s. The snare crowds into the last two beats to close it.
    const Part parts[] = {
        part("C5 E5 G5 C6 - - G5 C6 E6 - - - - - . .", Waveform::Square, 0.5f, 0.1f, kLead, 0.2f, 0.1f, 0.4f),
        part("C4 - - - - - - - F4 - - - G4 - - -", Waveform::Triangle, 0.5f, 0.18f, kPad, -0.2f, 0.05f,
             0.35f),
        part("C2 . C2 . C2 . C2 . F1 . F1 . G1 . G1 .", Waveform::Saw, 0.5f, 0.18f, kBass, 0, 0, 0.3f),
        drums(Instrument::Kick, "C1 . C1 . C1 . C1 . C1 . C1 . C1 . C1 .", 0.5f, 0.4f, kKick),
        drums(Instrument::Snare, ". . C1 . . . C1 . . . C1 . C1 C1 C1 C1", 0.5f, 0.18f, kSnare, 0.5f),
    };
    return gs::synth::music(bpm, bars, parts);
}

}  // namespace

// Gives the same clip for an id each time, made on the first request. An id outside 0 to
// kMusicTracks - 1 gives null, so the caller must allow for that.
gs::ClipRef musicTrack(int id) {
    static std::array<gs::ClipRef, kMusicTracks> made;
    if (id < 0 || id >= kMusicTracks) return nullptr;
    // A reference into the static array, so the assignment below is what stores the track for the
    // next call.
    gs::ClipRef& track = made[size_t(id)];
    if (!track) {
        struct Piece {
            const char* name;
            float bpm;
            int bars;
            AudioClip (*render)(float bpm, int bars);
        };
        // Placed by track id: 0 is the main menu and 3 the boss. There must be a row for every id
        // below kMusicTracks, as the range check above relies on that constant and not on this
        // table.
        static constexpr Piece pieces[] = {{"main menu", 92, 4, mainMenuTrack}, {"menus", 104, 4, menusTrack},
                                           {"level", 140, 8, levelTrack},       {"boss", 150, 4, bossTrack},
                                           {"game over", 70, 4, gameOverTrack}, {"won", 128, 2, wonTrack}};
        const Piece& p = pieces[id];
        track = gs::shareClip(
            AudioClip::later(std::string("music ") + p.name, 2, gs::synth::musicFrames(p.bpm, p.bars), [p] {
                // Music goes straight to its own peak and never through share(), so the effects'
                // level does not touch it.
                AudioClip clip = peakAt(p.render(p.bpm, p.bars), kMusicPeak);
                return std::move(clip.samples());
            }));
    }
    return track;
}

const EffectTables& effectTables() {
    // Filled once, on the first call, and the reference stays good for the rest of the run.
    // Filling it only stores recipes, so it is cheap even without a sound device.
    static const EffectTables tables = [] {
        EffectTables t;
        t.shots = buildShots();
        t.explosions = buildExplosions();
        t.gems = buildGems();
        t.specials = buildSpecials();
        t.items = buildItems();
        t.vortex = share({gs::synth::framesOf(2),
                          [] {
                              gs::Random rng(200);
                              // Near-level from end to end with 0.05 s fades, unlike the struck
                              // sounds, so the noise neither swells nor dies away over its two
                              // seconds.
                              const Envelope steady{0.05f, 0, 1, 0.05f};
                              return peakAt(gs::synth::noise(2, 1, 0.05f, steady, rng), 0.3f);
                          }},
                         "vortex");
        return t;
    }();
    return tables;
}

AudioManager* buildAudio(gs::World& world) {
    gs::AudioMixer& mixer = world.system<gs::AudioSystem>().mixer();
    // The menus keep the music back; play lifts it under the action.
    mixer.addSnapshot({kMenuSnapshot, {{"Music", 0.5f}, {"Effects", 1}}});
    mixer.addSnapshot({kPlaySnapshot, {{"Music", 0.75f}, {"Effects", 1}}});
    // Equal to the menu snapshot's music level, so the mixer already starts at the menus' balance.
    mixer.setGroupVolume("Music", 0.5f);

    gs::GameObject* object = world.createObject("AudioManager");
    auto* audio = object->addComponent<AudioManager>();
    audio->AMS = {kMenuSnapshot, kPlaySnapshot};
    // Each source gets a child object of its own, and its group decides which of the mixer's
    // levels governs it.
    auto source = [&](const char* name, const char* group) {
        auto* s = world.createObject(name, object)->addComponent<gs::AudioSource>();
        s->setGroup(group);
        return s;
    };
    audio->Music = source("Music", "Music");
    audio->Audio1_Balas = source("Audio1_Balas", "Effects");
    audio->Audio2 = source("Audio2", "Effects");
    audio->Audio3 = source("Audio3", "Effects");
    // In the Effects group despite its name, as is Music3: the snapshots' music level moves only
    // Music and Music2.
    audio->Music1 = source("Music1", "Effects");
    audio->Music2 = source("Music2", "Music");
    audio->Music3 = source("Music3", "Effects");

    // Hands over functions, not clips, so a track is looked up only when its function is called.
    // The id is captured by value, because the loop variable is gone by then.
    for (int id = 0; id < kMusicTracks; ++id)
        audio->MusicaFondo.emplace_back([id] { return musicTrack(id); });
    const EffectTables& fx = effectTables();
    audio->Balas = fx.shots;
    audio->Explosiones = fx.explosions;
    audio->EfectosDiamantes = fx.gems;
    audio->SonidosEspeciales = fx.specials;
    audio->EfectosItems = fx.items;
    audio->Vortex = fx.vortex;

    // The main menu's track sounds from the load: its first request finds it already current.
    audio->Music->setClip(musicTrack(0));
    // Repeats until something changes it, so the menu does not fall silent when the track's four
    // bars are over.
    audio->Music->setLoop(true);
    audio->Music->playOnAwake = true;
    return audio;
}

}  // namespace scene
