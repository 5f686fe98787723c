/*
 * Runs a mirrored copy of the player's ship that shoots through its own pool. Enabling it reads
 * the weapon once and starts one repeating timer, for single shots or for volleys; disabling it
 * stops both. Each update sets the heading from the mouse axes and then the position from the
 * player's body. The heading in rotacion is shared by enabling, which seeds it, and turning, which
 * holds or changes it.
 */
#include "player/clon.h"

#include <algorithm>
#include <cmath>

#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "game/WeaponTable.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "player/BalaManager.h"
#include "player/Disparos1.h"
#include "player/PlayerController.h"

GS_METHODS(clon, GS_METHOD(Disparar), GS_METHOD(shootGuns))

namespace {
constexpr const char* kSingle = "Disparar";
constexpr const char* kVolleys = "shootGuns";
}  // namespace

PlayerController* clon::ship() const {
    return player ? player->gameObject()->getComponent<PlayerController>() : nullptr;
}

void clon::awake() {
    cloneR = gameObject()->getComponent<gs::Rigidbody>();
}

void clon::start() {
    cloneR = gameObject()->getComponent<gs::Rigidbody>();
    pos11 = false;
}

void clon::onEnable() {
    quitting_ = false;
    if (creador) creador->setEnabled(true);
    PlayerController* s = ship();
    const int weapon = WeaponTable::clampWeapon(Globals::Weapon);
    // The floor of 0.01 s keeps the repeat interval above zero; without a ship the weapon table
    // gives the period.
    const float period = std::max(s ? s->firePeriod(weapon) : WeaponTable::tuning(weapon).period, 0.01f);
    invokeRepeating(firesSingleShots(weapon) ? kSingle : kVolleys, period, period);
    if (s) {
        rotacion = gs::euler(0, -gs::eulerAngles(s->rotacion).y, 0);
        consecutivos = s->consecutivos;
        s->Clon = this;
    }
}

void clon::onDisable() {
    if (creador) creador->setEnabled(false);
    cancelInvoke(kSingle);
    cancelInvoke(kVolleys);
    // While the game closes the scene goes down around it: nothing is left to show the vanishing.
    if (quitting_) return;
    if (GameController* gc = links::gameController()) gc->ActivarParticulas(2, transform().position());
}

void clon::update() {
    turning(gs::Input::getAxis("Mouse X"), gs::Input::getAxis("Mouse Y"));
    if (!player || !cloneR) return;
    const glm::vec3 p = player->position();
    // Only x changes sign: a player at (10, 0, 5) puts the clone at (-10, 0, 5), if the limits
    // allow it.
    cloneR->setPosition(
        {std::clamp(-p.x, limites.xMin, limites.xMax), 0, std::clamp(p.z, limites.zMin, limites.zMax)});
}

void clon::turning(float x, float y) {
    if (!cloneR) return;
    if (x == 0 && y == 0) {
        cloneR->setRotation(rotacion);
        return;
    }
    // Negated to mirror the turn: x = 1, y = 0 gives -90 degrees.
    const float yaw = -glm::degrees(std::atan2(x, y));
    rotacion = gs::slerp(cloneR->rotation(), gs::euler(0, yaw, 0), 45 * gs::Time::deltaTime());
    cloneR->setRotation(rotacion);
}

void clon::Disparar() {
    if (Globals::Pause || !creador) return;
    const PlayerController* s = ship();
    if (s && s->disparaDoble()) {
        for (const auto& muzzle : posMultiple)
            if (muzzle) BalaManager::fireFrom(*creador, muzzle->transform(), false);
        return;
    }
    // pos11 starts false, so pos2 fires first; the flip happens even when the chosen muzzle is
    // missing.
    const gs::Ref<gs::GameObject>& muzzle = pos11 ? pos1 : pos2;
    pos11 = !pos11;
    if (muzzle) BalaManager::fireFrom(*creador, muzzle->transform(), false);
}

void clon::shootGuns() {
    startSequence(volley());
}

gs::Sequence clon::volley() {
    if (Globals::Pause || !creador) co_return;
    for (int i = 0; i < consecutivos; ++i) {
        for (const auto& muzzle : Posiciones) {
            // Checked before each shot, since the clone may have been hidden during the wait.
            // Pause is tested only at the start, so a volley under way runs on.
            if (!gameObject()->activeInHierarchy()) co_return;
            if (muzzle) BalaManager::fireFrom(*creador, muzzle->transform(), true);
        }
        co_await gs::waitSeconds(kVolleyGap);
    }
}
