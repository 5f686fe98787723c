/*
 * Flies a pooled player shot from its launch until it is inactive again. The shooter switches the
 * shot on, which resets its visuals in onEnable, and then gives it a direction with setVelocity. A
 * contact or the mine's timer ends the flight, either at once through Ocultar or through the timed
 * chain Frenar, Desaparecer, Ocultar. Objects named "Explosion" skip the launch and the burst but
 * go through the same timers.
 */
#include "player/BalaManager.h"

#include <array>
#include <cmath>
#include <string_view>

#include "bosses/BossShoot.h"
#include "enemies/poolCreator.h"
#include "game/Globals.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

GS_METHODS(BalaManager, GS_METHOD(Frenar), GS_METHOD(Desaparecer), GS_METHOD(Ocultar))

namespace {

// Tags a shot passes through.
constexpr std::array<std::string_view, 8> kFlyThrough = {"Congelar", "Ayudante", "Player",   "Shoot",
                                                         "Shield",   "Helper",   "Untagged", "Remolino"};
// Tags a shot stops and bursts on.
constexpr std::array<std::string_view, 4> kSolid = {"Wall", "Item", "Piedra", "Boss"};

bool among(std::string_view tag, const auto& list) {
    for (std::string_view t : list)
        if (t == tag) return true;
    return false;
}

}  // namespace

bool BalaManager::isCarrier() const {
    return gameObject()->name() == "Explosion";
}

bool BalaManager::mineWeapon() {
    // Read at each call, so changing weapon also changes how shots already in flight behave.
    return Globals::Weapon == kMineWeapon;
}

void BalaManager::show(const gs::Ref<gs::GameObject>& part, bool shown) {
    if (part) part->setActive(shown);
}

void BalaManager::start() {
    if (!isCarrier()) bala = gameObject()->getComponent<gs::Rigidbody>();
}

void BalaManager::onEnable() {
    ++flights_;
    if (isCarrier()) return;
    if (mineWeapon()) show(Parent, false);
    show(particulasBala, true);
    bala = gameObject()->getComponent<gs::Rigidbody>();
    show(PARTICULASHIJAS, false);
    show(child, true);
    if (mineWeapon()) invoke("Frenar", tiempo);
}

void BalaManager::onDisable() {
    // A pooled shot can be reused soon; a leftover timer would stop or hide it in its next flight.
    cancelInvoke();
}

BalaManager* BalaManager::fireFrom(poolCreator& pool, const gs::Transform& muzzle, bool turnAsMuzzle) {
    gs::GameObject* shot = pool.getObject();
    if (!shot) return nullptr;
    shot->transform().setPosition(muzzle.position());
    if (turnAsMuzzle) shot->transform().setRotation(muzzle.rotation());
    shot->setActive(true);
    auto* bala = shot->getComponent<BalaManager>();
    // A banking ship's muzzle dips or lifts a little: its shots fly level all the same.
    glm::vec3 way = muzzle.forward();
    way.y = 0;
    // A forward of (0, -0.6, 0.8) flattens to (0, 0, 0.8) and is normalized to (0, 0, 1), so the
    // tilt costs no speed. A vertical muzzle leaves a zero vector, which cannot be normalized, so
    // its forward is used as it is.
    if (bala) bala->setVelocity(way != glm::vec3(0) ? glm::normalize(way) : muzzle.forward());
    return bala;
}

void BalaManager::setVelocity(glm::vec3 v) {
    if (isCarrier() || !bala) return;
    bala->setVelocity(v * multiplicador);
    velocidad = bala->velocity();
    // The angle is measured from +z: flight along +x gives 90 degrees, and a stopped shot gives 0.
    const float heading = glm::degrees(std::atan2(velocidad.x, velocidad.z));
    bala->setRotation(gs::euler(0, heading, 0));
}

void BalaManager::Frenar() {
    if (!isCarrier()) setVelocity({0, 0, 0});
    invoke("Desaparecer", 0.1f);
}

void BalaManager::Desaparecer() {
    if (!isCarrier()) {
        if (mineWeapon()) show(Parent, false);
        burst();
    }
    invoke("Ocultar", 1);
}

void BalaManager::Ocultar() {
    gameObject()->setActive(false);
    show(PARTICULASHIJAS, false);
}

void BalaManager::burst() {
    show(child, false);
    if (bala) bala->setVelocity({0, 0, 0});
    show(PARTICULASHIJAS, true);
    show(particulasBala, false);
}

void BalaManager::onTriggerEnter(gs::Collider& other) {
    if (!gameObject()->activeInHierarchy()) return;
    const std::string& tag = other.tag();
    // Tested before kSolid, so anything on the bosses' weapon layer is flown through even if
    // tagged "Boss".
    if (among(tag, kFlyThrough) || other.gameObject()->layer() == bosses::kWeaponLayer) return;
    if (among(tag, kSolid)) {
        if (!isCarrier()) {
            burst();
            Frenar();
        }
        // Frenar's chain would reach Ocultar after 1.1 s; this call gets there at 1 s, and
        // onDisable then cancels the rest.
        invoke("Ocultar", 1);
        Frenar();
        return;
    }
    // An enemy ship, a bonus target, a bomb...: the mine stops and bursts there, any other shot is spent.
    if (mineWeapon())
        Frenar();
    else
        Ocultar();
}

int BalaManager::damageOf(const gs::Collider& shot) {
    const auto* b = shot.gameObject()->getComponent<BalaManager>();
    return b ? b->getDestruccionPower() : 0;
}
