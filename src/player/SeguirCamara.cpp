/*
 * Followers that move their own object a little each step or frame. The rig has three modes:
 * recentring while a supernova or boss is found, catching up afterwards, and otherwise sitting
 * exactly on its target; `ajustar` carries the need to catch up from the first mode to the second.
 */
#include "player/SeguirCamara.h"

#include "platform/render/Camera.h"

GS_METHODS(SeguirCamara)
GS_METHODS(PositionPlayer)
GS_METHODS(Seguir)
GS_METHODS(AnimationCrystal)

void SeguirCamara::start() {
    if (Camara) cam = Camara->getComponent<gs::Camera>();
}

void SeguirCamara::fixedUpdate() {
    ver = nova_.get() != nullptr || boss_.get() != nullptr;
    gs::Transform& t = transform();
    const glm::vec3 own = t.position();
    if (ver) {
        t.setPosition(gs::lerp(own, glm::vec3(0), kRecentre));
        ajustar = true;
        return;
    }
    if (!objetivo) return;
    const glm::vec3 target = objetivo->transform().position();
    const glm::vec3 onTarget{target.x, own.y, target.z};
    if (!ajustar) {
        t.setPosition(onTarget);
        return;
    }
    // The blend starts at 0.1 and gains 0.02 a step, reaching about 1 after 45 steps, so the gap
    // is closed before direct placement resumes.
    t.setPosition(gs::lerp(own, onTarget, factor));
    if (time_ < kCatchUpSteps) {
        ++time_;
        factor += kCatchUpGrowth;
    } else {
        ajustar = false;
        factor = kRestFactor;
        time_ = 0;
    }
}

void PositionPlayer::update() {
    if (!player) return;
    const gs::Transform& p = player->transform();
    transform().setPosition(p.position());
    transform().setRotation(gs::euler(0, gs::eulerAngles(p.rotation()).y, 0));
}

void Seguir::fixedUpdate() {
    if (objeto) transform().setPosition(objeto->transform().position());
}

void AnimationCrystal::start() {
    destino = gs::find("Cristales");
}

void AnimationCrystal::fixedUpdate() {
    if (!destino) return;
    const glm::vec3 to = destino->transform().position();
    gs::Transform& t = transform();
    // Damped motion only creeps up on its goal, so a distance threshold ends it.
    if (glm::distance(t.position(), to) < kArrival) {
        gameObject()->setActive(false);
        return;
    }
    // `v` holds the damping's velocity and must persist between steps.
    t.setPosition(gs::smoothDamp(t.position(), to, v, kSmoothTime, gs::Time::fixedDeltaTime()));
    t.setLocalScale(gs::lerp(t.localScale(), glm::vec3(0.1f), kShrink));
}
