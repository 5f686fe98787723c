#pragma once
// Boss 7, the roamer: one commander that wanders between random points of the arena (past its edges too,
// going as near as the floor lets it), and every few seconds halts to fire its beams: either it turns on the
// ship, rolls, and fires the beams of its two fore prongs and then the one of its nose, or it fires a
// broadside from both flanks. The tips of its prongs take the player's shots as its body does.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace gs {
class Collider;
class NavAgent;
}  // namespace gs
class AudioManager;

// On the body, under the root that carries the agent and the Comandante7_Manager. The body's
// ComandanteManager has the root as Padre: the kill reaches the manager, which passes it on here.
class Comandante7 : public gs::Component {
    GS_COMPONENT(Comandante7, gs::Component)
  public:
    std::vector<gs::Ref<gs::GameObject>> Lasers;  // beam emitters: 0, 1, 2, 3 and the last one fire
    std::vector<gs::Ref<gs::GameObject>> ps;      // 0 and 1: the trails
    gs::Ref<gs::GameObject> Explosion;
    gs::Ref<AudioManager> AM;
    gs::Ref<gs::GameObject> Player;
    gs::Ref<gs::NavAgent> navmesh;  // on the root
    bool move = true;               // roaming is on
    glm::vec3 Rand{0};              // the roaming target

    // Roaming targets: x in [-kRoamX, kRoamX), z in [-kRoamZ, kRoamZ), whole numbers.
    static constexpr int kRoamX = 200, kRoamZ = 100;
    static constexpr float kArrived = 4;  // this near its target, it picks the next one
    // The attack sequence's times.
    static constexpr float kFirstAttackAfter = 3;
    static constexpr float kHaltTurn = 0.6f, kLookSeconds = 0.5f;
    static constexpr float kRollDegrees = 360, kRollSeconds = 3, kRollToBeams = 2;
    static constexpr float kBetweenBeams = 0.5f, kAfterBeams = 2, kTrailsBack = 1.5f;
    static constexpr int kRollChances = 7;  // in 10: the roll and the fore beams, else the broadside
    static constexpr int kRoamSecondsFrom = 3, kRoamSecondsTo = 6;  // whole seconds, the last excluded
    static constexpr int kChargeSound = 7, kShotSound = 8;

    // The kill: it stops where it is with everything it does, and explodes.
    void DestoyComandante();
    // The attack sequence, looping for as long as the boss is in play; started with the roaming.
    gs::Sequence Laser();
    bool dead() const { return dead_; }

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    gs::GameObject* root() const;
    static glm::vec3 roamTarget();
    void fire(size_t beam) const;
    void sound(int id) const;
    // The trails stop emitting (what is out fades), or are hidden, or come back.
    void stopTrails() const;
    void showTrails(bool shown) const;

    bool dead_ = false;
};

// On the boss root, the object whose switch-off ends the fight. It hears the kill from the body's life,
// passes it to the commander below, and once the explosion has shown switches the root off, sends the
// ship out on the side the commander fell and posts "MuerteBoss".
class Comandante7_Manager : public gs::Component {
    GS_COMPONENT(Comandante7_Manager, gs::Component)
  public:
    // From the kill to the switch-off: the blast shows half a second in, and plays out over two more.
    static constexpr float kExplosionShown = 2.5f;

    // The end of the fight; a second kill changes nothing.
    void DestoyComandante();
    // Boss 7 has no defence.
    void ActivarDefensa() {}
    // The root off and the end posted, with the fly-out's side given first.
    void endFight();
    bool ending() const { return ending_; }

  protected:
    void onDisable() override;

  private:
    float lastKilledX_ = 0;
    bool ending_ = false;
};

// On each tip hit zone, a child of the body: every player shot that touches it is passed to the body's
// life by "onShoot", past the checks of the body's own contact. The body's life counts a shot once,
// whichever of its zones the shot crosses.
class Comandante7_puntas : public gs::Component {
    GS_COMPONENT(Comandante7_puntas, gs::Component)
  public:
    void onTriggerEnter(gs::Collider& other) override;
};
