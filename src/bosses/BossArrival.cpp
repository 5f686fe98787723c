#include "bosses/BossArrival.h"

#include "platform/core/World.h"

GS_METHODS(BossArrival, GS_METHOD(showBody))

void BossArrival::awake() {
    // Hidden before anything of the body wakes.
    if (body) body->setActive(false);
}

void BossArrival::start() {
    invoke("showBody", showAfter);
}

void BossArrival::showBody() {
    if (shown_) return;
    shown_ = true;
    if (body) {
        body->transform().setLocalPosition({0, 0, 0});
        body->setActive(true);
    }
    if (flare) flare->setActive(true);
}

void BossArrival::onDisable() {
    // Delayed calls outlive the object: a boss switched off before it showed stays unseen.
    cancelInvoke();
}
