/*
 * Fires pooled bullets and ends each flight by switching the bullet off. fireVolley takes one
 * bullet per muzzle, places it and sets its velocity; from then on the bullet times itself, since
 * enabling it schedules Desactive and disabling it clears what is pending.
 */
#include "bosses/BossShoot.h"

#include <cmath>

#include "enemies/poolCreator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"

GS_METHODS(BossShoot, GS_METHOD(Desactive))

void BossShoot::SetTexture(const gs::TextureRef& Textura) {
    if (gs::Renderer* renderer = r.get()) renderer->material().setMainTexture(Textura);
}

void BossShoot::onEnable() {
    invoke("Desactive", kLifeSeconds);
}

void BossShoot::onDisable() {
    // Delayed calls outlive the bullet's flight: a bullet handed out again must get its whole seven
    // seconds, not the end its last flight had pending.
    cancelInvoke();
}

// A touch adds a short call beside the one from onEnable; whichever runs first switches the bullet
// off, and onDisable cancels the other.
void BossShoot::onTriggerEnter(gs::Collider& other) {
    if (other.compareTag("Player") || other.compareTag("Shield")) invoke("Desactive", kEndAfterContact);
}

void BossShoot::Desactive() {
    gameObject()->setActive(false);
}

namespace bosses {

int fireVolley(const Volley& v) {
    if (!v.pool) return 0;
    int fired = 0;
    for (const gs::Ref<gs::GameObject>& m : v.muzzles) {
        if (!m) continue;
        const gs::Transform* muzzle = &m->transform();
        gs::GameObject* bullet = v.pool->getObject();
        // No bullet from the pool skips this muzzle only, so the count can fall short.
        if (!bullet) continue;
        const bool muzzleFirst = v.aim == Volley::kMuzzleRotation;
        if (muzzleFirst) bullet->setActive(true);
        bullet->transform().setPosition(muzzle->position());
        if (muzzleFirst) bullet->transform().setRotation(muzzle->rotation());
        if (auto* shot = bullet->getComponent<BossShoot>()) shot->SetTexture(v.texture);
        if (!muzzleFirst) bullet->setActive(true);
        const glm::vec3 velocity = muzzle->forward() * v.speed;
        if (auto* body = bullet->getComponent<gs::Rigidbody>()) body->setVelocity(velocity);
        // Only the velocity's x and z count: 3 and 3 give a yaw of 45 degrees, and pitch stays 0.
        if (!muzzleFirst)
            bullet->transform().setRotation(
                gs::euler(0, glm::degrees(std::atan2(velocity.x, velocity.z)), 0));
        ++fired;
    }
    return fired;
}

}  // namespace bosses
