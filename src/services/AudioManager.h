#pragma once
// Music and sound effects of the game, on the object named "AudioManager".

#include <string>
#include <vector>

#include "platform/core/Component.h"

// For now it remembers what it was asked to play, in order, so play can be checked before the game's
// sounds exist.
class AudioManager : public gs::Component {
    GS_COMPONENT(AudioManager, gs::Component)
  public:
    std::vector<std::string> played;

    void PlayExplosionNaveOnShoot() { played.push_back("PlayExplosionNaveOnShoot"); }
    void PlayDiamanteOnShoot() { played.push_back("PlayDiamanteOnShoot"); }
    void PlayExplosion(int id) { played.push_back("PlayExplosion " + std::to_string(id)); }
    void PlayEfectosSonido(int id) { played.push_back("PlayEfectosSonido " + std::to_string(id)); }
    void PlayEfectosItems(int id) { played.push_back("PlayEfectosItems " + std::to_string(id)); }
    void PlayBalaOnShoot() { played.push_back("PlayBalaOnShoot"); }
    void ChangeMusicaFondo(int id, bool important) {
        played.push_back("ChangeMusicaFondo " + std::to_string(id) + (important ? " important" : ""));
    }
    void ChangeMusicSnapshot(int id, float seconds) {
        played.push_back("ChangeMusicSnapshot " + std::to_string(id) + " " + std::to_string(seconds));
    }
    void WichWeaponAudio(int weapon) { played.push_back("WichWeaponAudio " + std::to_string(weapon)); }
    void PlayOnClick(bool error) { played.push_back(error ? "PlayOnClick refused" : "PlayOnClick"); }
    void PlaySEOnMusic(int id) { played.push_back("PlaySEOnMusic " + std::to_string(id)); }
};
