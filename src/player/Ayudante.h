#pragma once
// The helper drone: it hops around the player ship to alternating sides, turns toward the enemy ships near
// the ship and fires at them.

#include <glm/glm.hpp>

#include "game/Boundary.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gs {
class NavAgent;
}

// The game controller shows it for its time (item 2, the drone capsule). It moves only from 0.75 s after
// each showing. Its shots are ordinary player shots from the pool among its children, without a sound.
// Only the drone named "Ayudante" fires by itself; the touch panel's manual fire reaches any drone tagged so.
class Ayudante : public gs::Component {
    GS_COMPONENT(Ayudante, gs::Component)
  public:
    static constexpr const char* kName = "Ayudante";
    static constexpr float kStartDelay = 0.75f, kFirstCall = 0.1f;
    // Farther than this from the ship it heads straight back to it.
    static constexpr float kLeash = 30;
    // Ships nearer the ship than this become the target while they stay in touch.
    static constexpr float kTargetRange = 25;
    static constexpr int kHopFrom = 20, kHopTo = 30;  // whole units from the ship, the last excluded

    bool BegingShoot = false;  // manual fire is running
    // The arena: a hop toward a wall ends inside it.
    Boundary limites;
    float d1 = 0;
    float tiempo = 0.6f;  // seconds between hops and between shots
    float Distancia = 0;
    gs::Ref<gs::GameObject> spawn2;  // the second muzzle
    bool turno = false;              // the first muzzle fires next
    int aAnterior = 1, zAnterior = 1;
    glm::vec3 v{0, 0, 0};  // the ease's velocity
    gs::Ref<gs::NavAgent> nav;
    gs::Ref<gs::GameObject> Player;
    gs::Ref<gs::GameObject> shootController;  // the first muzzle
    gs::Ref<gs::GameObject> g;                // the target
    bool rotar_ = false;
    float WAIT = 0, ACTUAL = 0;  // a shot only when now - ACTUAL > WAIT * 0.5
    glm::vec3 destino{0, 2, 0};
    bool iniciar = false;
    bool isquit = false;
    // The drone's look, which rolls at each hop while it has a target: the body keeps its aim.
    gs::Ref<gs::GameObject> modelo;

    void setIniciar() { iniciar = true; }
    // The next hop: beside the ship, on the side opposite the last one, on a random side on z.
    void changePosDestination();
    void Disparar();
    // The touch panel's manual fire.
    void shooting();
    void DontShooting();

    void onTriggerEnter(gs::Collider& other) override;
    void onTriggerStay(gs::Collider& other) override;
    void onApplicationQuit() override { isquit = true; }

  protected:
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;

  private:
    void aimAt(gs::Collider& other);
};
