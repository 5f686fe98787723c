#pragma once
// Boss 9's first pair, kept beside the fight's own: a chaser that bursts to triple speed every few
// seconds, and a mine life that the field's blasts wear down and that switches the boss off when spent.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace gs {
class Collider;
class NavAgent;
class Transform;
}  // namespace gs

namespace bosses {
// Puts `t` on the floor at the nearest point within `within`, at height `y`; left where it is when the
// floor is further.
void placeOnFloor(gs::Transform& t, float within, float y);
}  // namespace bosses

// Hunts the ship from its start, with a burst of `Multiplier` times the agent's speed, acceleration and
// turn for a second and a half every five seconds. It answers no start, defends not and fires not.
class Comandante9 : public gs::Component {
    GS_COMPONENT(Comandante9, gs::Component)
  public:
    float Multiplier = 3;
    gs::Ref<gs::GameObject> Player;
    gs::Ref<gs::NavAgent> navmesh;                       // its own or the nearest above it
    float aceleration = 0, speed = 0, angularSpeed = 0;  // the agent's own, taken at the start

    static constexpr float kBurstsFrom = 5, kBurstSeconds = 1.5f, kBurstsEvery = 5;

    gs::Sequence VelocityUp();
    bool bursting() const { return bursting_; }

  protected:
    void start() override;
    void fixedUpdate() override;
    // Whether each burst writes its line to the log; the fight's own version keeps quiet.
    virtual bool logsBursts() const { return true; }
    void restoreBase();

    gs::SequenceHandle bursts_;

  private:
    bool bursting_ = false;
};

// The first mine life: each "Shield" contact takes 20, and at none left the boss's object (its parent) is
// switched off, with no points and no death of its own.
class Comandante9_Manager : public gs::Component {
    GS_COMPONENT(Comandante9_Manager, gs::Component)
  public:
    float Vida = 100;
    float ActualLife = 0;

    static constexpr float kContactDamage = 20;
    static constexpr float kFloorReach = 500, kPlane = 2;

    void Pruebas();
    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void start() override;
    void onEnable() override;
};
