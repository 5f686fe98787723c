#include "player/PiedraMistica.h"

#include <glm/glm.hpp>

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/MissionManager.h"
#include "missions/PiedraMission.h"
#include "platform/core/Notifications.h"
#include "platform/core/World.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Canvas.h"
#include "player/BalaManager.h"
#include "services/AudioManager.h"

GS_METHODS(PiedraMistica, GS_METHOD(Iniciar), GS_METHOD(GameOver))
GS_METHODS(CrystalAnimation)

namespace {

constexpr const char* kCounterName = "Cristales";

}  // namespace

// ---- The stone ------------------------------------------------------------------------------------------

void PiedraMistica::start() {
    invoke("Iniciar", 0.4f);
    gs::notifications().addObserver(this, GameController::kGameOverNotice);
}

void PiedraMistica::Iniciar() {
    if (!roto_) mostrar(true);
}

// The stone's look is its renderer and whatever is drawn under it (its glowing edge).
void PiedraMistica::mostrar(bool shown) {
    if (!renderer) return;
    renderer->setEnabled(shown);
    for (auto* part : renderer->gameObject()->getComponentsInChildren<gs::MeshRenderer>(true))
        part->setEnabled(shown);
}

void PiedraMistica::onTriggerEnter(gs::Collider& other) {
    if (roto_ || other.tag() != "Shoot") return;
    vida -= BalaManager::damageOf(other);
    if (vida <= 0) romper(true);
}

void PiedraMistica::GameOver() {
    // A stone broken in its last second is already on its way out: no second blast, no second removal.
    if (!roto_) romper(false);
}

void PiedraMistica::romper(bool conCristal) {
    roto_ = true;
    if (AudioManager* audio = links::audioManager()) audio->PlayEfectosSonido(1);
    if (auto* collider = gameObject()->getComponent<gs::MeshCollider>()) collider->setEnabled(false);
    gs::setShown(luz, false);
    mostrar(false);
    gs::setShown(Explosion, true);
    if (conCristal && Cometa) {
        if (auto* crystal = Cometa->getComponent<CrystalAnimation>()) {
            crystal->Padre = this;
            crystal->cantidad = cantidad;
        }
        Cometa->setActive(true);
    }
    world()->destroy(gameObject(), 1);
}

// ---- The crystal ----------------------------------------------------------------------------------------

void CrystalAnimation::onEnable() {
    if (child) child->startSize = 5;
}

void CrystalAnimation::start() {
    mision = gameObject()->getComponent<PiedraMission>();
    if (Padre && cantidad == 0) cantidad = Padre->cantidad;
    destino = gs::find(kCounterName);
    if (destino) placeUnder(*destino);
}

// Keeps the crystal where the player saw the stone break: from the stone's place on the screen to the same
// place in the counter's frame.
void CrystalAnimation::placeUnder(gs::GameObject& counter) {
    glm::vec3 local{0, 0, 0};
    gs::GameObject* cam = links::cameraObject();
    auto* camera = cam ? cam->getComponent<gs::Camera>() : nullptr;
    auto* canvas = counter.getComponentInParent<gs::Canvas>();
    if (camera && canvas) {
        canvas->layOut();
        const glm::vec3 screen = camera->worldToScreenPoint(transform().position());
        const glm::vec2 at = canvas->screenToCanvas({screen.x, screen.y});
        local = counter.transform().inverseTransformPoint({at.x, at.y, 0});
    }
    transform().setParent(&counter.transform(), local, glm::quat(1, 0, 0, 0));
    transform().setLocalScale({1, 1, 1});
}

void CrystalAnimation::fixedUpdate() {
    if (contado_) return;
    if (!destino || glm::distance(transform().position(), destino->transform().position()) < 1) {
        if (!contar) {
            Tiempo = gs::Time::time();
            if (child) child->gameObject()->setActive(true);
            gs::setShown(Explotion, true);
            contar = true;
        }
        if (gs::Time::time() - Tiempo > 0.5f) {
            gs::setShown(Explotion, false);
            gameObject()->setActive(false);
            if (MissionManager::isCurrent(mission::kCrystal) && mision) mision->misionRealizada();
            world()->destroy(gameObject(), 1);
            contarCristales();
        }
    } else {
        gs::Transform& t = transform();
        t.setLocalPosition(gs::lerp(t.localPosition(), glm::vec3(0), factor));
        t.setLocalScale(gs::lerp(t.localScale(), glm::vec3(0.5f), 0.01f));
        if (child) child->startSize = gs::lerp(child->startSize, 3.0f, 0.1f);
    }
    factor += kFactorStep;
}

void CrystalAnimation::onDestroy() {
    // The result screens take the display, and the crystal riding under its counter, with them: what was
    // on its way is the player's all the same.
    if (gameObject()->activeSelf() || contar) contarCristales();
}

void CrystalAnimation::contarCristales() {
    if (contado_) return;
    contado_ = true;
    Globals::Crystales += cantidad;
    recogidos += cantidad;
    gs::prefs().setInt("Crystales", Globals::Crystales);
}
