#pragma once
// Music and sound effects of the game, on the object named "AudioManager".

#include <array>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

// A clip made the first time it is asked for, so a start-up pays only for the music it plays at once.
class LazyClip {
  public:
    LazyClip() = default;
    explicit LazyClip(std::function<gs::ClipRef()> make) : make_(std::move(make)) {}
    LazyClip(gs::ClipRef clip) : clip_(std::move(clip)) {}  // NOLINT: a ready clip stands for itself
    const gs::ClipRef& get();

  private:
    std::function<gs::ClipRef()> make_;
    gs::ClipRef clip_;
};

// Plays the background track and every effect through its seven sources, and moves the mixer between
// the menus' and play's snapshots. Every clip, source and snapshot name is set by the scene; a manager
// left without them records what it is asked and stays silent.
class AudioManager : public gs::Component {
    GS_COMPONENT(AudioManager, gs::Component)
  public:
    // Each request, in order, as it arrived (what tests read): "PlayExplosion 5", "PlayOnClick refused"...
    // A long session keeps the latest kPlayedKept to kPlayedKept * 2 of them.
    std::vector<std::string> played;
    static constexpr size_t kPlayedKept = 5000;

    // Snapshot names of the mixer: 0 menus, 1 play.
    std::array<std::string, 2> AMS;
    // Background tracks: 0 main menu, 1 menus, 2 level, 3 boss level, 4 game over, 5 level won.
    std::vector<LazyClip> MusicaFondo;
    gs::Ref<gs::AudioSource> Music;         // the background track
    gs::Ref<gs::AudioSource> Audio1_Balas;  // the player's shots
    gs::Ref<gs::AudioSource> Audio2;        // enemy ships blowing up, explosions 7 and 8
    gs::Ref<gs::AudioSource> Audio3;        // gem pickups
    gs::Ref<gs::AudioSource> Music1;        // everything else
    gs::Ref<gs::AudioSource> Music2;        // the important change's sting, heard over the muted track
    gs::Ref<gs::AudioSource> Music3;        // the vortex loop
    std::vector<gs::ClipRef> Balas;         // by weapon id 0 to 6; 7 and 8 the bosses' charge and shot
    std::vector<gs::ClipRef> Explosiones;
    std::vector<gs::ClipRef> EfectosDiamantes;
    std::vector<gs::ClipRef> SonidosEspeciales;
    std::vector<gs::ClipRef> EfectosItems;
    gs::ClipRef Vortex;
    int TipoExplosion = 0;
    int TipoDiamante = 0;
    int TipoBala = 0;
    int TipoEfectosSonido = 0;
    int TipoItems = 0;
    int IDMusicFondo = 0;

    // The sting that marks a change of track, in SonidosEspeciales.
    static constexpr int kChangeSting = 10;
    static constexpr float kImportantWait = 0.5f;
    static constexpr float kBossTrackWait = 1.5f;  // the boss track comes in after a longer hush
    static constexpr int kBossTrack = 3;
    static constexpr float kEndPoll = 1;  // how often a waiting change looks whether the old track ended
    // A clip started more often than this in one frame (a formation shot down at once) is not started
    // again: every copy starts on the same sample, so it would only lay the same wave on top, 6 dB louder
    // and no richer, and push a pile of blasts into the limiter.
    static constexpr int kSameClipPerFrame = 1;

    void ChangeMusicaFondo(int id, bool importancia);
    void ChangeMusicSnapshot(int id, float time);
    void WichWeaponAudio(int id);
    void PlayBalaOnShoot();
    void PlayBalaOnShootComandante(int id);
    void PlayExplosionNaveOnShoot();
    void PlayDiamanteOnShoot();
    void PlayExplosion(int id);
    void PlayEfectosSonido(int id);
    void PlayEfectosItems(int id);
    void PlaySEOnMusic(int id);
    void PlayOnClick(bool Error);
    void PlayVortex();
    void StopVortex();

    // Test benches for the mix, run by hand: the play mix, and each busy sound over and over (the shot
    // every 0.2 s, a ship blowing up every 0.4 s, explosion TipoExplosion every 0.5 s, a gem every 0.75 s)
    // until the sequence is stopped.
    void PruebaAudio();
    gs::Sequence Prueba();
    gs::Sequence Prueba1();
    gs::Sequence Prueba2();
    gs::Sequence Prueba3();
    // Reports the vortex loop's volume as the loop starts (0) or stops (1); the volume stays as it is.
    gs::Sequence VortexVolume(int id);

    // A track change is waiting to start its track.
    bool changing() const { return change_.running(); }
    // The effects are held for a pause.
    bool effectsHeld() const { return held_; }

  protected:
    void update() override;
    void onApplicationQuit() override;

  private:
    enum class Table { Balas, Explosiones, EfectosDiamantes, SonidosEspeciales, EfectosItems };

    gs::Sequence CMF(bool importancia);
    // Calls `play` on this manager every `period` seconds for as long as the sequence runs.
    gs::Sequence repeat(void (AudioManager::*play)(), float period);
    void playChosenExplosion();
    void PlayMusicFondo();
    // The clip at `id` of a table, or null after one warning line per table and id when there is none.
    const gs::ClipRef* clipAt(Table table, int id);
    void once(const gs::Ref<gs::AudioSource>& source, Table table, int id);
    void record(std::string what);
    void hold(bool paused);

    gs::SequenceHandle change_;
    bool muted_ = false;  // an important change set the track's volume to 0 and has not played yet
    int snapshot_ = -1;   // the last snapshot asked for
    bool snapshotAskedWhileHeld_ = false;
    bool held_ = false;
    bool quit_ = false;
    std::set<std::pair<int, int>> warned_;
    int64_t startFrame_ = -1;
    std::vector<const gs::AudioClip*> startedThisFrame_;
};

// Plays one effect of the AudioManager each time its object is enabled.
class SoundsOnEnable : public gs::Component {
    GS_COMPONENT(SoundsOnEnable, gs::Component)
  public:
    int codigo = 0;  // the clip id
    int tipo = 0;    // 1 explosion, 2 special effect, 3 item effect
    gs::Ref<AudioManager> manager;

  protected:
    void start() override;
    void onEnable() override;

  private:
    void findManager();
};
