#pragma once
// A gem pickup: bursts out of a wreck, drifts, homes in on the player when near, and adds a gem on arrival.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioManager;

class FreePosition : public gs::Component {
    GS_COMPONENT(FreePosition, gs::Component)
  public:
    glm::vec3 MovingVector{0, 0, 0};
    int PuntosDeGemas = 1;
    int Puntos = 2;
    float Velocidad = 150;
    float distanciaDelPlayer = 25;
    bool onUnactive = false;
    int contador = 0;
    bool move = false;
    float timeTrailRender = 0.65f;
    gs::Ref<AudioManager> AM;

    // Launches the gem: a diagonal drift, visual shown, active, fading out after 3 s unless collected.
    void GetParameter();
    void TrasnsitionToUnactive();
    void Unactive();

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    void showVisual(bool on);
};
