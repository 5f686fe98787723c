/*
 * Moves a boss between random points, and at each it stops, turns toward the ship and fires
 * volleys before leaving. update drives this through arrive and depart, with llego marking that
 * the current stop has begun. A defence runs alongside as a timed sequence, and the defensa flag
 * it sets decides how the next stop fires and whether the ship's nearness may move the wave. Death
 * cancels all of it.
 */
#include "bosses/CMD4.h"

#include "bosses/BossLinks.h"
#include "bosses/BossShoot.h"
#include "bosses/CMDAnimationController.h"
#include "bosses/ComandanteManager.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"

GS_METHODS(CMD4, GS_METHOD(Iniciar), GS_METHOD(ActivarDefensa), GS_METHOD(DestoyComandante),
           GS_METHOD(DispararBalas))
GS_METHODS(OndaCMD4)

namespace {
// The last frame of a stop lands within float rounding of its four seconds: it still counts.
constexpr float kClockSlack = 1e-3f;
}  // namespace

glm::vec3 CMD4::randomPoint() {
    gs::Random& r = gs::gameRandom();
    const int x = r.range(-kPointX, kPointX);
    const int z = r.range(-kPointZ, kPointZ);
    return {float(x), 2, float(z)};
}

void CMD4::awake() {
    point = randomPoint();
    Player = links::playerShip();
    nav = gameObject()->getComponent<gs::NavAgent>();
}

void CMD4::Iniciar() {
    if (!dead_) iniciar = true;
}

ComandanteManager* CMD4::life() const {
    return gameObject()->getComponentInChildren<ComandanteManager>(true);
}

void CMD4::update() {
    if (!iniciar || Globals::Pause) return;
    gs::GameObject* ship = links::playerShip();
    if (!ship) return;
    Player = ship;
    gs::NavAgent* agent = nav.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    // The order is re-sent each frame until the point is near; only then does the stop's clock
    // matter.
    if (agent->remainingDistance() > kArrived) {
        agent->setDestination(point);
        return;
    }
    // arrive resets the clock, so the test below reads zero elapsed on a stop's first frame and
    // can't leave at once.
    if (!llego) arrive();
    if (gs::Time::time() - initialTime > kStopSeconds + kClockSlack) {
        depart();
        return;
    }
    gs::Transform& t = transform();
    glm::vec3 toShip = ship->transform().position() - t.position();
    toShip.y = 0;
    // Skipped when the ship is straight above or below, where there is no flat direction to face.
    if (glm::length(toShip) > 1e-4f) t.setRotation(gs::slerp(t.rotation(), gs::lookRotation(toShip), kTurn));
}

void CMD4::arrive() {
    llego = true;
    initialTime = gs::Time::time();
    nav->setIsStopped(true);
    detenerNav = true;
    // Chosen once per stop: a defence that begins or ends midway changes the rhythm only at the
    // next one. The first volley comes after one full interval.
    if (defensa) {
        invokeRepeating("DispararBalas", kDefenceVolleyEvery, kDefenceVolleyEvery);
        wave(true);
        if (Explosion) Explosion->setActive(true);
    } else {
        invokeRepeating("DispararBalas", kVolleyEvery, kVolleyEvery);
    }
}

void CMD4::depart() {
    cancelInvoke("DispararBalas");
    point = randomPoint();
    nav->setIsStopped(false);
    if (detenerNav) {
        wave(false);
        if (Explosion) Explosion->setActive(false);
        detenerNav = false;
    }
    // Set before llego is cleared, so that the boss already has its new target when update next
    // looks for an arrival.
    nav->setDestination(point);
    llego = false;
}

void CMD4::wave(bool out) {
    if (!animOnda) return;
    animOnda->setTrigger(out ? "Activar" : "Desactivar");
    animOnda->setBool("Activado", out);
}

void CMD4::DispararBalas() {
    bosses::fireVolley({positionShoots, shootCreator.get(), textura, shootVelocity});
}

void CMD4::ActivarDefensa() {
    // A request during a running defence is dropped; it neither restarts nor lengthens it.
    if (dead_ || defence_.running()) return;
    defence_ = startSequence(Defender());
}

gs::Sequence CMD4::Defender() {
    defensa = true;
    ComandanteManager* body = life();
    if (body) body->DEFENSA = true;
    if (nav) nav->speed = nav->acceleration = velocidadDefensa;
    co_await gs::waitSeconds(kDefenceSeconds);
    if (nav) nav->speed = nav->acceleration = velocidadNormal;
    defensa = false;
    if (animOnda) animOnda->setTrigger("Desactivar");
    if (body) body->DEFENSA = false;
}

void CMD4::DestoyComandante() {
    if (dead_) return;
    dead_ = true;
    // Nothing of the fight outlives the kill: no volley, no defence ending later, no wave left out.
    cancelInvoke();
    // Stopped midway, the sequence won't reach its closing lines, so the defence flag and the wave
    // are put back here.
    if (defence_.running()) stopSequence(defence_);
    defensa = false;
    wave(false);
    // Halts update; dead_ then keeps Iniciar from starting it again.
    iniciar = false;
    bosses::fallAndDie(nav.get(), *gameObject());
}

void CMD4::onDisable() {
    cancelInvoke();
}

void OndaCMD4::onTriggerEnter(gs::Collider& other) {
    if (other.compareTag("Player")) flare(true);
}

void OndaCMD4::onTriggerExit(gs::Collider& other) {
    if (other.compareTag("Player")) flare(false);
}

void OndaCMD4::flare(bool out) {
    CMD4* boss = padre.get();
    // During a defence the boss's own stops work the wave, so the ship coming or going must not
    // switch it.
    if (!boss || boss->defensa || boss->dead() || !onda) return;
    onda->setTrigger(out ? "Activar" : "Desactivar");
    onda->setBool("Activado", out);
}
