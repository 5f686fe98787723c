/*
 * Runs beam cycles strictly one after another: a request only raises a count, and a single
 * sequence works that count down. While the beam grows or shrinks, the cycle itself writes the
 * line's two points; during the hold MakeLine hands them to fixedUpdate, which measures and
 * redraws at each physics step. The measured length passes between them in Maxposition.z. The
 * trigger box is fitted from the line's points, so whatever was drawn last decides what the beam
 * can hit.
 */
#include "bosses/Laser.h"

#include <algorithm>
#include <limits>

#include "platform/core/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"

GS_METHODS(Laser, GS_METHOD(CreateLaser), GS_METHOD(checkLaser))

namespace {
// A wait this short ends on the next frame.
constexpr float kNextFrame = 0.0001f;
constexpr float kEarlyGrowth = 3, kEarlyShrink = 2, kEarlyHold = 8;
}  // namespace

void Laser::awake() {
    if (ParticleEnd) ParticleRayoFinal = ParticleEnd->getComponent<gs::ParticleSystem>();
    setLine(glm::vec3(0), glm::vec3(0));
    if (particleLaser) particleLaser->stop();
    if (ParticleBegin) ParticleBegin->stop();
    Rotation = transform().localEulerAngles();
    pos = pos1 = glm::vec3(0);
}

void Laser::setLine(const glm::vec3& tail, const glm::vec3& head) {
    if (gs::LineRenderer* line = laser.get()) {
        if (line->positions.size() < 2) line->positions.resize(2);
        line->setPosition(0, tail);
        line->setPosition(1, head);
    }
}

// A ray that strikes nothing leaves the last length and particle lifetime standing. Otherwise a
// strike at 200 units gives a lifetime of 200 * 0.0025 = 0.5 seconds, unless the fixed length is
// in use.
void Laser::checkLaser() {
    gs::RaycastHit hit;
    const gs::Transform& t = transform();
    if (!gs::Physics::raycast(t.position(), t.forward(), std::numeric_limits<float>::infinity(), hit,
                              MascaraDeColision))
        return;
    if (UsarValorMaximo) {
        Maxposition = {0, 0, ValorMaximo};
    } else {
        LifeTimeRayo = hit.distance * kLifetimePerUnit;
        Maxposition = {0, 0, hit.distance};
    }
}

// Calls on an inactive object are dropped, not counted.
void Laser::CreateLaser() {
    if (!gameObject()->activeInHierarchy()) return;
    ++waiting_;
    if (!cycles_.running()) cycles_ = startSequence(queued());
}

gs::Sequence Laser::queued() {
    while (waiting_ > 0) {
        --waiting_;
        auto one = laserAttack1();
        co_await one;
    }
}

gs::Sequence Laser::laserAttack1() {
    return cycle({VelocidadAlIniciar, VelocidadAlfinalizar, TimeToHide, true});
}

gs::Sequence Laser::laserAttack() {
    return cycle({kEarlyGrowth, kEarlyShrink, kEarlyHold, false});
}

gs::Sequence Laser::cycle(Shape shape) {
    MakeLine = false;
    pos = pos1 = glm::vec3(0);
    checkLaser();
    const float full = length();
    if (shape.particles) {
        if (!UsarValorMaximo) {
            if (ParticleEnd) ParticleEnd->transform().setLocalPosition({0, 0, full});
            if (particleLaser) particleLaser->startLifetime = LifeTimeRayo;
        }
        if (particleLaser) particleLaser->play();
        if (ParticleBegin) ParticleBegin->play();
    }
    // The step must be above zero or the loop never ends. With length 30 and step 8 the head stops
    // at 24; the hold then draws the full 30.
    for (float a = 0; a <= full; a += shape.grow) {
        pos = {0, 0, a};
        setLine(glm::vec3(0), pos);
        co_await gs::waitSeconds(kNextFrame);
    }
    if (shape.particles && ParticleEnd && ParticleRayoFinal) ParticleRayoFinal->play();
    MakeLine = true;
    co_await gs::waitSeconds(shape.hold);
    // Cleared before the tail moves, or fixedUpdate would redraw the line up to Maxposition
    // between the steps.
    MakeLine = false;
    checkLaser();
    if (shape.particles) {
        if (particleLaser) particleLaser->stop();
        if (ParticleBegin) ParticleBegin->stop();
    }
    // The tail runs out to the length as the hold last measured it, toward the head as it last grew.
    for (float b = 0; b <= length(); b += shape.shrink) {
        pos1 = {0, 0, b};
        setLine(pos1, pos);
        co_await gs::waitSeconds(kNextFrame);
    }
    if (shape.particles && ParticleEnd && ParticleRayoFinal) ParticleRayoFinal->stop();
    setLine(glm::vec3(0), glm::vec3(0));
    // Only the yaw noted in awake comes back; pitch and roll are set to zero.
    transform().setLocalRotation(gs::euler(0, Rotation.y, 0));
}

void Laser::fixedUpdate() {
    if (MakeLine) {
        checkLaser();
        setLine(pos1, Maxposition);
    }
    fitReach();
}

void Laser::fitReach() {
    gs::BoxCollider* box = reach.get();
    gs::LineRenderer* line = laser.get();
    if (!box || !line || line->positions.size() < 2) return;
    const float tail = line->positions[0].z, head = line->positions[1].z;
    const float span = head - tail;
    // The tail can pass the head while shrinking: with length 30, head at 24 and step 6, the last
    // tail is 30 and the span -6, which switches the box off.
    const bool drawn = span > 0;
    if (box->enabled() != drawn) box->setEnabled(drawn);
    if (!drawn) return;
    box->center = {0, 0, (tail + head) / 2};
    box->size.z = span;
}

void Laser::onDisable() {
    // A beam switched off mid-cycle ends there, drawn nowhere and killing nothing; it comes back idle.
    if (cycles_.running()) stopSequence(cycles_);
    // Pending requests go too, so the next call fires one cycle only.
    waiting_ = 0;
    MakeLine = false;
    pos = pos1 = glm::vec3(0);
    setLine(glm::vec3(0), glm::vec3(0));
    if (gs::BoxCollider* box = reach.get()) box->setEnabled(false);
    if (particleLaser) particleLaser->stop();
    if (ParticleBegin) ParticleBegin->stop();
    if (ParticleRayoFinal) ParticleRayoFinal->stop();
}
