#pragma once
// Boss 5, the sentry: it makes the round of the arena's four corners, stops at each to turn on the ship and
// fire, and every few hits runs to the middle, opens the whirlpool round itself and spins there, untouchable,
// until the whirlpool closes.

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/Texture.h"

namespace gs {
class NavAgent;
}
class ComandanteManager;
class GameController;
class poolCreator;

// On the boss root, beside its agent and its entry and death staging; the body's ComandanteManager has
// the root as Padre.
class CMD5Movement : public gs::Component {
    GS_COMPONENT(CMD5Movement, gs::Component)
  public:
    std::array<glm::vec3, 4> Esquinas{};  // the round, in order
    glm::vec3 centro{0, 2, 0};            // where it defends
    float DeltaShootTime = 0.5f;          // between volleys at a corner
    gs::Ref<poolCreator> ShootCreator;
    std::vector<gs::Ref<gs::GameObject>> balaPosition;  // the muzzles
    float ShootVelocity = 90;
    gs::TextureRef textura;
    int Position = 0;     // the corner it heads for next
    bool contar = false;  // the current stop has begun
    float tiempo = 0;     // when the current stop began
    bool defender = false;
    bool iniciar = false;
    gs::Ref<gs::NavAgent> navmesh;
    gs::Ref<gs::GameObject> player;
    gs::Ref<GameController> Controller;

    static constexpr float kArrived = 5;  // how near a corner, or the middle, counts as there
    static constexpr float kStopSeconds = 5;
    static constexpr float kDefenceSeconds = 10;
    static constexpr float kTurnFactor = 0.1f;  // of the way to facing the ship, each step of a stop
    static constexpr float kSpinDegrees = 40, kSpinFactor = 0.3f;

    void Iniciar();
    void ActivarDefensa();
    void DestoyComandante();
    void Movement();
    void DefenseMovement();
    void Disparar();
    gs::Sequence defensa();
    // Whether the whirlpool showing now is the one this boss opened.
    bool holdsWhirlpool() const { return whirlpoolOpened_; }
    bool dead() const { return dead_; }

  protected:
    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    ComandanteManager* life() const;
    gs::GameObject* whirlpool() const;
    void openWhirlpool();
    // Closes the whirlpool if this boss opened it, and puts it back where the level keeps it.
    void closeWhirlpool();
    // Ends every timed thing of the fight: the volleys, the defence.
    void stopFighting();

    gs::SequenceHandle defence_;
    bool dead_ = false;
    bool whirlpoolOpened_ = false;
    glm::vec3 whirlpoolHome_{0};
};

// Boss 5's first version, on a body: it drifts to one random point inside the walls and flips over now and
// then. No template uses it; it has no start, no defence, and its kill changes nothing.
class Comandante5 : public gs::Component {
    GS_COMPONENT(Comandante5, gs::Component)
  public:
    gs::Ref<gs::NavAgent> navmesh;
    glm::vec3 destino{0, 2, 0};
    bool hasDestino = false;

    static constexpr float kFirstFlipAfter = 1;
    static constexpr float kFlipSeconds = 3;
    static constexpr float kRestMin = 4.1f, kRestMax = 10;

    void DestoyComandante() {}
    gs::Sequence vibrate();

  protected:
    void awake() override;
    void fixedUpdate() override;
};
