#pragma once
// The game's own mixer: voices playing clips into stereo output, groups with volumes, and snapshots that
// move the group volumes over time. Both audio backends run this same code.

#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace gs {

// A handle to one playing clip; it reads as stopped once the voice has ended or been reused.
struct VoiceId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != UINT32_MAX; }
};

// How a clip is to be played.
struct PlayParams {
    float volume = 1;  // the owning source's volume: changed later for all its voices at once
    float scale = 1;   // a one-shot's own factor on top of the volume
    float pitch = 1;   // playback speed: 2 is an octave up and half as long
    bool loop = false;
    int group = 0;         // a group index; 0 is "Master"
    uint32_t owner = 0;    // who may stop or fade the voice as a set (a source's id); 0 for none
    bool oneShot = false;  // may be taken for a newer sound when every voice is busy
};

// A named set of group volumes that the mixer can move to.
struct MixerSnapshot {
    std::string name;
    std::vector<std::pair<std::string, float>> volumes;  // group name, linear volume
};

// A recording of one group's share of the mix, for measuring the balance between groups: the voices in
// the group or under it, at the gain the output had after the limiter, so taps of groups that split the
// voices between them add up to the output.
struct MixTap {
    int group = 0;
    float* out = nullptr;  // interleaved stereo, as many frames as the output
};

// Mixes every playing voice into interleaved stereo float at 48 kHz. Game-thread calls and the device's
// callback share its state under one lock; mixing allocates nothing.
class AudioMixer {
  public:
    static constexpr int kMaxVoices = 64;
    static constexpr int kMaxGroups = 16;
    static constexpr int kOutputRate = kAudioSampleRate;
    // A stopped voice fades out over this many frames (4 ms) instead of clicking off mid-wave.
    static constexpr int kFadeFrames = 192;
    // The loudest the output gets: a sum that would pass it is turned down at once, both sides alike,
    // and the gain comes back over about 50 ms, so a pile of blasts is loud rather than clipped.
    static constexpr float kCeiling = 1.0f;
    static constexpr float kLimiterRecovery = 1.0f / 2400;  // of the way back to full gain per frame

    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // --- Groups. "Master" is group 0 and every other group sits under a parent; a voice is heard at its
    // group's volume times every parent's. Volumes are linear gains in [0, 1].
    int addGroup(std::string name, float volume = 1, std::string_view parent = "Master");
    int findGroup(std::string_view name) const;
    bool setGroupVolume(std::string_view name, float volume);
    float groupVolume(std::string_view name) const;

    // --- Snapshots.
    int addSnapshot(MixerSnapshot snapshot);
    int findSnapshot(std::string_view name) const;
    // Moves the groups the snapshot names from their present volumes to its volumes, linearly over the
    // given unscaled seconds (0 or less: at once). A new transition starts from wherever the last one got.
    bool transitionTo(std::string_view snapshot, float seconds);
    bool transitionTo(int snapshot, float seconds);
    bool transitioning() const;
    // Moves a running transition on by unscaled time; the game thread calls it once a frame.
    void advanceTransitions(int64_t unscaledMicros);

    // --- Voices.
    // Starts a clip; an empty handle when the clip is empty or every voice is busy with a main clip.
    VoiceId play(ClipRef clip, const PlayParams& params);
    void stop(VoiceId voice);
    void stopOwner(uint32_t owner);
    void stopAll();
    void setPaused(VoiceId voice, bool paused);
    // With loop cleared the voice finishes the pass it is in.
    void setLoop(VoiceId voice, bool loop);
    void setPitch(VoiceId voice, float pitch);
    void setOwnerVolume(uint32_t owner, float volume);
    // Holds every voice now sounding in the group, or in a group under it, where it is; voices started
    // while the hold lasts play as usual, so a pause screen's clicks are heard over the held effects.
    // Releasing lets the held voices go on from where they stood.
    bool holdGroup(std::string_view group, bool hold);
    // The voice still has sound to give (paused or not); a stopped voice's fade-out does not count.
    bool isActive(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;
    int activeVoices() const;

    // --- Output.
    // Overwrites out with frames of interleaved stereo; with out null it only moves the voices on, as the
    // null backend does. The sum passes the limiter and stays within kCeiling. Each tap gets its group's
    // share of that output; a voice goes to the first tap whose group holds it. A voice whose clip is still
    // to be made waits, silent and at its start, until makePlayingClips has made it.
    void mix(float* out, int frames, std::span<const MixTap> taps = {});
    // Makes the samples of clips that voices have started but that were not made yet, on the game thread
    // and outside the lock, so the device's callback never waits on the synthesizer.
    void makePlayingClips();
    // Output frames mixed since the start (both backends count).
    int64_t framesMixed() const;
    // Lets go of the clips of voices that ended, on the game thread, so no clip is freed while mixing.
    void releaseFinished();

  private:
    struct Group {
        std::string name;
        int parent = -1;
        float volume = 1;
        float transitionFrom = 1;
        float transitionTo = 1;
        bool moving = false;
    };
    struct Voice {
        ClipRef clip;
        uint32_t generation = 0;
        uint64_t startOrder = 0;
        double position = 0;  // in clip frames
        double step = 1;      // clip frames per output frame
        PlayParams params;
        bool active = false;  // has sound to give
        bool paused = false;
        bool held = false;  // by holdGroup
        int fadeLeft = 0;   // frames of fade-out still to mix after a stop
        bool busy() const { return active || fadeLeft > 0; }
    };

    Voice* voiceOf(VoiceId id);
    const Voice* voiceOf(VoiceId id) const;
    int groupIndex(std::string_view name) const;  // with the lock held
    bool inGroup(int group, int ancestor) const;  // with the lock held
    static void end(Voice& v);
    static double stepFor(const AudioClip& clip, float pitch);
    void mixVoice(Voice& v, float* out, float* tap, int frames, float gain);

    mutable std::mutex mutex_;
    std::vector<Group> groups_;
    std::vector<MixerSnapshot> snapshots_;
    std::array<Voice, kMaxVoices> voices_{};
    std::array<float, kMaxGroups> groupGain_{};
    uint64_t nextStartOrder_ = 1;
    int64_t transitionElapsed_ = 0;
    int64_t transitionLength_ = 0;
    int64_t framesMixed_ = 0;
    float limiterGain_ = 1;
};

}  // namespace gs
