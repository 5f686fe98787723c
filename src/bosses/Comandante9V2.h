#pragma once
// Boss 9, the mine-runner: it hunts the ship in bursts of triple speed and fires all its guns one after the
// other every three seconds; every few hits it raises its shield for eight seconds, spins, either charges
// the ship or runs between random points, and calls in ships. It has two lives: the shots wear down one,
// the blasts of the field's bombs the other, and either spent kills it.

#include <glm/glm.hpp>
#include <vector>

#include "bosses/Comandante9.h"
#include "enemies/CreatorManager.h"
#include "enemies/poolCreator.h"
#include "game/Boundary.h"
#include "platform/render/Texture.h"

class ComandanteManager;

// On the body, beside its ComandanteManager and its Comandante9_ManagerV2 (both with this object as
// Padre); the agent is the root's. `Shield` is a child with its build-up and a sphere trigger.
class Comandante9V2 : public Comandante9 {
    GS_COMPONENT(Comandante9V2, Comandante9)
  public:
    gs::TextureRef textura;
    Boundary limites;  // where the defence's random points are drawn
    float ShootVelocity = 80;
    gs::Ref<poolCreator> ShootController;
    std::vector<gs::Ref<gs::GameObject>> ShootPosition;  // the guns, in firing order
    gs::Ref<gs::GameObject> Padre;                       // what spins in a defence
    gs::Ref<gs::GameObject> Shield;
    glm::vec3 punto{0};
    bool isShooting = false;
    gs::Ref<CreatorManager> creator;
    bool defenderse = false;
    int seguir = 0;  // the defence: 0 charges the ship, 1 runs between random points
    bool iniciar = false;

    static constexpr float kFireEvery = 3, kFireAgainAfter = 1.5f;
    static constexpr float kGunEvery = 0.2f;
    static constexpr float kShieldSeconds = 8, kCoverSeconds = 1;
    static constexpr float kShipsEvery = 1;
    static constexpr int kShipsAtMost = 30;
    static constexpr float kPointReached = 5;
    static constexpr float kSpinDegrees = 40, kSpinFactor = 0.2f;

    void Iniciar();
    void ActivarDefensa();
    void DestoyComandante();
    void Disparar();
    void instanciarNaves();
    void DefenseMovement();
    void randomVector();
    gs::Sequence shooting();
    gs::Sequence Defense();
    bool dead() const { return dead_; }

  protected:
    void start() override;
    void fixedUpdate() override;
    void onDisable() override;
    bool logsBursts() const override { return false; }

  private:
    ComandanteManager* life() const;
    void showShield(bool up);
    // Ends every timed thing of the fight: fire, bursts, the defence and its ships.
    void stopFighting();

    gs::SequenceHandle volley_, defence_;
    bool dead_ = false;
};

// Boss 9's second life, on the body: what the "Shield"-tagged blasts of the field's bombs take from it by
// the bomb's size, the blast's object named "Big" or "Little"; any other "Shield" contact takes nothing but
// still counts toward the next defence.
class Comandante9_ManagerV2 : public gs::Component {
    GS_COMPONENT(Comandante9_ManagerV2, gs::Component)
  public:
    float Vida = 100;
    gs::Ref<gs::GameObject> Padre;
    float ActualLife = 0;
    bool Defensa = false;  // while set, contacts do nothing
    int MaxDisparos = 10;  // contacts between two defences
    int disparos = 0;
    int BigMineDamage = 20, LittleMineDamage = 10;
    bool murio = false;  // the boss is dead, by whichever life

    static constexpr float kFloorReach = 500, kPlane = 2;

    void OnShoot(gs::Collider* other);
    void Morir();
    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void start() override;
    void onEnable() override;
};
