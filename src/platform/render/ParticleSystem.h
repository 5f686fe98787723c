#pragma once
// Sparks, smoke and glows: a fixed pool of particles simulated each frame (headless too) and drawn as
// camera-facing quads.

#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace gs {

// One particle as get/setParticles exchange it.
struct Particle {
    glm::vec3 position{0, 0, 0};
    glm::vec3 velocity{0, 0, 0};
    Color startColor{1, 1, 1, 1};
    Color color{1, 1, 1, 1};
    float startSize = 1;
    float size = 1;
    float startLifetime = 1;
    float remainingLifetime = 0;  // dead at 0 or less
};

// A particle emitter with its own pool. Emission runs at rateOverTime while playing and the emission
// switch is on; emit(n) adds particles at once either way. Particles live in world space.
class ParticleSystem : public Renderer {
    GS_COMPONENT(ParticleSystem, Renderer)
  public:
    ParticleSystem();

    int maxParticles = 1000;  // the pool's size; particles past it are not emitted
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    // A one-shot effect on a pooled object: each enabling starts it afresh, as its first did.
    bool playOnEnable = false;
    float startLifetime = 1, startLifetimeMax = -1;  // a range when max is above min
    float startSpeed = 5, startSpeedMax = -1;
    float startSize = 1, startSizeMax = -1;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};  // the colour fades towards it over each lifetime (times startColor)
    float endSizeFactor = 1;
    float rateOverTime = 10;
    bool emissionEnabled = true;
    float shapeRadius = 0;  // particles start within this sphere around the object
    float coneAngle = 180;  // 180: any direction; less: within that angle of the object's forward
    float drag = 0;

    // Draws this system's particles from a sequence of its own, begun at `seed`, instead of the one the
    // presentation shares: a look added later then leaves every other system's draws as they were.
    void useOwnRandom(uint64_t seed);

    void play();
    void stop(bool clearParticles = false);
    void clear();
    void emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return int(particles_.size()); }
    // Copies the live particles into out; gives their number.
    int getParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first count of these (at most the pool's size).
    void setParticles(const std::vector<Particle>& in, int count);

    // One frame of simulation: ageing, motion, emission.
    void simulate(float dt);
    void collect(DrawList& list, const CameraView& view) override;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void spawn();
    Random& random();
    float pick(float lo, float hi);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    std::unique_ptr<Random> ownRandom_;
};

// Advances every playing particle system in the frame's simulation phase, after tweens and animators.
class ParticleSimulation : public EngineSystem {
  public:
    int order() const override { return SystemOrder::Particles; }
    void simulate(World& world) override;
    void add(ParticleSystem* p);
    void remove(ParticleSystem* p);

  private:
    std::vector<ParticleSystem*> systems_;
};

}  // namespace gs
