/*
 * The camera and game-controller calls fetch their target at each use and quietly do nothing when
 * it is missing, so a boss needs no checks of its own.
 */
#include "bosses/BossLinks.h"

#include "bosses/CMDAnimationController.h"
#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "game/SceneLinks.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"
#include "player/MovToOrigin.h"

namespace bosses {

void cameraState(int state) {
    if (CameraMovement* rig = links::cameraRig()) rig->changeCMDState(state);
}

void exitOnSideOf(float x) {
    GameController* gc = links::gameControllerByName();
    if (!gc || !gc->Player) return;
    if (auto* flyOut = gc->Player->getComponent<MovToOrigin>()) flyOut->setXcmd(x);
}

void winLevel() {
    if (GameController* gc = links::gameControllerByName()) gc->Win();
}

void fallAndDie(gs::NavAgent* agent, gs::GameObject& root) {
    if (agent) {
        // Only a live agent is told to stop, but any agent is switched off, so one already
        // inactive does not walk again when its object comes back.
        if (agent->isActiveAndEnabled()) agent->setIsStopped(true);
        agent->setEnabled(false);
    }
    if (auto* staging = root.getComponent<CMDAnimationController>()) staging->Morir();
}

}  // namespace bosses
