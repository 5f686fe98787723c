#pragma once
// Boss 6, the lancer: it hunts the ship, and every seven seconds fires its two beams and rushes, slowed,
// at whatever lies ahead; every few hits it runs to the middle and spins there, untouchable, spraying
// volleys all round.

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/Texture.h"

namespace gs {
class NavAgent;
class Transform;
}  // namespace gs
class ComandanteManager;
class Laser;
class poolCreator;

// On the boss root, beside its agent and its entry and death staging; the body's ComandanteManager has
// the root as Padre, and the two beams are children of the root.
class CMD6 : public gs::Component {
    GS_COMPONENT(CMD6, gs::Component)
  public:
    std::array<gs::Ref<Laser>, 2> lasers;
    uint32_t myLayerMask = 0;                            // what the rush aims at during the beams
    std::vector<gs::Ref<gs::GameObject>> spawnPosition;  // the defence's muzzles
    gs::Ref<poolCreator> balasCreator;
    gs::TextureRef textura;
    float shootVelocity = 150;
    float velocidadNoLaser = 0;  // the agent's own speed, taken on creation
    float VelocidadLaser = 0;    // half of it, while the beams fire
    bool IsLaserShoting = false;
    bool defensa = false;
    bool iniciar = false;
    gs::Ref<gs::NavAgent> nav;
    gs::Ref<gs::GameObject> player;

    static constexpr float kFirstBeamsAfter = 6, kBeamsEvery = 7;
    static constexpr float kBeamSeconds = 2.5f;
    static constexpr float kDefenceSeconds = 15;
    static constexpr float kVolleysFrom = 4, kVolleysEvery = 0.25f;
    static constexpr float kArrived = 5;
    static constexpr float kSpinDegrees = 40, kSpinFactor = 0.25f;  // a frame

    void Iniciar();
    void ActivarDefensa();
    void DestoyComandante();
    void laser();
    void DesactivarLaser();
    void dispararBalas();
    void MoverseHaciaElfrente();
    gs::Sequence Defender();
    bool dead() const { return dead_; }

  protected:
    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    ComandanteManager* life() const;
    // Ends every timed thing of the fight: the beams' rush, the defence and its volleys.
    void stopFighting();

    gs::SequenceHandle defence_;
    bool dead_ = false;
};
