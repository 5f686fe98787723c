/*
 * Runs boss 5's fight as a state machine on the physics step: fixedUpdate picks the corner round
 * or the defence, and nothing moves until Iniciar has been called or after the kill. Position,
 * contar and tiempo carry the round from step to step, while the defensa sequence times the
 * defence and flips the flag that switches between the two movements. Volleys come from a
 * repeating call that each stop starts and ends. The kill and a switch-off both go through
 * stopFighting, which also gives back a whirlpool the boss opened. Comandante5, at the end, is a
 * separate and simpler drifter that shares none of this state.
 */
#include "bosses/CMD5Movement.h"

#include "bosses/BossLinks.h"
#include "bosses/BossShoot.h"
#include "bosses/ComandanteManager.h"
#include "enemies/CreatorManager.h"
#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"

// invokeRepeating and cancelInvoke find Disparar by its string, so renaming a method here means
// changing its strings too.
GS_METHODS(CMD5Movement, GS_METHOD(Iniciar), GS_METHOD(ActivarDefensa), GS_METHOD(DestoyComandante),
           GS_METHOD(Disparar))
GS_METHODS(Comandante5, GS_METHOD(DestoyComandante))

namespace {

// The yaw, in degrees, of looking from `from` toward `to` on the plane.
float yawToward(const glm::vec3& from, const glm::vec3& to) {
    // Only the yaw is kept, so a ship higher or lower than the boss doesn't tilt it.
    return gs::eulerAngles(gs::lookRotation(to - from)).y;
}

}  // namespace

void CMD5Movement::awake() {
    navmesh = gameObject()->getComponent<gs::NavAgent>();
    player = links::playerShip();
    Controller = links::gameController();
}

void CMD5Movement::Iniciar() {
    if (!dead_) iniciar = true;
}

ComandanteManager* CMD5Movement::life() const {
    return gameObject()->getComponentInChildren<ComandanteManager>(true);
}

gs::GameObject* CMD5Movement::whirlpool() const {
    return Controller ? Controller->agujero.get() : nullptr;
}

void CMD5Movement::fixedUpdate() {
    if (!iniciar || dead_) return;
    if (defender)
        DefenseMovement();
    else
        Movement();
}

// One corner stop spread over many steps: travel, begin the stop once, turn while it lasts, then
// leave. Each step does one of these and returns.
void CMD5Movement::Movement() {
    gs::NavAgent* agent = navmesh.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    const glm::vec3& corner = Esquinas[Position];
    if (agent->remainingDistance() > kArrived) {
        agent->setDestination(corner);
        return;
    }
    // contar makes this block run once per stop; without it every step would start another
    // repeating volley. With the default DeltaShootTime of 0.5 the first volley comes half a
    // second in, and a five-second stop gives about ten.
    if (!contar) {
        contar = true;
        tiempo = gs::Time::time();
        invokeRepeating("Disparar", DeltaShootTime, DeltaShootTime);
        agent->setIsStopped(true);
        // Moves on to the next corner already, wrapping from 3 to 0, so a defence that cuts the
        // stop short sends the boss onward and not back here. The agent gets no new destination
        // until the stop ends, which keeps its remaining distance small.
        Position = (Position + 1) % static_cast<int>(Esquinas.size());
    }
    // The time test comes before the search for the ship, so a stop still ends on time when there
    // is no ship to face.
    if (gs::Time::time() - tiempo < kStopSeconds) {
        if (!player) player = links::playerShip();
        if (!player) return;
        const float yaw = yawToward(transform().position(), player->transform().position());
        // Each step closes a tenth of the angle that is left: 90 degrees off turns 9, then 8.1, so
        // the boss slows as it lines up and a moving ship can outrun its aim.
        transform().setRotation(gs::slerp(transform().rotation(), gs::euler(0, yaw, 0), kTurnFactor));
        return;
    }
    agent->setDestination(Esquinas[Position]);
    agent->setIsStopped(false);
    contar = false;
    cancelInvoke("Disparar");
}

void CMD5Movement::Disparar() {
    bosses::fireVolley({balaPosition, ShootCreator.get(), textura, ShootVelocity});
}

void CMD5Movement::ActivarDefensa() {
    // A defence already running is left to finish; a second one would end on its own clock and
    // clear the flags under the first.
    if (dead_ || defence_.running()) return;
    defence_ = startSequence(defensa());
}

// The ten seconds count from here, run to the middle included, so a boss that starts far off spins
// for less. The agent is read again after each wait, since it may have been switched off or
// removed meanwhile.
gs::Sequence CMD5Movement::defensa() {
    cancelInvoke("Disparar");
    gs::NavAgent* agent = navmesh.get();
    if (agent && agent->isActiveAndEnabled()) {
        agent->setDestination(centro);
        // A corner stop may have left the agent halted, and it must be released to reach the
        // middle.
        agent->setIsStopped(false);
    }
    defender = true;
    if (ComandanteManager* l = life()) l->DEFENSA = true;
    co_await gs::waitSeconds(kDefenceSeconds);
    defender = false;
    if (ComandanteManager* l = life()) l->DEFENSA = false;
    agent = navmesh.get();
    if (agent && agent->isActiveAndEnabled()) {
        // DefenseMovement halts the agent in the middle; without this release the round wouldn't
        // go on.
        agent->setIsStopped(false);
        agent->setDestination(Esquinas[Position]);
    }
    closeWhirlpool();
    co_await gs::waitSeconds(0.1f);
    agent = navmesh.get();
    if (agent && agent->isActiveAndEnabled()) agent->setIsStopped(false);
}

void CMD5Movement::DefenseMovement() {
    gs::NavAgent* agent = navmesh.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    agent->setDestination(centro);
    if (agent->remainingDistance() > kArrived) return;
    agent->setIsStopped(true);
    gs::GameObject* hole = whirlpool();
    // Runs every step of the spin, so the test on the whirlpool keeps openWhirlpool from running
    // again and storing the middle as its home.
    if (hole && !hole->activeSelf()) openWhirlpool();
    const float yaw = gs::eulerAngles(transform().rotation()).y;
    // Aims 40 degrees past the present yaw and goes 0.3 of the way, about 12 degrees a step. The
    // target moves along with the boss, so the spin keeps its speed.
    transform().setRotation(
        gs::slerp(transform().rotation(), gs::euler(0, yaw + kSpinDegrees, 0), kSpinFactor));
}

void CMD5Movement::openWhirlpool() {
    gs::GameObject* hole = whirlpool();
    if (!hole) return;
    // The whirlpool opens round the boss, so the pull draws the ship toward the spinning body; where the
    // level keeps it comes back when it closes.
    whirlpoolHome_ = hole->transform().position();
    // Only x and z move to the middle; the height stays the level's.
    hole->transform().setPosition({centro.x, whirlpoolHome_.y, centro.z});
    whirlpoolOpened_ = true;
    Controller->ActiveRemolino(true);
}

void CMD5Movement::closeWhirlpool() {
    // A whirlpool the level showed before the boss reached the middle is the level's, not the boss's.
    if (!whirlpoolOpened_) return;
    // Cleared first, so a second call, such as a switch-off after the kill, does nothing.
    whirlpoolOpened_ = false;
    if (Controller) Controller->ActiveRemolino(false);
    if (gs::GameObject* hole = whirlpool()) hole->transform().setPosition(whirlpoolHome_);
}

// Stopping the sequence skips everything after its wait, so the flags and the whirlpool it would
// have put right are handled here.
void CMD5Movement::stopFighting() {
    cancelInvoke();
    if (defence_.running()) stopSequence(defence_);
    defender = false;
    contar = false;
    // Closed before the win that the kill brings: a whirlpool that the boss opened is no level's whirlpool
    // left untouched.
    closeWhirlpool();
}

void CMD5Movement::DestoyComandante() {
    if (dead_) return;
    // Set before anything else, so that a second kill, a late Iniciar or a new defence is turned
    // away while the boss falls.
    dead_ = true;
    stopFighting();
    iniciar = false;
    bosses::fallAndDie(navmesh.get(), *gameObject());
}

void CMD5Movement::onDisable() {
    // Delayed calls outlive the object: a boss switched off or thrown away neither fires nor holds the
    // whirlpool open.
    stopFighting();
}

void Comandante5::awake() {
    navmesh = gameObject()->getComponentInParent<gs::NavAgent>();
    gs::GameObject* managerObject = gs::findWithTag(links::kManagerNavesTag);
    auto* manager = managerObject ? managerObject->getComponent<CreatorManager>() : nullptr;
    gs::GameObject* left = manager ? manager->WallPosition("Left") : nullptr;
    gs::GameObject* right = manager ? manager->WallPosition("Right") : nullptr;
    gs::GameObject* up = manager ? manager->WallPosition("Up") : nullptr;
    gs::GameObject* down = manager ? manager->WallPosition("Down") : nullptr;
    // Started before the walls are checked, so a body without them still flips in place.
    startSequence(vibrate());
    if (!left || !right || !up || !down) {
        gs::logError("Comandante5: no enemy manager with its four walls; it stays where it is");
        return;
    }
    gs::Random& r = gs::gameRandom();
    const float x = r.range(left->transform().position().x, right->transform().position().x);
    const float z = r.range(up->transform().position().z, down->transform().position().z);
    destino = {x, 2, z};
    hasDestino = true;
}

void Comandante5::fixedUpdate() {
    if (!hasDestino || Globals::Pause) return;
    if (navmesh && navmesh->isActiveAndEnabled()) navmesh->setDestination(destino);
}

// The loop ends by itself once the parent is gone or inactive. The shortest rest, 4.1 seconds,
// outlasts the 3-second flip, so the angles are reset only after the tween is over.
gs::Sequence Comandante5::vibrate() {
    co_await gs::waitSeconds(kFirstFlipAfter);
    for (;;) {
        gs::GameObject* parent = gameObject()->parent();
        if (!parent || !parent->activeInHierarchy()) break;
        gs::Tween::rotateAdd(*gameObject(), {360, 0, 0}, kFlipSeconds);
        co_await gs::waitSeconds(gs::gameRandom().range(kRestMin, kRestMax));
        transform().setLocalEulerAngles({0, 90, 0});
    }
}
