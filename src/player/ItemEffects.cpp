/*
 * Runs the objects that items leave in play. The bomb and the explosive projectile have a body
 * phase and a blast phase, with a flag that lets the change happen once per use. The freeze blast
 * and the supernova count "Nave" contacts for their missions, while the nova and mine blasts kill
 * a ship through its own NaveManager. Objects that switch themselves off may be shown again, so
 * their onEnable or onDisable undoes what the last use changed.
 */
#include "player/ItemEffects.h"

#include <algorithm>

#include "enemies/NaveManager.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/MisionesSuperNova.h"
#include "missions/Mission8.h"
#include "missions/MissionManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioManager.h"

GS_METHODS(Bomba, GS_METHOD(activar), GS_METHOD(Desactivar), GS_METHOD(DestroyObject))
GS_METHODS(Congelar, GS_METHOD(Desactivar))
GS_METHODS(OndaActivation, GS_METHOD(Desactivar))
GS_METHODS(OndaObjeto)
GS_METHODS(SuperNova)
GS_METHODS(NovasYMinas)
GS_METHODS(ExpansionNova)
GS_METHODS(ShootWithExplotion, GS_METHOD(Explotar), GS_METHOD(Desactivar))

// ---- Bomb -----------------------------------------------------------------------------------------------

void Bomba::SetSpawner(gs::Component* spawn) {
    // onEnable clears isSpawner, so this has to be called after the bomb is switched on.
    p = spawn;
    isSpawner = true;
}

void Bomba::DestroyObject() {
    gs::destroy(gameObject());
}

int Bomba::colorIndex(int weapon) {
    // Weapon 4 shares index 1 with weapon 1; weapon 6 and any id not listed get 3.
    switch (weapon) {
        case 0:
        case 3:
            return 0;
        case 1:
        case 4:
            return 1;
        case 2:
        case 5:
            return 2;
        default:
            return 3;
    }
}

void Bomba::setColliders(bool blast) {
    for (const auto& c : collidersBomba)
        if (c) c->setEnabled(!blast);
    for (const auto& c : collidersExplosion)
        if (c) c->setEnabled(blast);
}

void Bomba::onEnable() {
    if (animacionEntrada) animacionEntrada->setTrigger("activar");
    activa = false;
    gs::setShown(sprite, false);
    gs::setShown(cobertura, false);
    invoke("activar", kArming);
    gameObject()->setTag("Bomba");
    gs::setShown(g, false);
    isSpawner = false;
    Destruir = false;
    setColliders(false);
}

void Bomba::activar() {
    activa = true;
    gs::setShown(sprite, true);
    gs::setShown(cobertura, true);
}

void Bomba::onTriggerEnter(gs::Collider& other) {
    // Shots that touch the bomb before it is armed are ignored, and Destruir keeps a second shot
    // from restarting the blast and its timer.
    if (other.tag() != "Shoot" || !activa || Destruir) return;
    if (AudioManager* audio = links::audioManager()) audio->PlayEfectosSonido(id);
    if (GameController* gc = links::gameController()) gc->setLastItemTime();
    Destruir = true;
    invoke("Desactivar", kBlast);
    if (g && !colores.empty()) {
        // With three colours, weapon 6 has index 3 and is cut to 2. The empty() test above keeps
        // size() - 1 from wrapping round.
        const size_t k = std::min(static_cast<size_t>(colorIndex(Globals::Weapon)), colores.size() - 1);
        for (auto* r : g->getComponentsInChildren<gs::SpriteRenderer>(true)) r->color = colores[k];
    }
    gs::setShown(g, true);
    // Player shots fly through "Shield", so later ones cross the blast instead of being spent on
    // it. onEnable puts the first tag back.
    gameObject()->setTag("Shield");
    gs::setShown(cobertura, false);
    gs::setShown(sprite, false);
    setColliders(true);
}

void Bomba::Desactivar() {
    gameObject()->setActive(false);
    if (desechable) DestroyObject();
}

void Bomba::onDisable() {
    activa = false;
    gs::setShown(sprite, false);
    gs::setShown(cobertura, false);
    // A bomb switched off while arming would otherwise arm too early in its next use.
    cancelInvoke("activar");
}

// ---- Freeze blast ---------------------------------------------------------------------------------------

void Congelar::onEnable() {
    gs::log("inicio");
    cantidadActual = 0;
    invoke("Desactivar", kLife);
    if (mision) mision->setEnabled(MissionManager::isCurrent(mission::kFrozen));
}

void Congelar::onTriggerEnter(gs::Collider& other) {
    if (other.tag() != "Nave" || !MissionManager::isCurrent(mission::kFrozen)) return;
    ++cantidadActual;
    // Equality reports the mission once per blast, on the contact that completes the count. A ship
    // that leaves and enters again counts twice.
    if (cantidadActual == Mission8::cantidadNecesaria && mision) mision->MisionCumplida();
}

void Congelar::Desactivar() {
    gameObject()->setActive(false);
    cantidadActual = 0;
}

// ---- Supernova and blasts -------------------------------------------------------------------------------

void SuperNova::onEnable() {
    navesDestruidas = 0;
}

void SuperNova::onTriggerEnter(gs::Collider& other) {
    if (other.tag() != "Nave" || !MissionManager::isCurrent(mission::kNovaHits)) return;
    ++navesDestruidas;
    if (navesDestruidas == MisionesSuperNova::cantidad)
        if (auto* owner = gameObject()->getComponent<MisionesSuperNova>()) owner->Cumplida();
}

void NovasYMinas::onTriggerEnter(gs::Collider& other) {
    if (other.tag() != "Nave") return;
    // The ship's own kill: its points, gems and the hordes director's count, as a shot's kill would.
    if (auto* ship = other.gameObject()->getComponent<NaveManager>()) ship->DestruccionOnTriger();
}

void ExpansionNova::onEnable() {
    elapsed_ = 0;
    if (gs::GameObject* ship = links::playerShip()) {
        glm::vec3 at = ship->transform().position();
        at.y = 2;
        transform().setPosition(at);
    }
    // Sets the starting size now; otherwise the last use's full size would stay until the first
    // fixed step.
    scaleTo(0);
}

void ExpansionNova::scaleTo(float t) {
    // Linear between the two sizes: with 1 and 60, half the time gives 1 + 59 * 0.5 = 30.5.
    transform().setLocalScale(glm::vec3(escalaInicial + (escalaFinal - escalaInicial) * t));
}

void ExpansionNova::fixedUpdate() {
    elapsed_ += gs::Time::fixedDeltaTime();
    // Sized before the switch-off, with progreso() capped at 1, so the last step lands on
    // escalaFinal and does not overshoot.
    scaleTo(progreso());
    // Off once grown: the next use shows it afresh.
    if (elapsed_ >= duracion) gameObject()->setActive(false);
}

// ---- Magnetic wave --------------------------------------------------------------------------------------

void OndaActivation::onEnable() {
    // Without an object tagged "Onda" the flash stays where it was and still goes after kLife.
    if (gs::GameObject* onda = gs::findWithTag("Onda")) {
        const glm::vec3 at = onda->transform().position();
        transform().setPosition({at.x, 2, at.z});
        const float yaw = gs::eulerAngles(onda->transform().rotation()).y;
        transform().setRotation(gs::euler(0, yaw, 0));
    }
    invoke("Desactivar", kLife);
}

void OndaActivation::Desactivar() {
    gameObject()->setActive(false);
}

void OndaObjeto::onEnable() {
    startSequence(widen());
}

gs::Sequence OndaObjeto::widen() {
    for (int step = 0; step < kSteps; ++step) {
        co_await gs::waitSeconds(0.1f);
        // Read afresh at each step, so the growth compounds: x goes 15, 15.75, 16.54 and reaches
        // about 172 after 50 steps.
        glm::vec3 s = transform().localScale();
        s.x *= kGrowth;
        transform().setLocalScale(s);
    }
    gameObject()->setActive(false);
}

void OndaObjeto::onDisable() {
    // widen multiplies the current scale, so without this the next use would start from the width
    // the last one reached.
    transform().setLocalScale(kStartScale);
}

// ---- Explosive projectile -------------------------------------------------------------------------------

void ShootWithExplotion::onEnable() {
    exploded_ = false;
    if (auto* body = gameObject()->getComponent<gs::MeshRenderer>()) body->setEnabled(true);
    invoke("Explotar", tiempo);
}

void ShootWithExplotion::onTriggerEnter(gs::Collider& other) {
    if (other.tag() == "Nave") Explotar();
}

void ShootWithExplotion::Explotar() {
    // Its blast keeps touching ships for half a second: one burst, and one switching off, is all it has.
    if (exploded_) return;
    exploded_ = true;
    cancelInvoke("Explotar");
    gs::setShown(Particulas, true);
    // Only the body is hidden: the object has to stay active for the blast to show until
    // Desactivar.
    if (auto* body = gameObject()->getComponent<gs::MeshRenderer>()) body->setEnabled(false);
    invoke("Desactivar", kBlast);
}

void ShootWithExplotion::Desactivar() {
    gameObject()->setActive(false);
}

void ShootWithExplotion::onDisable() {
    gs::setShown(Particulas, false);
    // A burst still pending must not go off in the projectile's next flight.
    cancelInvoke();
}
