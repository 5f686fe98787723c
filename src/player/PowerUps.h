#pragma once
// A power-up capsule: it drifts over the arena, wobbling in circles and bouncing off the walls, until the
// player's shots have taken its life; then it gives its kind's effect and goes a second later.

#include <array>

#include "game/Boundary.h"
#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/core/Ref.h"

namespace gs {
class Rigidbody;
}

// Kind 4, a shield, unless its creator sets `id` right after making it, before its first frame: that is
// when the kind's colour and life are taken. The first four effects are items 2, 8, 6 and 1 without their
// missions and sounds; the fifth is the ship's speed boost.
class PowerUps : public gs::Component {
    GS_COMPONENT(PowerUps, gs::Component)
  public:
    static constexpr int kShield = 4;
    static constexpr float kDriftPeriod = 3, kWobbleRadius = 0.4f, kRemoval = 1;
    static constexpr float kShieldSeconds = 15;
    // The drift speeds drawn on each axis: whole numbers from -8 to 7.
    static constexpr int kDriftFrom = -8, kDriftTo = 8;

    struct Kind {
        int life;
        gs::Color color;
    };
    // Kinds 1 to 5: helper drone, mirror clone, multi-shot, shield, speed boost.
    static constexpr std::array<Kind, 5> kKinds{{
        {100, {1, 0, 0, 1}},
        {150, {0, 1, 0, 1}},
        {75, {1, 0.92f, 0.016f, 1}},
        {50, {0, 0, 1, 1}},
        {25, {0, 0, 0, 1}},
    }};

    int id = kShield;
    int vida = 0;
    float vx = 0, vy = 0;  // drift on x and on z
    Boundary limites;
    gs::Ref<gs::Rigidbody> r;
    float time_ = 0;  // the wobble's clock

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;

  private:
    gs::Sequence drift();
    void giveEffect() const;
};
