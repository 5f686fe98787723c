/*
 * Runs a gem from its launch until it is switched off. GetParameter launches it, fixedUpdate lets
 * it drift or pulls it toward a near player, and it ends by being collected or by running out of
 * time. Both endings clear move, hide the visual and deactivate the object half a second later.
 */
#include "enemies/FreePosition.h"

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "missions/MissionManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/core/World.h"
#include "services/AudioManager.h"

GS_METHODS(FreePosition, GS_METHOD(GetParameter), GS_METHOD(TrasnsitionToUnactive), GS_METHOD(Unactive))

void FreePosition::start() {
    if (gs::GameObject* a = gs::find("AudioManager")) AM = a->getComponent<AudioManager>();
}

void FreePosition::showVisual(bool on) {
    if (gs::Transform* visual = transform().getChild(0)) visual->gameObject().setActive(on);
}

void FreePosition::GetParameter() {
    // A reused gem may still have a timer pending from its last launch, which would end this one
    // early.
    cancelInvoke();
    gs::Random& r = gs::gameRandom();
    // The draw is 0 or 1, so the gem leaves along one of four diagonals.
    const float a = r.range(0, 2) == 1 ? 1.5f : -1.5f;
    const float b = r.range(0, 2) == 1 ? 1.5f : -1.5f;
    MovingVector = {a, 0, b};
    move = true;
    onUnactive = false;
    showVisual(true);
    gameObject()->setActive(true);
    invoke("TrasnsitionToUnactive", 3.0f);
}

void FreePosition::TrasnsitionToUnactive() {
    onUnactive = false;
    move = false;
    showVisual(false);
    invoke("Unactive", 0.5f);
}

void FreePosition::Unactive() {
    gameObject()->setActive(false);
}

void FreePosition::fixedUpdate() {
    if (Globals::Pause || !move) return;
    const float dt = gs::Time::deltaTime();
    gs::GameObject* player = links::playerShip();
    const glm::vec3 here = transform().position();
    if (player) {
        const glm::vec3 target = player->transform().position();
        const float dist = glm::length(target - here);
        if (dist < distanciaDelPlayer) {
            transform().setPosition(gs::moveTowards(here, target, Velocidad * dt));
            if (dist < 5 && !onUnactive) {
                showVisual(false);
                if (AM) AM->PlayDiamanteOnShoot();
                // With move cleared, later steps return at the top, so a gem is counted once per
                // launch.
                onUnactive = true;
                move = false;
                // The total stops at its limit instead of wrapping round.
                Globals::Gemas = gs::saturatingAdd(Globals::Gemas, PuntosDeGemas);
                Globals::Puntos += Puntos;
                if (MissionManager::isCurrent(mission::kGems))
                    if (GameController* c = links::gameControllerByName()) c->SetCoin();
                invoke("Unactive", 0.5f);
            }
            // The pull replaces the drift for this step.
            return;
        }
    }
    // 1.5 * 4 gives 6 units a second on each axis.
    if (!onUnactive) transform().translate(MovingVector * 4.0f * dt, gs::Space::World);
}
