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
};
