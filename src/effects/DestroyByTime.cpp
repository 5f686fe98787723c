/*
 * Looks up the object named "AudioManager" for the sound, and schedules its own object's removal
 * whether or not that lookup succeeds.
 */
#include "effects/DestroyByTime.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "services/AudioManager.h"

GS_METHODS(DestroyByTime)

void DestroyByTime::start() {
    if (gs::GameObject* audio = gs::find("AudioManager"))
        if (auto* am = audio->getComponent<AudioManager>()) am->PlayExplosion(kSound);
    gs::destroy(gameObject(), kLifeSeconds);
}
