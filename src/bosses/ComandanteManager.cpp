#include "bosses/ComandanteManager.h"

#include "game/Globals.h"
#include "platform/core/Saturating.h"
#include "platform/core/World.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/Collider.h"
#include "player/BalaManager.h"

GS_METHODS(ComandanteManager, GS_METHOD(onShoot), GS_METHOD(Pruebas), GS_METHOD(Desactivar))
GS_METHODS(AuxDenfensa)
GS_METHODS(AsistenteDestructorComandante)

namespace {
constexpr size_t kShotsInReach = 32;  // more shots than ever fly through a boss at once
}  // namespace

void ComandanteManager::awake() {
    ActualLife = Vida;
    murio = false;
    if (oneHitAShot) taken_.reserve(kShotsInReach);
}

void ComandanteManager::onEnable() {
    // A body shown again can be hit again, with whatever life it had left.
    murio = false;
    gs::NavSample hit;
    if (gs::NavSurface::samplePosition(transform().position(), 1000, hit))
        transform().setPosition({hit.position.x, y, hit.position.z});
}

void ComandanteManager::onTriggerEnter(gs::Collider& other) {
    if (other.tag() == "Shoot" && setLife && !murio && !DEFENSA) onShoot(&other);
}

void ComandanteManager::onShoot(gs::Collider* col) {
    // Dead is dead until the body is shown again: a late shot, by contact or by message, neither pays nor
    // tells the boss anything.
    if (murio || !col) return;
    auto* shot = col->gameObject()->getComponent<BalaManager>();
    if (oneHitAShot && shot && takenBefore(*shot)) return;
    ActualLife -= shot ? static_cast<float>(shot->getDestruccionPower()) : 0.0f;
    ++CotadorDisparosContador;
    if (ActualLife <= 0) {
        murio = true;
        if (!Padre || !Padre->activeInHierarchy()) {
            gameObject()->setActive(false);
            return;
        }
        Globals::Puntos += Puntuacion;
        Padre->sendMessage("DestoyComandante");
        return;
    }
    if (CotadorDisparosContador == ContadorDisparos) {
        // In the last fight the body's own commander defends; the manager only hears of the kill.
        gs::GameObject* defender = Globals::Nivel == 100 ? gameObject()->parent() : Padre.get();
        if (defender) defender->sendMessage("ActivarDefensa");
        CotadorDisparosContador = 0;
        gs::saturatingIncrement(defencesSent);
    }
}

bool ComandanteManager::takenBefore(BalaManager& shot) {
    // A shot back in its pool, or out again on a new flight, is done with this body.
    std::erase_if(taken_, [](const Taken& t) {
        return !t.shot || !t.shot->gameObject()->activeInHierarchy() || t.shot->flights() != t.flight;
    });
    for (const Taken& t : taken_)
        if (t.shot.get() == &shot) return true;
    taken_.push_back({&shot, shot.flights()});
    return false;
}

void ComandanteManager::Pruebas() {
    sendMessage("DestoyComandante");
}

void ComandanteManager::Desactivar() {
    gameObject()->setActive(false);
}

void AuxDenfensa::onTriggerEnter(gs::Collider& other) {
    if (other.tag() != "Shoot" || !contar || !padre) return;
    if (const auto* life = gameObject()->getComponent<ComandanteManager>(); life && life->ActualLife > 10)
        padre->sendMessage("contar");
}

void AsistenteDestructorComandante::onDisable() {
    if (!quit && CmdPadre) CmdPadre->setActive(false);
}
