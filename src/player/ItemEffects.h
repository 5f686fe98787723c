#pragma once
// The objects items leave in play: the bombs that go off when shot, the freeze blast, the supernova, the
// magnetic wave's flash and band, the blasts that take every enemy ship they touch, and the explosive
// projectile.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace gs {
class Animator;
class Renderer;
class SphereCollider;
class SpriteRenderer;
}  // namespace gs
class Mission8;
class MisionesSuperNova;
class SpawnBombas;

// A bomb laid in the arena: armed 1.5 s after it appears, then the first shot that touches it makes it
// explode into a ship-killing blast (tag "Shield") for 1 s, after which it switches itself off.
class Bomba : public gs::Component {
    GS_COMPONENT(Bomba, gs::Component)
  public:
    static constexpr float kArming = 1.5f, kBlast = 1;

    int damage = 30;
    int id = 0;  // the explosion's sound
    int powerDestroy = 0;
    bool Destruir = false;                      // has exploded
    gs::Ref<gs::GameObject> g;                  // the blast
    gs::Ref<gs::GameObject> sprite, cobertura;  // the body and its cover, shown once armed
    bool isSpawner = false;
    std::vector<gs::Color> colores;  // the blast's colour by weapon: 0/3, 1/4, 2/5, 6
    gs::Ref<gs::Component> p;        // the bomb field that laid it
    bool activa = false;             // armed
    gs::Ref<gs::Animator> animacionEntrada;
    // The colliders of the armed bomb (a shot's target) and of its blast (what kills ships): each set is
    // switched on or off outright at each arming and blast, never toggled, so a bomb switched off before it
    // armed comes back with the same sets.
    std::vector<gs::Ref<gs::SphereCollider>> collidersBomba, collidersExplosion;
    // A copy an item laid, not a pool's: no one lays it again, so it goes once its blast is over.
    bool desechable = false;

    void SetSpawner(gs::Component* spawn);
    void DestroyObject();
    void activar();
    void Desactivar();
    // The blast colour index for a weapon.
    static int colorIndex(int weapon);

    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void setColliders(bool blast);
};

// The freeze blast (item 7): tagged "Congelar", it stops the ships it touches; it lives 2 s and counts the
// ships of one blast toward the freeze mission.
class Congelar : public gs::Component {
    GS_COMPONENT(Congelar, gs::Component)
  public:
    static constexpr float kLife = 2;
    gs::Ref<Mission8> mision;
    int cantidadActual = 0;

    void Desactivar();
    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void onEnable() override;
};

// The supernova (item 3): counts the ships one blast touches toward the supernova mission.
class SuperNova : public gs::Component {
    GS_COMPONENT(SuperNova, gs::Component)
  public:
    int navesDestruidas = 0;
    void onTriggerEnter(gs::Collider& other) override;

  protected:
    void onEnable() override;
};

// Nova and mine blasts: every enemy ship touched is killed, paying its points and gems like a shot's kill.
class NovasYMinas : public gs::Component {
    GS_COMPONENT(NovasYMinas, gs::Component)
  public:
    void onTriggerEnter(gs::Collider& other) override;
};

// A nova's blast growing from the ship: placed on the ship when shown, it widens from `escalaInicial` to
// `escalaFinal` over `duracion` seconds and then switches itself off, so the next use shows again.
class ExpansionNova : public gs::Component {
    GS_COMPONENT(ExpansionNova, gs::Component)
  public:
    float duracion = 1.2f;
    float escalaInicial = 1, escalaFinal = 60;
    // How far it has grown, 0 to 1.
    float progreso() const { return duracion > 0 ? std::min(1.0f, elapsed_ / duracion) : 1; }

  protected:
    void onEnable() override;
    void fixedUpdate() override;

  private:
    float elapsed_ = 0;
    void scaleTo(float t);
};

// The magnetic wave's flash: stands where the wave is, turned its way, and goes 0.9 s later.
class OndaActivation : public gs::Component {
    GS_COMPONENT(OndaActivation, gs::Component)
  public:
    static constexpr float kLife = 0.9f;
    void Desactivar();

  protected:
    void onEnable() override;
};

// The magnetic wave's band: widens by 5% every tenth of a second for 5 s, then goes; it starts again from
// (15, 1, 1).
class OndaObjeto : public gs::Component {
    GS_COMPONENT(OndaObjeto, gs::Component)
  public:
    static constexpr int kSteps = 50;
    static constexpr float kGrowth = 1.05f;
    static inline const glm::vec3 kStartScale{15, 1, 1};

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    gs::Sequence widen();
};

// An explosive projectile: it bursts on the first enemy ship it touches, or by itself `tiempo` seconds after
// it appears, shows its blast for half a second and then switches itself off.
class ShootWithExplotion : public gs::Component {
    GS_COMPONENT(ShootWithExplotion, gs::Component)
  public:
    static constexpr float kBlast = 0.5f;
    gs::Ref<gs::GameObject> Particulas;  // the blast
    float tiempo = 2;                    // seconds before it bursts by itself
    // Bursts at once; a projectile bursts once, however many ships its blast touches.
    void Explotar();
    void Desactivar();
    void onTriggerEnter(gs::Collider& other) override;
    bool exploded() const { return exploded_; }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    bool exploded_ = false;
};
