#pragma once
// The mega ray, an attack its animation carries out, which cannot be fired again for twelve seconds; and
// the logger of what a ray's particles touch.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace gs {
class Animator;
class GameObject;
}  // namespace gs

// On the object whose animator plays the ray: its trigger "Disparar" fires it.
class MegaRayo : public gs::Component {
    GS_COMPONENT(MegaRayo, gs::Component)
  public:
    bool shooting = false;  // a shot runs, or its lock holds
    gs::Ref<gs::Animator> anim;

    static constexpr float kLockSeconds = 12;

    // Fires the ray unless the last shot is still within its lock.
    void Disparo();
    gs::Sequence disparo();

  protected:
    void awake() override;
};

// Writes the tag of whatever a ray's particles touch to the log, and does nothing else. The engine's
// particles touch nothing, so only a direct call reaches it.
class PlayerMuertePorRayo : public gs::Component {
    GS_COMPONENT(PlayerMuertePorRayo, gs::Component)
  public:
    void onParticleCollision(gs::GameObject& other);
};
