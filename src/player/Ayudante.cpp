/*
 * Moves, turns and fires the helper drone. onEnable starts timers by method name: one lets
 * fixedUpdate begin, one picks a new hop point every `tiempo` seconds and, for automatic fire, one
 * runs Disparar. The trigger callbacks choose the target through aimAt; fixedUpdate turns toward
 * it while easing to `destino`, or back to the ship when too far away. Disparar launches pooled
 * shots along the drone's own forward, so turning the body aims the fire.
 */
#include "player/Ayudante.h"

#include <algorithm>
#include <cmath>

#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "player/BalaManager.h"
#include "player/PlayerController.h"

GS_METHODS(Ayudante, GS_METHOD(setIniciar), GS_METHOD(changePosDestination), GS_METHOD(Disparar),
           GS_METHOD(shooting), GS_METHOD(DontShooting))

namespace {

constexpr const char* kHop = "changePosDestination";
constexpr const char* kFire = "Disparar";

// The yaw alone of a rotation, as a rotation.
glm::quat yawOf(const glm::quat& q) {
    // Pitch and roll are dropped, so the drone stays level even when its target is higher or
    // lower.
    return gs::euler(0, gs::eulerAngles(q).y, 0);
}

}  // namespace

void Ayudante::start() {
    if (!nav) nav = gameObject()->getComponent<gs::NavAgent>();
    if (nav) nav->updateRotation = false;
}

void Ayudante::onEnable() {
    iniciar = false;
    isquit = false;
    invoke("setIniciar", kStartDelay);
    invokeRepeating(kHop, kFirstCall, tiempo);
    if (gameObject()->name() == kName && Globals::Automatico) invokeRepeating(kFire, kFirstCall, tiempo);
    // The repeating hop first runs after 0.1 s; this direct call gives `destino` a point near the
    // ship at once.
    changePosDestination();
}

void Ayudante::onDisable() {
    iniciar = false;
    cancelInvoke(kHop);
    cancelInvoke(kFire);
    // While the game closes the scene goes down around it: nothing is left to show the vanishing.
    if (isquit) return;
    if (GameController* gc = links::gameController()) gc->ActivarParticulas(1, transform().position());
}

void Ayudante::changePosDestination() {
    const int sideZ = gs::gameRandom().range(0, 2) == 0 ? -1 : 1;
    const int dx = gs::gameRandom().range(kHopFrom, kHopTo);
    const int dz = gs::gameRandom().range(kHopFrom, kHopTo);
    // The x side flips at each call. With aAnterior 1, dx 25 and the ship at x 10, the point is 10
    // - 25 = -15 before clamping, and the next hop goes toward +x.
    const int sideX = -aAnterior;
    const glm::vec3 ship = Player ? Player->transform().position() : transform().position();
    // A hop past a wall would leave the drone where no ship can be reached.
    destino = {std::clamp(ship.x + static_cast<float>(sideX * dx), limites.xMin, limites.xMax), 2,
               std::clamp(ship.z + static_cast<float>(sideZ * dz), limites.zMin, limites.zMax)};
    aAnterior = sideX;
    zAnterior = sideZ;
    if (rotar_ && modelo) gs::Tween::punchRotation(*modelo, {0, 0, 360}, 4);
}

void Ayudante::fixedUpdate() {
    if (!iniciar) return;
    const float dt = gs::Time::deltaTime();
    gs::Transform& t = transform();
    if (rotar_ && g) {
        const glm::vec3 to = g->transform().position() - t.position();
        const glm::quat face = yawOf(gs::lookRotation(to));
        t.setRotation(gs::slerp(t.rotation(), face, 10 * dt));
    } else if (Player) {
        // The ship's visible hull is what aims; its body never turns.
        const auto* ship = Player->getComponent<PlayerController>();
        const gs::GameObject* hull = ship && ship->hijoMesh ? ship->hijoMesh.get() : Player.get();
        t.setRotation(gs::slerp(t.rotation(), yawOf(hull->transform().rotation()), 5 * dt));
    }
    if (Player) {
        const glm::vec3 ship = Player->transform().position();
        // A hop of 25 on both axes lies about 35 from the ship, so the drone can cross this limit
        // on its way and be drawn back. Both branches share `v`, which carries the speed over the
        // change.
        if (glm::distance(t.position(), ship) > kLeash)
            t.setPosition(gs::smoothDamp(t.position(), ship, v, 0.5f, dt));
        else
            t.setPosition(gs::smoothDamp(t.position(), destino, v, 1, dt));
    }
    // A target killed and pooled, or destroyed outright, is let go of the same way.
    if (!g || !g->activeInHierarchy()) rotar_ = false;
}

void Ayudante::aimAt(gs::Collider& other) {
    g = other.gameObject();
    rotar_ = true;
}

void Ayudante::onTriggerEnter(gs::Collider& other) {
    const std::string& tag = other.tag();
    if (tag == "Nave" || tag == "Boss") aimAt(other);
}

void Ayudante::onTriggerStay(gs::Collider& other) {
    const std::string& tag = other.tag();
    if ((tag != "Nave" && tag != "Boss") || !Player) return;
    // Measured from the ship, not from the drone. With several in range, the last one reported
    // becomes the target.
    if (glm::distance(other.transform().position(), Player->transform().position()) < kTargetRange)
        aimAt(other);
}

void Ayudante::Disparar() {
    if (gs::Time::time() - ACTUAL > WAIT * 0.5f) {
        if (shootController && !shootController->activeSelf()) shootController->setActive(true);
        if (gameObject()->activeInHierarchy()) {
            const gs::GameObject* muzzle = turno ? shootController.get() : spawn2.get();
            poolCreator* pool = gameObject()->getComponentInChildren<poolCreator>();
            gs::GameObject* shot = pool && muzzle ? pool->getObject() : nullptr;
            if (shot) {
                shot->transform().setRotation(transform().rotation());
                shot->transform().setPosition(muzzle->transform().position());
                // Switched on before the launch: BalaManager::onEnable fetches the body, and
                // setVelocity does nothing without one.
                shot->setActive(true);
                if (auto* bala = shot->getComponent<BalaManager>()) bala->setVelocity(transform().forward());
            }
        }
    }
    // A closed gate skips the shot, not the muzzle's turn.
    turno = !turno;
}

void Ayudante::shooting() {
    // A second call while firing would add another repeating timer and double the rate.
    if (BegingShoot) return;
    BegingShoot = true;
    invokeRepeating(kFire, kFirstCall, tiempo);
}

void Ayudante::DontShooting() {
    BegingShoot = false;
    // Cancelling by name also ends the automatic fire that onEnable may have started.
    cancelInvoke(kFire);
}
