/*
 * Aims the two muzzles when the gun is shown and, for single-shot weapons, starts one repeating
 * timer per muzzle. Both timers end in fireFrom, which launches a pooled shot and plays its sound,
 * until the gun is hidden.
 */
#include "player/Disparos1.h"

#include <algorithm>

#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "platform/core/World.h"
#include "player/BalaManager.h"
#include "services/AudioManager.h"

GS_METHODS(Disparos1, GS_METHOD(Disparar), GS_METHOD(Disparar2))

bool firesSingleShots(int weapon) {
    return weapon < 3 || weapon > 5;
}

void Disparos1::onEnable() {
    const int w = Globals::Weapon;
    const bool mine = w == BalaManager::kMineWeapon;
    // With id 1 the muzzles turn 2 and 8 degrees, or 10 and 30 for the mine; a negative id mirrors
    // them to the other side.
    if (pos1) pos1->transform().setLocalEulerAngles({0, id * (mine ? 10.0f : 2.0f), 0});
    if (pos2) pos2->transform().setLocalEulerAngles({0, id * (mine ? 30.0f : 8.0f), 0});
    if (!firesSingleShots(w)) return;
    // firesSingleShots accepts any id below 3 or above 5, so the index is clamped to stay inside
    // Tiempo.
    const float period = Tiempo[WeaponTable::clampWeapon(w)];
    invokeRepeating("Disparar", 0, period);
    invokeRepeating("Disparar2", 0, period);
}

void Disparos1::onDisable() {
    cancelInvoke("Disparar");
    cancelInvoke("Disparar2");
}

void Disparos1::Disparar() {
    fireFrom(pos1);
}

void Disparos1::Disparar2() {
    fireFrom(pos2);
}

void Disparos1::fireFrom(const gs::Ref<gs::GameObject>& muzzle) {
    if (!creator || !muzzle) return;
    BalaManager::fireFrom(*creator, muzzle->transform(), true);
    if (gs::GameObject* a = gs::find("AudioManager"))
        if (auto* audio = a->getComponent<AudioManager>()) audio->PlayBalaOnShoot();
}
