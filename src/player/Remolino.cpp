#include "player/Remolino.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

GS_METHODS(Remolino)
GS_METHODS(CentroRemolino)
GS_METHODS(WormHole)

namespace {
constexpr float kPullSeconds = 7, kPushSeconds = 4;

// The factor entry of what the vortex pulls, or -1 for what it leaves alone.
int factorIndex(const std::string& tag) {
    if (tag == "Nave") return 0;
    if (tag == "Shoot") return 1;
    if (tag == "Player") return 2;
    return -1;
}
}  // namespace

void Remolino::start() {
    const glm::vec3 p = transform().position();
    position = {p.x, 2, p.z};
}

void Remolino::onEnable() {
    fuerzaF = fuerza;
    startSequence(cicloFuerza());
}

gs::Sequence Remolino::cicloFuerza() {
    co_await gs::waitSeconds(kPullSeconds);
    fuerzaF = -fuerzaF;
    co_await gs::waitSeconds(kPushSeconds);
    fuerzaF = 0;
}

glm::vec3 Remolino::pullOn(const gs::Collider& other) const {
    const int k = factorIndex(other.tag());
    if (k < 0 || !other.attachedRigidbody()) return glm::vec3(0);
    // Flat: ships and shots fly on their plane however high the vortex sits.
    const glm::vec3 d = transform().position() - other.attachedRigidbody()->position();
    return glm::vec3(d.x, 0, d.z) * (fuerza * FactoresMultiplicativos[k]);
}

void Remolino::onTriggerStay(gs::Collider& other) {
    const glm::vec3 force = pullOn(other);
    if (force != glm::vec3(0)) other.attachedRigidbody()->addForce(force, gs::ForceMode::Force);
}

void CentroRemolino::onTriggerEnter(gs::Collider& other) {
    if (other.compareTag("Shoot")) other.gameObject()->setActive(false);
}

void WormHole::update() {
    gs::Transform& t = transform();
    const glm::vec3 e = gs::eulerAngles(t.localRotation());
    const float dt = gs::Time::deltaTime();
    t.setLocalRotation(
        gs::slerp(t.localRotation(), gs::euler(e.x, e.y + 30.0f * direction, e.z), dt * velocidadGiro));
    factor = std::clamp(factor, 0.0f, 1.0f);
    t.setLocalPosition(initialPosition + (finalPosition - initialPosition) * factor);
    factor += velocidad;
    if (factor > 1) gameObject()->setActive(false);
}

void WormHole::onDisable() {
    factor = 0;
    // Its points are the parent's: under a moving camera the start is where the camera is then.
    transform().setLocalPosition(initialPosition);
}
