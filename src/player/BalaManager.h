#pragma once
// A player shot (also the helper drone's and the mirror clone's): its flight, what it does on contact and
// how hard it hits.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gs {
class Rigidbody;
}
class poolCreator;

// Ships, bosses and pickups read the damage of the shot that touched them. A shot flies through the
// player's own things and the bosses' bullets and beams, stops and bursts on walls, pickups and bosses, and
// leaves play at once on anything else (the mine of weapon 6 brakes and bursts there instead). On an object
// named "Explosion" it is only a damage carrier: no body, no visuals.
class BalaManager : public gs::Component {
    GS_COMPONENT(BalaManager, gs::Component)
  public:
    static constexpr int kMineWeapon = 6;

    int destruccionPower = 1;
    gs::Ref<gs::Rigidbody> bala;
    float multiplicador = 80;                 // speed along the muzzle's direction
    gs::Ref<gs::GameObject> PARTICULASHIJAS;  // hit burst
    gs::Ref<gs::GameObject> child;            // the visible body
    gs::Ref<gs::GameObject> Parent;           // a second visible part, hidden for the mine
    float tiempo = 0.6f;                      // seconds before a mine brakes by itself
    gs::Ref<gs::GameObject> particulasBala;   // trail
    glm::vec3 velocidad{0, 0, 0};             // the last velocity given

    int getDestruccionPower() const { return destruccionPower; }
    // What a hit by `shot` takes from a life: its shot's power, none when it carries no shot.
    static int damageOf(const gs::Collider& shot);
    // Flights begun: one each time the shot comes into play. What it crosses twice tells one flight from
    // the next.
    uint32_t flights() const { return flights_; }

    // Takes a shot from the pool, puts it at the muzzle (turned as the muzzle when asked) and launches it
    // along the muzzle's forward direction.
    static BalaManager* fireFrom(poolCreator& pool, const gs::Transform& muzzle, bool turnAsMuzzle);

    // Launches the shot along v (a unit direction), at `multiplicador` times it, heading where it flies.
    void setVelocity(glm::vec3 v);
    void Frenar();
    void Desaparecer();
    void Ocultar();

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    bool isCarrier() const;
    static bool mineWeapon();
    void show(const gs::Ref<gs::GameObject>& part, bool shown);
    void burst();

    uint32_t flights_ = 0;
};
