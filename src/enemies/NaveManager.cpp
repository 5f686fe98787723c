/*
 * Takes a pooled ship through one life, from the enabling of its object until it is switched off
 * again. onEnable refills the health and schedules the model, and onTriggerEnter sorts contacts by
 * tag into damage, kill, freeze or removal. A kill runs through DestruccionOnTriger, which pays
 * but leaves the object on so that the explosion can show; `killed_` keeps that remaining time
 * from paying again. CreatorManager hears of kills and removals through NaveCaida.
 */
#include "enemies/NaveManager.h"

#include "enemies/CreatorManager.h"
#include "enemies/NaveCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Saturating.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "player/BalaManager.h"

GS_METHODS(NaveManager, GS_METHOD(DestruccionOnTriger), GS_METHOD(Destruir), GS_METHOD(DontMove),
           GS_METHOD(Move), GS_METHOD(Avisar), GS_METHOD(createNave), GS_METHOD(prueba))

void NaveManager::start() {
    if (gs::GameObject* m = gs::findWithTag("ManagerNaves"))
        NaveCreatorManager = m->getComponent<CreatorManager>();
    GameController = links::gameController();
}

void NaveManager::showChild(int index, bool on) {
    if (gs::Transform* c = transform().getChild(index)) c->gameObject().setActive(on);
}

void NaveManager::disableCollider() {
    if (auto* c = gameObject()->getComponent<gs::Collider>()) c->setEnabled(false);
}

void NaveManager::onEnable() {
    vida1 = Vida;
    killed_ = false;
    transform().setRotation(glm::quat(1, 0, 0, 0));
    showChild(2, true);
    showChild(0, false);
    invoke("createNave", 1.0f);
}

void NaveManager::onDisable() {
    // A pending createNave would otherwise carry over: a ship switched off after 0.6 s and on
    // again at 0.8 s would show its model 0.2 s into the new life instead of 1 s.
    cancelInvoke();
}

void NaveManager::createNave() {
    showChild(0, true);
}

void NaveManager::prueba() {
    showChild(1, true);
    disableCollider();
}

void NaveManager::fixedUpdate() {
    if (!Globals::Destruir) return;
    // The arena is being cleared: every ship leaves within this step, without reward.
    showChild(0, false);
    disableCollider();
    // Both flags are false on the three exits that pay nothing, and true on a kill.
    if (NaveCreatorManager) NaveCreatorManager->NaveCaida(transform(), false, false);
    Destruir();
}

void NaveManager::onTriggerEnter(gs::Collider& other) {
    // An earlier contact in the same step may already have switched the ship off.
    if (!gameObject()->activeInHierarchy()) return;
    const std::string& tag = other.tag();
    if (tag == "Shoot") {
        if (killed_) return;
        // With `Vida` at 7 and shots of 3, the health goes 4, 1, -2 and the third shot kills.
        vida1 -= BalaManager::damageOf(other);
        if (vida1 <= 0) DestruccionOnTriger();
    } else if (tag == "Shield") {
        DestruccionOnTriger();
    } else if (tag == "BlackHole") {
        if (auto* body = gameObject()->getComponent<gs::Rigidbody>()) world()->destroy(body);
        showChild(0, false);
        gameObject()->setActive(false);
        if (NaveCreatorManager) NaveCreatorManager->NaveCaida(transform(), false, false);
    } else if (tag == "Congelar") {
        if (killed_) return;
        // Each blast shakes the ship anew and brings its own resume: the first one still comes on time.
        DontMove(TimeCongelado);
        invoke("Move", TimeCongelado);
    } else if (tag == "Destruir") {
        showChild(0, false);
        disableCollider();
        if (NaveCreatorManager) NaveCreatorManager->NaveCaida(transform(), false, false);
        Destruir();
    }
}

void NaveManager::DestruccionOnTriger() {
    if (killed_) return;  // a second hit in the same step, or after the kill, must not pay twice
    // Set ahead of the calls below, so that one which leads back here stops at the test above.
    killed_ = true;
    Globals::Puntos += Puntos;
    cancelInvoke("Move");  // a frozen ship that dies must not be told to move again
    DontMove(-1);
    if (GameController) {
        GameController->setmuerte();
        GameController->setPuntos(Puntos);
    }
    disableCollider();
    if (gs::Transform* model = transform().getChild(0)) {
        // The model is switched off from outside, so a collapse in progress does not reach its own
        // ending; with the flag left set, the next showing would collapse instead of building up.
        if (auto* effect = model->gameObject().getComponent<NaveCreator>())
            effect->animacionHaciaAdentro = false;
        model->gameObject().setActive(false);
    }
    if (GameController && GameController->SubcriptionNecesary) Avisar();
    showChild(1, true);
    if (NaveCreatorManager) NaveCreatorManager->NaveCaida(transform(), true, true);
    gs::saturatingIncrement(Globals::EnemyDestroy);
    if (TextMesh) TextMesh->text = gs::formatValue(Globals::Puntos);
}

// The name has to match in full: a ship under another name raises no event, and the quotas
// SpawnAleatorio keeps do not move.
void NaveManager::Avisar() {
    const std::string& n = name();
    if (n == "N1(Clone)")
        N1.raise();
    else if (n == "N2(Clone)")
        N2.raise();
    else if (n == "N3(Clone)")
        N3.raise();
    else if (n == "N4(Clone)")
        N4.raise();
    else if (n == "N5(Clone)")
        N5.raise();
}

// `id` travels as the argument of "Movement": the freeze time in seconds, or -1 at a kill, where
// Move sends 0.
void NaveManager::DontMove(float id) {
    if (gameObject()->activeInHierarchy()) sendMessage("Movement", id, gs::SendOptions::DontRequireReceiver);
}

void NaveManager::Move() {
    if (gameObject()->activeInHierarchy())
        sendMessage("Movement", 0.0f, gs::SendOptions::DontRequireReceiver);
}

void NaveManager::Destruir() {
    if (auto* body = gameObject()->getComponent<gs::Rigidbody>()) world()->destroy(body);
    showChild(1, false);
    showChild(2, false);
    cancelInvoke();
    gameObject()->setActive(false);
}
