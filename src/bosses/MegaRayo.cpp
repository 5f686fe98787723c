/*
 * Fires the ray through an animator trigger and drops, rather than queues, calls made during the
 * lock.
 */
#include "bosses/MegaRayo.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

GS_METHODS(MegaRayo, GS_METHOD(Disparo))
GS_METHODS(PlayerMuertePorRayo)

void MegaRayo::awake() {
    anim = gameObject()->getComponent<gs::Animator>();
    shooting = false;
}

void MegaRayo::Disparo() {
    startSequence(disparo());
}

gs::Sequence MegaRayo::disparo() {
    if (shooting) co_return;
    // Raised before the wait, so a sequence started meanwhile ends at the check above.
    shooting = true;
    if (anim) anim->setTrigger("Disparar");
    co_await gs::waitSeconds(kLockSeconds);
    shooting = false;
}

void PlayerMuertePorRayo::onParticleCollision(gs::GameObject& other) {
    gs::log(other.tag());
}
