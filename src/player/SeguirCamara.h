#pragma once
// Followers: a rig that follows its target and recentres while a supernova or a boss is out, the copy of
// the player ship's place and heading, the copy of an object's place, and the decorative crystal that
// glides to the crystal counter.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"

namespace gs {
class Camera;
}

// Follows `objetivo` on x-z; while a supernova or a boss is out it drifts to the arena's centre, and after
// it catches up again over 50 steps with a growing factor.
class SeguirCamara : public gs::Component {
    GS_COMPONENT(SeguirCamara, gs::Component)
  public:
    static constexpr int kCatchUpSteps = 50;
    static constexpr float kCatchUpGrowth = 0.02f, kRestFactor = 0.1f, kRecentre = 0.05f;

    gs::Ref<gs::GameObject> objetivo;
    gs::Ref<gs::GameObject> Camara;
    gs::Ref<gs::Camera> cam;
    bool ver = false;
    bool ajustar = false;
    float factor = kRestFactor;
    int time_ = 0;

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    gs::NamedObject nova_{"SuperNova"};
    // Boss copies are named after their template; their bodies carry the tag.
    gs::TaggedObject boss_{"Boss"};
};

// Copies the player object's position and its heading (a pure yaw) each frame.
class PositionPlayer : public gs::Component {
    GS_COMPONENT(PositionPlayer, gs::Component)
  public:
    gs::Ref<gs::GameObject> player;

  protected:
    void update() override;
};

// Copies `objeto`'s position each physics step.
class Seguir : public gs::Component {
    GS_COMPONENT(Seguir, gs::Component)
  public:
    gs::Ref<gs::GameObject> objeto;

  protected:
    void fixedUpdate() override;
};

// A decorative crystal easing toward the crystal counter ("Cristales") and shrinking; it switches itself
// off within 5 of it.
class AnimationCrystal : public gs::Component {
    GS_COMPONENT(AnimationCrystal, gs::Component)
  public:
    static constexpr float kSmoothTime = 1.5f, kArrival = 5, kShrink = 0.012f;

    gs::Ref<gs::GameObject> destino;
    glm::vec3 v{0, 0, 0};

  protected:
    void start() override;
    void fixedUpdate() override;
};
