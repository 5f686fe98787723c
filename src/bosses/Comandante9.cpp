/*
 * Sends an agent after the ship with timed bursts of speed, and keeps a separate life that
 * "Shield" contacts use up. start records the agent's speed, acceleration and turn before it
 * launches VelocityUp; the bursts and restoreBase both work from those records, so repeated bursts
 * never multiply each other. The life shares no state with the chaser and simply switches off its
 * parent object when spent.
 */
#include "bosses/Comandante9.h"

#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"

GS_METHODS(Comandante9)
GS_METHODS(Comandante9_Manager, GS_METHOD(Pruebas))

namespace bosses {

void placeOnFloor(gs::Transform& t, float within, float y) {
    gs::NavSample hit;
    if (gs::NavSurface::samplePosition(t.position(), within, hit))
        t.setPosition({hit.position.x, y, hit.position.z});
}

}  // namespace bosses

void Comandante9::start() {
    Player = links::playerShip();
    navmesh = gameObject()->getComponentInParent<gs::NavAgent>();
    if (gs::NavAgent* a = navmesh.get()) {
        aceleration = a->acceleration;
        speed = a->speed;
        angularSpeed = a->angularSpeed;
    }
    bursts_ = startSequence(VelocityUp());
}

void Comandante9::restoreBase() {
    bursting_ = false;
    if (gs::NavAgent* a = navmesh.get()) {
        a->acceleration = aceleration;
        a->angularSpeed = angularSpeed;
        a->speed = speed;
    }
}

// The pause counts from a burst's end: the first burst runs from 5 s to 6.5 s after the start and
// the next begins at 11.5 s. While Player is empty the burst is skipped and tried again 5 s later.
gs::Sequence Comandante9::VelocityUp() {
    co_await gs::waitSeconds(kBurstsFrom);
    while (gameObject()->activeInHierarchy()) {
        if (!Player) {
            co_await gs::waitSeconds(kBurstsEvery);
            continue;
        }
        if (logsBursts()) gs::log("Aceleration C9");
        bursting_ = true;
        if (gs::NavAgent* a = navmesh.get()) {
            a->acceleration = aceleration * Multiplier;
            a->angularSpeed = angularSpeed * Multiplier;
            a->speed = speed * Multiplier;
        }
        co_await gs::waitSeconds(kBurstSeconds);
        restoreBase();
        co_await gs::waitSeconds(kBurstsEvery);
    }
}

void Comandante9::fixedUpdate() {
    if (!Player || Globals::Pause) return;
    gs::NavAgent* a = navmesh.get();
    if (a && a->isActiveAndEnabled()) a->setDestination(Player->transform().position());
}

void Comandante9_Manager::start() {
    ActualLife = Vida;
    bosses::placeOnFloor(transform(), kFloorReach, kPlane);
}

void Comandante9_Manager::onEnable() {
    bosses::placeOnFloor(transform(), kFloorReach, kPlane);
}

void Comandante9_Manager::onTriggerEnter(gs::Collider& other) {
    if (!other.compareTag("Shield")) return;
    // From the default 100 the life goes 80, 60, 40, 20, 0, so the fifth contact switches the
    // parent off.
    ActualLife -= kContactDamage;
    if (ActualLife <= 0)
        if (gs::GameObject* boss = gameObject()->parent()) boss->setActive(false);
}

void Comandante9_Manager::Pruebas() {
    sendMessage("DestoyComandante");
}
