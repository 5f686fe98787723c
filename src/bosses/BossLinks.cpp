/*
 * Looks the player, the camera and the game controller up afresh on each call and keeps no
 * pointer, so a ship lost and revived mid-fight is found again. Where an object or its component
 * is absent, the call does nothing or returns null or false.
 */
#include "bosses/BossLinks.h"

#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "platform/core/World.h"
#include "player/MovToOrigin.h"

namespace bosses {

GameController* gameController() {
    gs::GameObject* g = gs::find("GameController");
    return g ? g->getComponent<GameController>() : nullptr;
}

gs::GameObject* playerShip() {
    return gs::findWithTag("Player");
}

bool playerPosition(glm::vec3& out) {
    // On false, out keeps its old value.
    gs::GameObject* ship = playerShip();
    if (!ship) return false;
    out = ship->transform().position();
    return true;
}

void cameraState(int state) {
    gs::GameObject* cam = gs::find("Camera");
    if (auto* rig = cam ? cam->getComponent<CameraMovement>() : nullptr) rig->changeCMDState(state);
}

void exitOnSideOf(float x) {
    GameController* gc = gameController();
    if (!gc || !gc->Player) return;
    if (auto* flyOut = gc->Player->getComponent<MovToOrigin>()) flyOut->setXcmd(x);
}

void winLevel() {
    if (GameController* gc = gameController()) gc->Win();
}

}  // namespace bosses
