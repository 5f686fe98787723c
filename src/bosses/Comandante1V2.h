#pragma once
// Boss 1, the rammer: it hunts the ship along the floor, lunges whenever shots strike it, and every few
// hits charges straight at a wall for ten seconds, untouchable, and sends out a shock wave when it gets
// there.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace gs {
class Animator;
class Collider;
class NavAgent;
class ParticleSystem;
}  // namespace gs

// The rammer's first version: it hunts the ship from its creation and lunges when hit, with no start, no
// defence and no win of its own; its kill only switches it off. Its lunges and chase are the rammer's.
class Comandante1 : public gs::Component {
    GS_COMPONENT(Comandante1, gs::Component)
  public:
    gs::Ref<gs::NavAgent> navmesh;
    gs::Ref<gs::GameObject> Player;
    float speed = 50;
    float acceleration = 100;
    float TimeSinceShoot = 0.5f;  // a lunge lasts this long after the last shot's contact ends
    float ActualSpeed = 0, ActualAcceleration = 0;
    bool onShoot = false;

    virtual void DestoyComandante();
    void Pruebas();
    virtual void Timer();
    bool dead() const { return dead_; }

    void onTriggerEnter(gs::Collider& other) override;
    void onTriggerExit(gs::Collider& other) override;

  protected:
    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;
    void surge();
    void chase();
    bool dead_ = false;
};

// Boss 1, as its template has it: on the body, beside its ComandanteManager (whose Padre is this object);
// the agent is the root's.
class Comandante1V2 : public Comandante1 {
    GS_COMPONENT(Comandante1V2, Comandante1)
  public:
    gs::Ref<gs::GameObject> explotion;
    gs::Ref<gs::ParticleSystem> particulas;  // the shock wave's sparks
    uint32_t myLayerMask = 0;                // what the charge aims at: the arena's walls
    gs::Ref<gs::Animator> anim;              // the shock wave: triggers "Activar" and "Desactivar"
    bool iniciar = false;
    bool defender = false;
    bool ondaActiva = false;

    static constexpr float kDefenceSeconds = 10;
    static constexpr float kWaveDistance = 10;  // how near its aim the charge lets the wave go
    static constexpr float kCameraBackAfterDeath = 2;
    static constexpr float kSwitchOffAfterCameraBack = 6;

    void Iniciar();
    void ActivarDefensa();
    void DestoyComandante() override;
    void Timer() override;
    void Ganar();
    void Desactivar();
    void Winner();
    // Makes the device vibrate (a controller's rumble on a desktop); the fight itself never asks for it.
    void vibrar();
    gs::Sequence ActiveDefense();
    void DefenseMovement();

  protected:
    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    gs::SequenceHandle defence_;
};
