#pragma once
// The boss beam: a straight line from the beam object along its forward axis, as long as what a ray along
// it strikes (or a fixed length). Each cycle grows its head out, holds the full beam while the beam
// follows what the ray strikes, then draws its tail in after the head.

#include <cstdint>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace gs {
class BoxCollider;
class LineRenderer;
class ParticleSystem;
}  // namespace gs

// On the beam object. `laser` draws in the object's own space; `reach`, a trigger tagged "Boss", is what
// kills: each physics step it spans exactly the drawn segment, and it is off while nothing is drawn.
class Laser : public gs::Component {
    GS_COMPONENT(Laser, gs::Component)
  public:
    uint32_t MascaraDeColision = 0;  // what the length ray can strike: give it the walls
    gs::Ref<gs::LineRenderer> laser;
    gs::Ref<gs::ParticleSystem> particleLaser;
    gs::Ref<gs::ParticleSystem> ParticleBegin;  // at the muzzle; may be empty
    gs::Ref<gs::GameObject> ParticleEnd;        // at the far end; may be empty
    gs::Ref<gs::BoxCollider> reach;
    float ValorMaximo = 0;
    float TimeToHide = 0;  // seconds the full beam is held
    float VelocidadAlIniciar = 8;
    float VelocidadAlfinalizar = 6;
    bool UsarValorMaximo = true;
    bool MakeLine = false;
    gs::Ref<gs::ParticleSystem> ParticleRayoFinal;
    glm::vec3 pos{0};   // the head
    glm::vec3 pos1{0};  // the tail
    glm::vec3 Maxposition{0};
    glm::vec3 Rotation{0};
    float LifeTimeRayo = 0.5f;

    static constexpr float kLifetimePerUnit = 0.0025f;

    // Fires one cycle. A call while a cycle runs waits its turn: two cycles at once would fight over the
    // same two points every frame.
    void CreateLaser();
    void checkLaser();
    // The cycle CreateLaser runs.
    gs::Sequence laserAttack1();
    // The slower cycle the beam once had, with no particles; nothing fires it.
    gs::Sequence laserAttack();
    // Cycles fired and not yet begun.
    int waiting() const { return waiting_; }
    bool firing() const { return cycles_.running(); }
    float length() const { return Maxposition.z; }

  protected:
    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    struct Shape {
        float grow, shrink, hold;
        bool particles;
    };
    gs::Sequence cycle(Shape shape);
    gs::Sequence queued();
    void setLine(const glm::vec3& tail, const glm::vec3& head);
    void fitReach();

    gs::SequenceHandle cycles_;
    int waiting_ = 0;
};
