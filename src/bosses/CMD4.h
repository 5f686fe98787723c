#pragma once
// Boss 4, the gunner: it runs from one random point of the arena to the next, and at each stands four
// seconds turning on the ship and firing volleys; a shock wave flares round it when the ship comes near.
// Every few hits it defends: fifteen seconds untouchable, quicker, firing faster, the wave out and a
// burst at every stop.

#include <glm/glm.hpp>
#include <vector>

#include "enemies/poolCreator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/Texture.h"

namespace gs {
class Animator;
class Collider;
class NavAgent;
}  // namespace gs
class ComandanteManager;

// On the boss root, beside its agent and its CMDAnimationController.
class CMD4 : public gs::Component {
    GS_COMPONENT(CMD4, gs::Component)
  public:
    gs::Ref<gs::Animator> animOnda;  // triggers "Activar", "Desactivar"; boolean "Activado"
    gs::Ref<gs::GameObject> Explosion;
    float shootVelocity = 150;
    gs::TextureRef textura;
    gs::Ref<poolCreator> shootCreator;
    std::vector<gs::Ref<gs::GameObject>> positionShoots;
    float velocidadNormal = 0;
    float velocidadDefensa = 0;
    glm::vec3 point{0};
    bool llego = true;
    float initialTime = -5;
    bool detenerNav = false;
    bool defensa = false;
    bool iniciar = false;
    gs::Ref<gs::GameObject> Player;
    gs::Ref<gs::NavAgent> nav;

    static constexpr float kArrived = 5;  // remaining distance at which a point is reached
    static constexpr float kStopSeconds = 4;
    static constexpr float kVolleyEvery = 0.5f;
    static constexpr float kDefenceVolleyEvery = 0.3f;
    static constexpr float kDefenceSeconds = 15;
    static constexpr float kTurn = 0.1f;  // of the way to facing the ship, each frame of a stop
    // Where the points are drawn: x from -160 to 159, z from -70 to 69.
    static constexpr int kPointX = 160, kPointZ = 70;

    void Iniciar();
    void ActivarDefensa();
    void DestoyComandante();
    void DispararBalas();
    gs::Sequence Defender();
    // A random point of the arena on the play plane.
    static glm::vec3 randomPoint();
    bool dead() const { return dead_; }

  protected:
    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    void arrive();
    void depart();
    void wave(bool out);
    ComandanteManager* life() const;

    gs::SequenceHandle defence_;
    bool dead_ = false;
};

// On the shock wave's reach: the wave flares as the ship comes in and calms as it leaves, unless a
// defence holds it out.
class OndaCMD4 : public gs::Component {
    GS_COMPONENT(OndaCMD4, gs::Component)
  public:
    gs::Ref<gs::Animator> onda;
    gs::Ref<CMD4> padre;

    void onTriggerEnter(gs::Collider& other) override;
    void onTriggerExit(gs::Collider& other) override;

  private:
    void flare(bool out);
};
