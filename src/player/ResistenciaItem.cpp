/*
 * Two kinds of orbiting target, both worn down by "Shoot" contacts that subtract the shot's damage
 * from `vida`. Their place is recomputed each frame from a running angle around the local position
 * taken in `start`, so moving them by other means does not last. A spent orb switches itself off,
 * having first shown its children if its layer splits; a spent orbiting target stays active and
 * swaps its mesh for particles, which `onEnable` swaps back.
 */
#include "player/ResistenciaItem.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "player/BalaManager.h"
#include "player/ItemX2.h"

GS_METHODS(ResistenciaItem)
GS_METHODS(RotationItem, GS_METHOD(parpadear))

// ---- Splitting orb --------------------------------------------------------------------------------------

void ResistenciaItem::start() {
    time_ = 0;
    posInicial = transform().localPosition();
}

void ResistenciaItem::update() {
    // The angle is in radians: at 5 per second a lap takes about 1.26 s, and a `Direccion` of -1
    // runs it backwards.
    time_ += gs::Time::deltaTime() * kSpeed * Direccion;
    transform().setLocalPosition(
        {posInicial.x + kRadius * std::cos(time_), 2, posInicial.z + kRadius * std::sin(time_)});
}

void ResistenciaItem::onTriggerEnter(gs::Collider& other) {
    if (other.tag() != "Shoot") return;
    vida -= BalaManager::damageOf(other);
    if (vida > 0) return;
    if (capa == 1 || capa == 2) {
        for (auto [child, sense] : {std::pair{hijo1.get(), 1.0f}, std::pair{hijo2.get(), -1.0f}}) {
            if (!child) continue;
            child->Direccion = sense;
            child->gameObject()->setActive(true);
        }
    }
    gameObject()->setActive(false);
}

// ---- Orbiting target ------------------------------------------------------------------------------------

void RotationItem::onEnable() {
    if (auto* c = gameObject()->getComponent<gs::MeshCollider>()) c->setEnabled(true);
    gs::setShown(particulas, false);
    gs::setShown(mesh, true);
    murio = false;
}

void RotationItem::start() {
    // The integer draw excludes its upper bound, giving -1 or 0; mapping 0 to 1 leaves two senses
    // and no standstill.
    Direccion = gs::gameRandom().range(-1, 1);
    if (Direccion == 0) Direccion = 1;
    t = gs::Time::time();
    posInicial = transform().localPosition();
    invoke("parpadear", kBlinkAfter);
}

void RotationItem::parpadear() {
    if (auto* animator = gameObject()->getComponent<gs::Animator>()) animator->setTrigger("Desaparecer");
}

void RotationItem::update() {
    time_ += kSpeed * gs::Time::deltaTime() * static_cast<float>(Direccion);
    transform().setLocalPosition(
        {posInicial.x + kHalfWidth * std::cos(time_), 2, posInicial.z + kHalfDepth * std::sin(time_)});
}

void RotationItem::onTriggerEnter(gs::Collider& other) {
    if (murio || other.tag() != "Shoot") return;
    vida -= BalaManager::damageOf(other);
    if (vida > 0) return;
    // With the collider off, later shots no longer hit the target while its particles show.
    if (auto* c = gameObject()->getComponent<gs::MeshCollider>()) c->setEnabled(false);
    gs::setShown(mesh, false);
    gs::setShown(particulas, true);
}
