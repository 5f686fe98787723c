/*
 * Simulates pools of particles and turns them into quads that face the camera. Enabled systems
 * register with ParticleSimulation, which hands each one the frame's time; a system then ages and
 * moves its particles, drops the dead and, while playing, emits new ones through emit and spawn.
 * Drawing only reads the pool, in collect, so particles still fade out after emission has stopped.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace gs {

GS_METHODS(ParticleSystem, GS_METHOD(play), GS_METHOD(clear), GS_METHOD(emit))

void ParticleSystem::useOwnRandom(uint64_t seed) {
    ownRandom_ = std::make_unique<Random>(seed);
}

Random& ParticleSystem::random() {
    return ownRandom_ ? *ownRandom_ : presentationRandom();
}

// With no range above `lo` this gives `lo` and takes no draw from the sequence: speeds 5 and -1
// give exactly 5. Giving a property a range therefore shifts the draws that follow.
float ParticleSystem::pick(float lo, float hi) {
    return hi > lo ? random().range(lo, hi) : lo;
}

ParticleSystem::ParticleSystem() {
    setMaterial(std::make_shared<Material>("Particles/Additive"));
}

void ParticleSystem::awake() {
    particles_.reserve(std::max(0, maxParticles));
    if (playOnAwake) play();
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    world()->system<ParticleSimulation>().add(this);
    // Stopping first matters: play resets the clock and the emission debt only when the system is
    // not playing.
    if (playOnEnable) stop(true), play();
}

void ParticleSystem::onDisable() {
    Renderer::onDisable();
    if (auto* s = world()->findSystem<ParticleSimulation>()) s->remove(this);
}

void ParticleSystem::play() {
    if (!playing_) time_ = 0, emitDebt_ = 0;
    playing_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::spawn() {
    if (int(particles_.size()) >= maxParticles) return;
    Random& r = random();
    Particle p;
    const Transform& t = transform();
    p.position = t.position() + (shapeRadius > 0 ? r.insideUnitSphere() * shapeRadius : glm::vec3(0));
    glm::vec3 dir = r.onUnitSphere();
    if (coneAngle < 180) {
        // Bend a random direction into the cone around forward.
        const glm::vec3 fwd = t.forward();
        const float cosMax = std::cos(glm::radians(std::max(0.f, coneAngle)));
        // Folds both hemispheres onto the cone: at coneAngle 60 cosMax is 0.5, so a dot of -0.4
        // gives 0.4 * 0.5 + 0.5 = 0.7, about 46 degrees off forward.
        const float c = std::abs(glm::dot(dir, fwd)) * (1 - cosMax) + cosMax;
        glm::vec3 side = dir - fwd * glm::dot(dir, fwd);
        // A direction along the axis leaves no sideways part to normalize, so the object's right
        // stands in.
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : t.right();
        dir = fwd * c + side * std::sqrt(std::max(0.f, 1 - c * c));
    }
    p.velocity = dir * pick(startSpeed, startSpeedMax);
    p.startColor = p.color = startColor;
    p.startSize = p.size = pick(startSize, startSizeMax);
    // The floor keeps the division by startLifetime in simulate away from zero.
    p.startLifetime = p.remainingLifetime = std::max(1e-4f, pick(startLifetime, startLifetimeMax));
    particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) spawn();
}

int ParticleSystem::getParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return int(particles_.size());
}

void ParticleSystem::setParticles(const std::vector<Particle>& in, int count) {
    count = std::clamp(count, 0, std::min(int(in.size()), maxParticles));
    particles_.assign(in.begin(), in.begin() + count);
    // Particles already dead are dropped, so fewer than `count` may remain.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::simulate(float dt) {
    // Dividing keeps the factor above zero however long the frame: drag 1 over 0.5 s leaves two
    // thirds of the speed.
    const float damp = drag > 0 ? 1.f / (1.f + drag * dt) : 1.f;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        p.velocity *= damp;
        p.position += p.velocity * dt;
        const float age = 1 - std::clamp(p.remainingLifetime / p.startLifetime, 0.f, 1.f);
        p.color = lerp(p.startColor, p.startColor * endColor, age);
        p.size = p.startSize * (1 + (endSizeFactor - 1) * age);
    }
    // The dead go before emission, so their places can be filled in the same frame.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
    if (!playing_) return;
    time_ += dt;
    if (emissionEnabled && rateOverTime > 0) {
        // Fractions carry over: rate 10 at 0.016 s adds 0.16 a frame, so the seventh frame reaches
        // 1.12, emits one and keeps 0.12.
        emitDebt_ += rateOverTime * dt;
        const int n = int(emitDebt_);
        emitDebt_ -= n;
        emit(n);
    }
    if (!looping && time_ >= duration) playing_ = false;
}

void ParticleSystem::collect(DrawList& list, const CameraView& view) {
    if (particles_.empty()) return;
    Material& mat = material();
    Batch& b = list.batchFor(mat, MeshTopology::Triangles, sortingOrder);
    const Color tint = mat.color();
    for (const Particle& p : particles_) {
        const glm::vec3 r = view.right * (p.size * 0.5f), u = view.up * (p.size * 0.5f);
        const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                      p.position - r + u};
        DrawList::addQuad(b, corners, {0, 0, 1, 1}, p.color * tint);
    }
}

void ParticleSimulation::add(ParticleSystem* p) {
    // A system listed twice would age twice a frame.
    if (std::find(systems_.begin(), systems_.end(), p) == systems_.end()) systems_.push_back(p);
}
void ParticleSimulation::remove(ParticleSystem* p) {
    std::erase(systems_, p);
}

void ParticleSimulation::simulate(World& world) {
    const float dt = world.time().frameDelta / 1e6f;
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->simulate(dt);
}

}  // namespace gs
