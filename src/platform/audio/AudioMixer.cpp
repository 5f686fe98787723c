/*
 * Turns started clips into one limited stereo stream. `play` puts a clip into a voice slot; `mix`
 * works out the group gains, has `mixVoice` add each sounding voice, then applies the limiter.
 * Transitions change the group volumes that the next `mix` reads. The public calls take the one
 * mutex, which is not recursive, so they use the private helpers while holding it and not each
 * other. Making samples and freeing finished clips are separate game-thread steps that do their
 * slow part after the lock is released.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace gs {

AudioMixer::AudioMixer() {
    // Master must come first: its parent of -1 ends every walk up the tree, and `play` falls back
    // to index 0 for a bad group.
    groups_.push_back(Group{"Master", -1, 1, 1, 1, false});
}

// ---------------------------------------------------------------------------------------------------------
// Groups and snapshots

int AudioMixer::groupIndex(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return int(i);
    return -1;
}

int AudioMixer::addGroup(std::string name, float volume, std::string_view parent) {
    std::lock_guard lock(mutex_);
    // An existing group is returned as it is; the volume and parent passed this time are ignored.
    if (const int existing = groupIndex(name); existing >= 0) return existing;
    const int p = groupIndex(parent);
    if (p < 0) {
        logError(cat("Mixer group ", name, ": no parent group ", parent));
        return -1;
    }
    // `groupGain_` is a fixed array of this size, indexed by group.
    if (groups_.size() >= kMaxGroups) {
        logError(cat("Mixer group ", name, ": the mixer holds ", kMaxGroups, " groups at most"));
        return -1;
    }
    volume = std::clamp(volume, 0.0f, 1.0f);
    groups_.push_back(Group{std::move(name), p, volume, volume, volume, false});
    return int(groups_.size() - 1);
}

int AudioMixer::findGroup(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return groupIndex(name);
}

bool AudioMixer::setGroupVolume(std::string_view name, float volume) {
    std::lock_guard lock(mutex_);
    const int g = groupIndex(name);
    if (g < 0) return false;
    groups_[size_t(g)].volume = std::clamp(volume, 0.0f, 1.0f);
    groups_[size_t(g)].moving = false;  // a volume set by hand wins over a transition in progress
    return true;
}

// Gives the group's own volume without its parents' share, and 0 for an unknown name.
float AudioMixer::groupVolume(std::string_view name) const {
    std::lock_guard lock(mutex_);
    const int g = groupIndex(name);
    return g < 0 ? 0.0f : groups_[size_t(g)].volume;
}

int AudioMixer::addSnapshot(MixerSnapshot snapshot) {
    std::lock_guard lock(mutex_);
    // An unknown group is only logged and its entry kept, so it takes part once a group of that
    // name is added.
    for (const auto& [group, volume] : snapshot.volumes)
        if (groupIndex(group) < 0) logError(cat("Mixer snapshot ", snapshot.name, ": no group ", group));
    for (size_t i = 0; i < snapshots_.size(); ++i)
        if (snapshots_[i].name == snapshot.name) {
            // Replaced in place, so an index handed out earlier now means the new snapshot.
            snapshots_[i] = std::move(snapshot);
            return int(i);
        }
    snapshots_.push_back(std::move(snapshot));
    return int(snapshots_.size() - 1);
}

int AudioMixer::findSnapshot(std::string_view name) const {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < snapshots_.size(); ++i)
        if (snapshots_[i].name == name) return int(i);
    return -1;
}

bool AudioMixer::transitionTo(std::string_view snapshot, float seconds) {
    // `findSnapshot` has released the lock when it returns, so the overload below can take it
    // again. The index stays good because snapshots are never removed.
    const int s = findSnapshot(snapshot);
    if (s < 0) {
        logError(cat("Mixer snapshot ", snapshot, " does not exist"));
        return false;
    }
    return transitionTo(s, seconds);
}

bool AudioMixer::transitionTo(int snapshot, float seconds) {
    std::lock_guard lock(mutex_);
    if (snapshot < 0 || size_t(snapshot) >= snapshots_.size()) {
        logError(cat("Mixer snapshot ", snapshot, " does not exist"));
        return false;
    }
    // Groups the new snapshot does not name stop where the last transition left them.
    for (Group& g : groups_) g.moving = false;
    for (const auto& [name, volume] : snapshots_[size_t(snapshot)].volumes) {
        const int gi = groupIndex(name);
        if (gi < 0) continue;
        Group& g = groups_[size_t(gi)];
        g.transitionFrom = g.volume;
        g.transitionTo = std::clamp(volume, 0.0f, 1.0f);
        g.moving = true;
    }
    transitionElapsed_ = 0;
    transitionLength_ = std::max<int64_t>(0, std::llround(double(seconds) * 1e6));
    if (transitionLength_ == 0)
        for (Group& g : groups_)
            if (g.moving) {
                g.volume = g.transitionTo;
                g.moving = false;
            }
    return true;
}

bool AudioMixer::transitioning() const {
    std::lock_guard lock(mutex_);
    return std::any_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.moving; });
}

void AudioMixer::advanceTransitions(int64_t unscaledMicros) {
    std::lock_guard lock(mutex_);
    if (std::none_of(groups_.begin(), groups_.end(), [](const Group& g) { return g.moving; })) return;
    transitionElapsed_ =
        std::min(transitionLength_, transitionElapsed_ + std::max<int64_t>(0, unscaledMicros));
    // Halfway through a move from 1.0 to 0.2, t is 0.5 and the volume 0.6. The last step assigns
    // the target itself, so rounding leaves no remainder, and a length of zero never reaches the
    // division.
    const bool done = transitionElapsed_ >= transitionLength_;
    const float t = done ? 1.0f : float(double(transitionElapsed_) / double(transitionLength_));
    for (Group& g : groups_) {
        if (!g.moving) continue;
        g.volume = done ? g.transitionTo : g.transitionFrom + (g.transitionTo - g.transitionFrom) * t;
        g.moving = !done;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Voices

AudioMixer::Voice* AudioMixer::voiceOf(VoiceId id) {
    if (!id || id.slot >= kMaxVoices) return nullptr;
    Voice& v = voices_[id.slot];
    // A voice in its fade-out is no longer active, so its handle finds nothing and the fade cannot
    // be paused or altered.
    return v.generation == id.generation && v.active ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::voiceOf(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->voiceOf(id);
}

void AudioMixer::end(Voice& v) {
    // Only a voice that could be heard needs a fade. A paused or held one is skipped by `mix`, so
    // its fade would never run down and the slot would stay busy. Ending a voice twice does not
    // restart its fade.
    if (v.active && !v.paused && !v.held) v.fadeLeft = kFadeFrames;
    v.active = false;
}

double AudioMixer::stepFor(const AudioClip& clip, float pitch) {
    // A 24000 Hz clip at pitch 2 gives a step of 1, at pitch 1 a step of 0.5. The lower clamp
    // keeps the step above zero, so a voice always moves forward.
    return double(std::clamp(pitch, 0.01f, 4.0f)) * clip.sampleRate() / kOutputRate;
}

VoiceId AudioMixer::play(ClipRef clip, const PlayParams& params) {
    if (!clip || clip->empty()) return {};
    // Declared before the guard and so destroyed after it: if this was the last reference, the
    // samples are freed with the mutex already released.
    ClipRef replaced;  // let go of outside the lock
    std::lock_guard lock(mutex_);
    int slot = -1;
    // Slots are tried in order of harm: first one that is silent, then one that is only fading
    // out.
    for (int i = 0; i < kMaxVoices && slot < 0; ++i)
        if (!voices_[size_t(i)].busy()) slot = i;
    for (int i = 0; i < kMaxVoices && slot < 0; ++i)
        if (!voices_[size_t(i)].active) slot = i;  // a fade-out may be cut short
    if (slot < 0) {
        // Every voice is sounding: the oldest one-shot gives way, main clips never do.
        uint64_t oldest = UINT64_MAX;
        for (int i = 0; i < kMaxVoices; ++i) {
            const Voice& v = voices_[size_t(i)];
            if (v.params.oneShot && v.startOrder < oldest) {
                oldest = v.startOrder;
                slot = i;
            }
        }
    }
    if (slot < 0) {
        logWarning(cat("Mixer: all ", kMaxVoices, " voices hold main clips; ", clip->name(), " not played"));
        return {};
    }
    Voice& v = voices_[size_t(slot)];
    replaced = std::move(v.clip);
    v.clip = std::move(clip);
    // Makes handles to the slot's previous voice stale. The count is at least 1 here, so a
    // handle's default generation of 0 never matches.
    ++v.generation;
    v.startOrder = nextStartOrder_++;
    v.position = 0;
    v.step = stepFor(*v.clip, params.pitch);
    v.params = params;
    // `mix` uses this index on `groupGain_` unchecked, so a bad one becomes Master here.
    v.params.group = params.group >= 0 && size_t(params.group) < groups_.size() ? params.group : 0;
    v.params.volume = std::clamp(params.volume, 0.0f, 1.0f);
    v.params.scale = std::max(0.0f, params.scale);
    v.active = true;
    v.paused = false;
    v.held = false;
    v.fadeLeft = 0;
    return VoiceId{uint32_t(slot), v.generation};
}

void AudioMixer::stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    if (Voice* v = voiceOf(voice)) end(*v);
}

void AudioMixer::stopOwner(uint32_t owner) {
    // Owner 0 marks voices that belong to no one; going on would stop all of them together.
    if (owner == 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.active && v.params.owner == owner) end(v);
}

void AudioMixer::stopAll() {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) end(v);
}

void AudioMixer::setPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(mutex_);
    // Pausing is kept apart from holding: a voice moves on only when neither flag is set.
    if (Voice* v = voiceOf(voice)) v->paused = paused;
}

void AudioMixer::setLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = voiceOf(voice)) v->params.loop = loop;
}

void AudioMixer::setPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = voiceOf(voice)) {
        v->params.pitch = pitch;
        // Only the step changes; the position stays, so the sound goes on from the same point at
        // the new speed.
        v->step = stepFor(*v->clip, pitch);
    }
}

void AudioMixer::setOwnerVolume(uint32_t owner, float volume) {
    if (owner == 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.active && v.params.owner == owner) v.params.volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioMixer::inGroup(int group, int ancestor) const {
    // A group counts as inside itself, and the walk ends at Master's parent, -1.
    for (int g = group; g >= 0; g = groups_[size_t(g)].parent)
        if (g == ancestor) return true;
    return false;
}

bool AudioMixer::holdGroup(std::string_view group, bool hold) {
    std::lock_guard lock(mutex_);
    const int g = groupIndex(group);
    if (g < 0) return false;
    // Holding takes active voices only, so fades already running still finish. Releasing goes by
    // where a voice sits, not by which call held it: releasing Master also frees voices held
    // through a child group.
    for (Voice& v : voices_)
        if (hold ? v.active && inGroup(v.params.group, g) : v.held && inGroup(v.params.group, g))
            v.held = hold;
    return true;
}

bool AudioMixer::isActive(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voiceOf(voice) != nullptr;
}

bool AudioMixer::isPaused(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = voiceOf(voice);
    return v && v->paused;
}

int AudioMixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

void AudioMixer::releaseFinished() {
    std::array<ClipRef, kMaxVoices> done;
    {
        std::lock_guard lock(mutex_);
        // The references move out under the lock, but the clips are let go when `done` is
        // destroyed, after the inner scope has unlocked.
        for (size_t i = 0; i < voices_.size(); ++i)
            if (!voices_[i].busy() && voices_[i].clip) done[i] = std::move(voices_[i].clip);
    }
}

void AudioMixer::makePlayingClips() {
    std::array<ClipRef, kMaxVoices> unmade;
    {
        std::lock_guard lock(mutex_);
        // Copied, not moved: the voice still needs its clip, and the copy keeps it alive if the
        // voice ends while its samples are being made.
        for (size_t i = 0; i < voices_.size(); ++i)
            if (voices_[i].busy() && voices_[i].clip && !voices_[i].clip->made()) unmade[i] = voices_[i].clip;
    }
    for (const ClipRef& clip : unmade)
        if (clip) clip->samples();
}

// ---------------------------------------------------------------------------------------------------------
// Output

void AudioMixer::mixVoice(Voice& v, float* out, float* tap, int frames, float gain) {
    const AudioClip& clip = *v.clip;
    const int64_t n = clip.frames();
    const double length = double(n);
    if (!out) {
        // Moving on without output: the same positions as mixing, found in one step; nothing to fade.
        v.fadeLeft = 0;
        // From position 900 in a clip of 1000 frames, 256 frames at step 1 reach 1156: a loop goes
        // on at 156, any other voice ends. The samples are not touched, so a clip made later stays
        // unmade.
        v.position += v.step * frames;
        if (v.position >= length) {
            if (v.params.loop)
                v.position = std::fmod(v.position, length);
            else
                v.active = false;
        }
        return;
    }
    const float* s = clip.samples().data();
    const bool stereo = clip.channels() == 2;
    for (int i = 0; i < frames; ++i) {
        // Reads between two frames by linear interpolation: position 2.25 takes three quarters of
        // frame 2 and one quarter of frame 3. Without a loop, the last frame is its own neighbour,
        // which keeps the read inside the clip.
        const auto i0 = int64_t(v.position);
        const float frac = float(v.position - double(i0));
        int64_t i1 = i0 + 1;
        if (i1 >= n) i1 = v.params.loop ? 0 : n - 1;  // a loop reads across its seam
        float l, r;
        if (stereo) {
            l = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * frac;
            r = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * frac;
        } else {
            l = r = s[i0] + (s[i1] - s[i0]) * frac;
        }
        float g = gain;
        // The gain starts at 192/192 and falls to 1/192 on the last frame.
        if (v.fadeLeft > 0) g *= float(v.fadeLeft--) / kFadeFrames;
        out[2 * i] += l * g;
        out[2 * i + 1] += r * g;
        if (tap) {
            tap[2 * i] += l * g;
            tap[2 * i + 1] += r * g;
        }
        if (!v.busy()) return;  // the fade-out is done
        v.position += v.step;
        if (v.position >= length) {
            if (v.params.loop) {
                // The remainder is taken because one step can pass a very short clip more than
                // once.
                v.position = std::fmod(v.position, length);
            } else {
                v.active = false;
                // Clears a fade that outlasts the clip; otherwise the voice would stay busy and
                // the next frame would read past the end.
                v.fadeLeft = 0;
                return;
            }
        }
    }
}

void AudioMixer::mix(float* out, int frames, std::span<const MixTap> taps) {
    if (frames <= 0) return;
    if (out) std::memset(out, 0, sizeof(float) * size_t(frames) * 2);
    // Voices moved on without output write no samples, so the taps are dropped and their buffers
    // left untouched.
    if (!out) taps = {};
    for (const MixTap& t : taps) std::memset(t.out, 0, sizeof(float) * size_t(frames) * 2);
    std::lock_guard lock(mutex_);
    // Parents are always added before their children, so one pass gives every chain's product.
    for (size_t g = 0; g < groups_.size(); ++g)
        groupGain_[g] =
            groups_[g].volume * (groups_[g].parent >= 0 ? groupGain_[size_t(groups_[g].parent)] : 1.0f);
    for (Voice& v : voices_) {
        if (!v.busy() || v.paused || v.held) continue;
        // Reading the samples here would run the maker while the lock is held.
        if (out && !v.clip->made()) continue;
        float* tap = nullptr;
        for (const MixTap& t : taps)
            if (inGroup(v.params.group, t.group)) {
                tap = t.out;
                break;
            }
        // Volume 0.8, scale 0.5 and a group chain of 0.5 give a gain of 0.2.
        mixVoice(v, out, tap, frames, v.params.volume * v.params.scale * groupGain_[size_t(v.params.group)]);
    }
    if (out)
        for (int i = 0; i < frames; ++i) {
            float& l = out[2 * i];
            float& r = out[2 * i + 1];
            const float loudest = std::max(std::fabs(l), std::fabs(r));
            const float room = loudest > kCeiling ? kCeiling / loudest : 1.0f;
            // A peak of 2.0 drops the gain to 0.5 on that very frame. If quiet follows, each frame
            // wins back 1/2400 of what is missing, so the next gain is about 0.5002. The gain is
            // kept between calls, so recovery runs smoothly across block edges.
            limiterGain_ = std::min(room, limiterGain_ + (1.0f - limiterGain_) * kLimiterRecovery);
            // The gain already brings the peak down to the ceiling; the clamp catches what
            // rounding leaves over.
            l = std::clamp(l * limiterGain_, -kCeiling, kCeiling);
            r = std::clamp(r * limiterGain_, -kCeiling, kCeiling);
            for (const MixTap& t : taps) {
                t.out[2 * i] *= limiterGain_;
                t.out[2 * i + 1] *= limiterGain_;
            }
        }
    // Counted with or without output, and also when no voice sounded.
    framesMixed_ += frames;
}

int64_t AudioMixer::framesMixed() const {
    std::lock_guard lock(mutex_);
    return framesMixed_;
}

}  // namespace gs
