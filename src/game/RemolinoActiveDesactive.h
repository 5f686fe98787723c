#pragma once
// Switches the emission of the whirlpool's swirl of particles. It starts emitting when it first wakes; with
// `InactiveOnEndParticles`, stopping lets the last particles live on and hides the effect 15 s later.

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace gs {
class ParticleSystem;
}
class AudioManager;

class RemolinoActiveDesactive : public gs::Component {
    GS_COMPONENT(RemolinoActiveDesactive, gs::Component)
  public:
    gs::Ref<gs::ParticleSystem> particles;
    bool InactiveOnEndParticles = false;
    gs::Ref<AudioManager> AM;

    static constexpr float kEndLifetime = 8;

    void EmitParticles(bool t);
    // Waits 10 s, then stops the emission.
    gs::Sequence Prueba();
    // Waits 15 s, then hides this object.
    gs::Sequence DestoyByTime();

  protected:
    void start() override;
};
