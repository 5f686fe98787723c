/*
 * Turns one source's settings into voices in the world's mixer. Loop, volume and pitch are stored
 * before being passed on, so values set while there is no mixer still count at the next play. The
 * main clip is followed through one voice handle; one-shots leave no handle behind and are reached
 * only by the source's id, which goes with each voice as its owner.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace gs {

GS_METHODS(AudioSource, GS_METHOD(play), GS_METHOD(stop), GS_METHOD(pause), GS_METHOD(unPause))

AudioMixer* AudioSource::mixer(bool create) const {
    // Only play and playOneShot pass create; stopping or changing a setting must not bring an
    // audio system into being.
    World* w = world();
    if (!w) return nullptr;
    if (auto* s = w->findSystem<AudioSystem>()) return &s->mixer();
    return create ? &w->system<AudioSystem>().mixer() : nullptr;
}

PlayParams AudioSource::params(bool oneShot, float scale) const {
    PlayParams p;
    p.volume = volume_;
    p.scale = scale;
    p.pitch = oneShot ? 1.0f : pitch_;
    // A looping one-shot could not be stopped by itself, as its handle is not kept.
    p.loop = oneShot ? false : loop_;
    p.owner = id();
    p.oneShot = oneShot;
    return p;
}

void AudioSource::setClip(ClipRef clip) {
    if (clip == clip_) return;
    if (AudioMixer* m = mixer(false)) m->stop(main_);
    clip_ = std::move(clip);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (AudioMixer* m = mixer(false)) m->setLoop(main_, loop);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioMixer* m = mixer(false)) m->setOwnerVolume(id(), volume_);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.01f, 4.0f);
    if (AudioMixer* m = mixer(false)) m->setPitch(main_, pitch_);
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        logWarning(cat("AudioSource on ", name(), " cannot play: it is disabled or its object inactive"));
        return;
    }
    if (!clip_) return;
    AudioMixer* m = mixer(true);
    m->stop(main_);
    PlayParams p = params(false, 1);
    p.group = m->findGroup(group_);
    if (p.group < 0) {
        logError(cat("AudioSource on ", name(), ": no mixer group ", group_, "; playing through Master"));
        p.group = 0;
    }
    main_ = m->play(clip_, p);
}

void AudioSource::stop() {
    if (AudioMixer* m = mixer(false)) m->stop(main_);
    main_ = {};
}

void AudioSource::pause() {
    if (AudioMixer* m = mixer(false)) m->setPaused(main_, true);
}

void AudioSource::unPause() {
    if (AudioMixer* m = mixer(false)) m->setPaused(main_, false);
}

bool AudioSource::isPlaying() const {
    const AudioMixer* m = mixer(false);
    return m && m->isActive(main_) && !m->isPaused(main_);
}

void AudioSource::playOneShot(const ClipRef& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        logWarning(cat("AudioSource on ", name(), " cannot play: it is disabled or its object inactive"));
        return;
    }
    if (!clip) return;
    AudioMixer* m = mixer(true);
    PlayParams p = params(true, volumeScale);
    // An unknown group gives a negative index, which becomes 0, so a one-shot falls back to Master
    // without the error that play logs.
    p.group = std::max(0, m->findGroup(group_));
    m->play(clip, p);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) play();
}

void AudioSource::onDisable() {
    // The owner id catches one-shots as well as the main clip. No position is kept, so enabling
    // again starts the clip over, and only with playOnAwake set.
    if (AudioMixer* m = mixer(false)) m->stopOwner(id());
    main_ = {};
}

}  // namespace gs
