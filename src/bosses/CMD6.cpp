/*
 * Runs boss 6's fight from update, which picks one of three behaviours each frame: spin in the
 * middle during a defence, rush ahead while the beams fire, or chase the ship. The flags defensa
 * and IsLaserShoting make that choice, and timed calls and the Defender sequence set them. The
 * beam timer runs from creation, and laser itself turns down the calls that come at the wrong
 * moment. stopFighting undoes the timed state for both the kill and a switch-off.
 */
#include "bosses/CMD6.h"

#include <limits>

#include "bosses/BossLinks.h"
#include "bosses/BossShoot.h"
#include "bosses/ComandanteManager.h"
#include "bosses/Laser.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/PhysicsWorld.h"

GS_METHODS(CMD6, GS_METHOD(Iniciar), GS_METHOD(ActivarDefensa), GS_METHOD(DestoyComandante), GS_METHOD(laser),
           GS_METHOD(DesactivarLaser), GS_METHOD(dispararBalas))

void CMD6::awake() {
    // The calls come at 6, 13, 20 seconds and so on from creation, whether or not the fight has
    // begun.
    invokeRepeating("laser", kFirstBeamsAfter, kBeamsEvery);
    nav = gameObject()->getComponent<gs::NavAgent>();
    player = links::playerShip();
    // Read here, before any beam has slowed the agent; read during a rush, the halved speed would
    // become the normal one.
    velocidadNoLaser = nav ? nav->speed : 0;
    VelocidadLaser = velocidadNoLaser * 0.5f;
}

void CMD6::Iniciar() {
    if (!dead_) iniciar = true;
}

ComandanteManager* CMD6::life() const {
    return gameObject()->getComponentInChildren<ComandanteManager>(true);
}

void CMD6::update() {
    if (!iniciar || dead_) return;
    // A paused game stands still: no game time passes, and nothing turns either.
    if (Globals::Pause || gs::Time::deltaTime() <= 0) return;
    gs::NavAgent* agent = nav.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    if (defensa) {
        if (agent->remainingDistance() > kArrived) {
            agent->setDestination({0, 0, 0});
            return;
        }
        const float yaw = gs::eulerAngles(transform().rotation()).y;
        // A quarter of the way to 40 degrees ahead, about 10 degrees each frame.
        transform().setRotation(
            gs::slerp(transform().rotation(), gs::euler(0, yaw + kSpinDegrees, 0), kSpinFactor));
        return;
    }
    player = links::playerShip();
    if (IsLaserShoting)
        MoverseHaciaElfrente();
    else if (player)
        agent->setDestination(player->transform().position());
}

// Looks along the boss's own forward and heads for the first thing hit in myLayerMask. With no hit
// the agent keeps its last destination. The ray is cast anew each frame, so the target shifts as
// the boss turns.
void CMD6::MoverseHaciaElfrente() {
    gs::NavAgent* agent = nav.get();
    if (!agent || !agent->isActiveAndEnabled()) return;
    const gs::Transform& t = transform();
    gs::RaycastHit hit;
    if (gs::Physics::raycast(t.position(), t.forward(), std::numeric_limits<float>::infinity(), hit,
                             myLayerMask))
        agent->setDestination({hit.point.x, 2, hit.point.z});
}

void CMD6::laser() {
    if (!iniciar || defensa || dead_ || !gameObject()->activeInHierarchy()) return;
    for (const gs::Ref<Laser>& beam : lasers)
        if (beam) beam->CreateLaser();
    IsLaserShoting = true;
    if (nav) nav->speed = VelocidadLaser;
    // The rush lasts 2.5 of the 7 seconds between calls, so it is over before the next beams. A
    // defence doesn't cancel this call, so the speed comes back even if one begins mid-rush.
    invoke("DesactivarLaser", kBeamSeconds);
}

void CMD6::DesactivarLaser() {
    IsLaserShoting = false;
    if (nav) nav->speed = velocidadNoLaser;
}

void CMD6::ActivarDefensa() {
    if (dead_ || defence_.running()) return;
    defence_ = startSequence(Defender());
}

gs::Sequence CMD6::Defender() {
    defensa = true;
    if (ComandanteManager* l = life()) l->DEFENSA = true;
    if (nav && nav->isActiveAndEnabled()) nav->setDestination({0, 0, 0});
    // Volleys hold off for 4 seconds, which gives the boss time to run to the middle; the
    // remaining 11 seconds at four a second make about 44.
    invokeRepeating("dispararBalas", kVolleysFrom, kVolleysEvery);
    co_await gs::waitSeconds(kDefenceSeconds);
    cancelInvoke("dispararBalas");
    defensa = false;
    if (ComandanteManager* l = life()) l->DEFENSA = false;
}

void CMD6::dispararBalas() {
    bosses::fireVolley({spawnPosition, balasCreator.get(), textura, shootVelocity});
}

void CMD6::stopFighting() {
    cancelInvoke();
    if (defence_.running()) stopSequence(defence_);
    defensa = false;
    // cancelInvoke has just dropped the pending DesactivarLaser, so the normal speed must be put
    // back by hand.
    if (IsLaserShoting) DesactivarLaser();
}

void CMD6::DestoyComandante() {
    if (dead_) return;
    dead_ = true;
    stopFighting();
    // A dead boss draws no beam: switched off, a beam ends where it is, and kills nothing.
    for (const gs::Ref<Laser>& beam : lasers)
        if (beam) beam->gameObject()->setActive(false);
    iniciar = false;
    bosses::fallAndDie(nav.get(), *gameObject());
}

void CMD6::onDisable() {
    // Delayed calls outlive the object: a boss switched off must not fire or rush again.
    stopFighting();
}
