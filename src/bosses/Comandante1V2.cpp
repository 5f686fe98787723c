/*
 * Keeps an agent heading for the ship by renewing its destination on each unpaused physics step,
 * and changes its pace by swapping two pairs of speed and acceleration: the agent's own, saved in
 * awake, and the lunge's, set by surge and undone by Timer. The derived boss stands until Iniciar,
 * and charges instead of chasing while defender is up, a flag that ActiveDefense raises and
 * lowers. Once dead_ is set, further hits, starts and defences are turned away, and the end runs
 * as a chain of delayed calls from DestoyComandante through Desactivar to Winner.
 */
#include "bosses/Comandante1V2.h"

#include <limits>

#include "bosses/BossLinks.h"
#include "bosses/ComandanteManager.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/services/Vibration.h"

GS_METHODS(Comandante1, GS_METHOD(DestoyComandante), GS_METHOD(Pruebas), GS_METHOD(Timer))
GS_METHODS(Comandante1V2, GS_METHOD(Iniciar), GS_METHOD(ActivarDefensa), GS_METHOD(DestoyComandante),
           GS_METHOD(Timer), GS_METHOD(Ganar), GS_METHOD(Desactivar), GS_METHOD(Winner), GS_METHOD(vibrar))

void Comandante1::awake() {
    Player = links::playerShip();
    navmesh = gameObject()->getComponentInParent<gs::NavAgent>();
    if (navmesh) {
        ActualSpeed = navmesh->speed;
        ActualAcceleration = navmesh->acceleration;
    }
    // The agent's own pace has to be saved by now: Pruebas overwrites it with the lunge's, and a
    // later save would make Timer restore the lunge as the normal pace.
    Pruebas();
}

void Comandante1::surge() {
    if (!navmesh) return;
    navmesh->speed = speed;
    navmesh->acceleration = acceleration;
}

void Comandante1::Pruebas() {
    surge();
    invoke("Timer", TimeSinceShoot);
}

void Comandante1::Timer() {
    onShoot = false;
    if (!navmesh) return;
    navmesh->speed = ActualSpeed;
    navmesh->acceleration = ActualAcceleration;
}

void Comandante1::onTriggerEnter(gs::Collider& other) {
    if (dead_ || other.tag() != "Shoot") return;
    surge();
    onShoot = true;
}

void Comandante1::onTriggerExit(gs::Collider&) {
    if (dead_) return;
    onShoot = false;
    invoke("Timer", TimeSinceShoot);
}

void Comandante1::chase() {
    // Between a death and the revival there is no ship: the boss keeps going where it was going.
    gs::GameObject* ship = links::playerShip();
    if (!ship) return;
    Player = ship;
    if (navmesh && navmesh->isActiveAndEnabled()) navmesh->setDestination(ship->transform().position());
}

void Comandante1::fixedUpdate() {
    if (!Globals::Pause) chase();
}

void Comandante1::DestoyComandante() {
    if (dead_) return;
    dead_ = true;
    cancelInvoke();
    gs::log("sss");
    gameObject()->setActive(false);
}

void Comandante1::onDisable() {
    // Delayed calls outlive the object: a boss switched off must not act again in a later level.
    cancelInvoke();
}

void Comandante1V2::awake() {
    if (particulas) particulas->stop();
    Comandante1::awake();
}

// Held off during a defence, so a Timer left over from a shot just before it cannot slow the
// charge.
void Comandante1V2::Timer() {
    if (!defender) Comandante1::Timer();
}

void Comandante1V2::Iniciar() {
    if (!dead_) iniciar = true;
}

void Comandante1V2::fixedUpdate() {
    if (!iniciar || Globals::Pause) return;
    if (defender)
        DefenseMovement();
    else
        chase();
}

void Comandante1V2::ActivarDefensa() {
    if (dead_ || defence_.running()) return;
    defence_ = startSequence(ActiveDefense());
}

gs::Sequence Comandante1V2::ActiveDefense() {
    defender = true;
    auto* life = gameObject()->getComponent<ComandanteManager>();
    if (life) life->DEFENSA = true;
    surge();
    co_await gs::waitSeconds(kDefenceSeconds);
    defender = false;
    if (life) life->DEFENSA = false;
    if (navmesh && navmesh->isActiveAndEnabled()) navmesh->setIsStopped(false);
    if (anim) anim->setTrigger("Desactivar");
    if (particulas) particulas->stop();
    // defender is already down here; with it still up, Timer would do nothing and the boss would
    // keep its charging pace.
    invoke("Timer", 0.5f);
    chase();
    ondaActiva = false;
}

// The ray follows the body's facing and gives the agent the first wall it meets, or the world's
// origin when it meets none. ondaActiva lets the wave out once per charge; the agent then stands
// until ActiveDefense releases it.
void Comandante1V2::DefenseMovement() {
    if (!navmesh || !navmesh->isActiveAndEnabled()) return;
    gs::Transform& t = transform();
    gs::RaycastHit hit;
    const bool wall = gs::Physics::raycast(t.position(), t.forward(), std::numeric_limits<float>::infinity(),
                                           hit, myLayerMask);
    navmesh->setDestination(wall ? hit.point : glm::vec3(0));
    if (navmesh->remainingDistance() <= kWaveDistance && !ondaActiva) {
        if (anim) anim->setTrigger("Activar");
        if (particulas) particulas->play();
        ondaActiva = true;
        navmesh->setIsStopped(true);
    }
}

void Comandante1V2::DestoyComandante() {
    if (dead_) return;
    dead_ = true;
    // Nothing of the fight goes on past the kill: no lunge ends, no charge finishes, no wave stays out.
    cancelInvoke();
    // A stopped sequence never reaches its closing lines, so defender, the sparks and the wave's
    // animation are put back by hand below.
    if (defence_.running()) stopSequence(defence_);
    defender = false;
    if (particulas) particulas->stop();
    if (ondaActiva && anim) anim->setTrigger("Desactivar");
    bosses::exitOnSideOf(transform().position().x);
    if (navmesh) navmesh->setEnabled(false);
    iniciar = false;
    bosses::cameraState(2);
    Ganar();
    if (explotion) explotion->setActive(true);
    // Has to be asked for after the cancelInvoke above, which would have wiped it out. The camera
    // goes back 2 s after the kill and Winner follows 6 s later, 8 s in all.
    invoke("Desactivar", kCameraBackAfterDeath);
}

void Comandante1V2::Ganar() {
    bosses::winLevel();
}

void Comandante1V2::Desactivar() {
    bosses::cameraState(1);
    // The wreck no longer kills on contact.
    gameObject()->setTag("Default");
    if (gs::GameObject* root = gameObject()->parent()) root->setTag("Default");
    invoke("Winner", kSwitchOffAfterCameraBack);
}

void Comandante1V2::Winner() {
    if (gs::GameObject* root = gameObject()->parent()) root->setActive(false);
}

void Comandante1V2::vibrar() {
    gs::vibration().vibrate();
}

// The base cancels the delayed calls only; the defence is a sequence and needs its own stop.
void Comandante1V2::onDisable() {
    Comandante1::onDisable();
    if (defence_.running()) stopSequence(defence_);
}
