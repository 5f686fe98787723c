/*
 * Finds the grid and the audio once in awake; onEnable may then schedule SendToPN by name, while
 * fixedUpdate polls a flag and switches the object off.
 */
#include "effects/DestroyOnEndAnimation.h"

#include "effects/PerlinNoisePlane.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "services/AudioManager.h"

GS_METHODS(DestroyOnEndAnimation, GS_METHOD(SendToPN), GS_METHOD(DestroyObject))

void DestroyOnEndAnimation::awake() {
    if (gs::GameObject* grid = gs::findWithTag("PN")) pn = grid->getComponent<PerlinNoisePlane>();
    if (gs::GameObject* audio = gs::find("AudioManager")) AM = audio->getComponent<AudioManager>();
}

void DestroyOnEndAnimation::onEnable() {
    if (SendStateToPN) invoke("SendToPN", TimeToSendPN);
}

void DestroyOnEndAnimation::fixedUpdate() {
    if (EnableDestroy) DestroyObject();
}

void DestroyOnEndAnimation::SendToPN() {
    if (pn) pn->ChangeState(StateToPN);
    if (AM) AM->PlayExplosion(AudioExplosion);
}

void DestroyOnEndAnimation::DestroyObject() {
    // Cleared first, so an object shown again does not switch itself off at its next physics step.
    EnableDestroy = false;
    gameObject()->setActive(false);
}
