#pragma once
// The mystic stone, a rare stone the game controller lays at most once a level, and the crystal it gives
// when shot to pieces, which flies into the in-play crystal counter and adds to the player's crystals.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace gs {
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
}  // namespace gs
class PiedraMission;
class CrystalAnimation;

// A destructible stone: shown 0.4 s after it appears; shots wear its life down, and at the break it lets
// its crystal go. A death or the level's end ("GameOver") breaks it without a crystal.
class PiedraMistica : public gs::Component {
    GS_COMPONENT(PiedraMistica, gs::Component)
  public:
    int vida = 12;
    gs::Ref<gs::GameObject> luz;
    int cantidad = 1;  // crystals the released crystal is worth
    gs::Ref<gs::GameObject> Explosion;
    gs::Ref<gs::GameObject> Cometa;  // the crystal, inactive until the break
    gs::Ref<gs::MeshRenderer> renderer;
    gs::Ref<gs::GameObject> BeginParticles;

    void Iniciar();
    void GameOver();
    bool roto() const { return roto_; }

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void start() override;

  private:
    void romper(bool conCristal);
    void mostrar(bool shown);
    bool roto_ = false;
};

// The stone's crystal: it rides under the crystal counter ("Cristales") from its first frame, so it
// outlives the stone and moves in the counter's frame, closing in faster each step until it arrives.
class CrystalAnimation : public gs::Component {
    GS_COMPONENT(CrystalAnimation, gs::Component)
  public:
    static constexpr float kStartFactor = 0.05f, kFactorStep = 0.005f;

    gs::Ref<gs::GameObject> camara;
    gs::Ref<gs::GameObject> destino;
    glm::vec3 v{0, 0, 0};
    gs::Ref<gs::ParticleSystem> child;  // the sparkle
    float Tiempo = 0;
    gs::Ref<gs::GameObject> Explotion;
    bool contar = false;
    gs::Ref<PiedraMistica> Padre;
    float factor = kStartFactor;
    gs::Ref<gs::TrailRenderer> t;
    gs::Ref<PiedraMission> mision;
    // What it is worth, taken from its stone as it leaves: the stone is gone long before it arrives.
    int cantidad = 0;
    // Crystals counted since the program began, for the run's report.
    static inline int recogidos = 0;

    bool contado() const { return contado_; }

  protected:
    void onEnable() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

  private:
    void placeUnder(gs::GameObject& counter);
    void contarCristales();
    bool contado_ = false;
};
