#pragma once
// A sound player on a game object.

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace gs {

class AudioMixer;

// Plays one main clip (play, stop, pause, loop) and any number of one-shots through a mixer group. Its
// volume is a fader for everything it plays, one-shots included, and follows changes while they sound.
// Disabling the source or deactivating its object stops all of it.
class AudioSource : public Component {
    GS_COMPONENT(AudioSource, Component)
  public:
    // Starts the clip each time the source becomes enabled and active.
    bool playOnAwake = false;

    const ClipRef& clip() const { return clip_; }
    // A different clip stops the main clip that is playing.
    void setClip(ClipRef clip);
    bool loop() const { return loop_; }
    // Clearing loop while the clip plays lets it finish the pass it is in.
    void setLoop(bool loop);
    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    const std::string& group() const { return group_; }
    // The mixer group the next play goes through ("Effects" unless set).
    void setGroup(std::string group) { group_ = std::move(group); }

    // Starts the clip from its beginning, replacing the main clip if it was playing; one-shots go on.
    void play();
    // Stops the main clip; one-shots run to their end.
    void stop();
    void pause();
    void unPause();
    // The main clip is sounding (not paused, not ended).
    bool isPlaying() const;
    // Plays a clip once at this source's volume times the scale, beside the main clip.
    void playOneShot(const ClipRef& clip, float volumeScale = 1);

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    AudioMixer* mixer(bool create) const;
    PlayParams params(bool oneShot, float scale) const;

    ClipRef clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    std::string group_ = "Effects";
    VoiceId main_;
};

}  // namespace gs
