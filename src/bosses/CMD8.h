#pragma once
// Boss 8, the twin lance: it hunts the ship, and every fifteen seconds halts, takes aim and fires two beams
// along the aim it froze; every few hits it turns untouchable and tours three to five of its five firing
// spots, never the same twice running, firing volleys at each while it keeps the ship in its sights.

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/render/Texture.h"

namespace gs {
class NavAgent;
}  // namespace gs
class AudioManager;
class ComandanteManager;
class Laser;
class poolCreator;

// On the boss root, beside its agent and its entry and death staging; the body's ComandanteManager has
// the root as Padre, and the two beams are children of the root.
class CMD8 : public gs::Component {
    GS_COMPONENT(CMD8, gs::Component)
  public:
    std::array<gs::Ref<Laser>, 2> laser;
    std::array<gs::Ref<gs::GameObject>, 2> interior;  // the charge building up before the beams
    std::array<gs::Ref<gs::GameObject>, 2> together;  // the flash the beams leave with
    std::array<glm::vec3, 5> locationToShoot{};       // the defence's firing spots
    std::vector<gs::Ref<gs::GameObject>> posiciones;  // the defence's muzzles
    gs::Ref<poolCreator> disparador;
    gs::TextureRef textura;
    float shootVelocity = 150;
    bool disparo = false;
    bool canRotate = false;
    bool defensa = false;
    int location = 0, beforeLocation = 0;
    int visitas = 0, TotalVisitas = 0;
    bool iniciar = false;
    gs::Ref<gs::NavAgent> nav;
    gs::Ref<gs::GameObject> player;
    gs::Ref<AudioManager> AM;

    static constexpr float kFirstBeamsAfter = 10, kBeamsEvery = 15;
    static constexpr float kAimSeconds = 1.5f;
    static constexpr float kChargeStep = 0.1f, kFlashLead = 0.3f;
    static constexpr float kFlashSeconds = 0.75f, kAfterBeams = 2.5f;
    static constexpr float kTurn = 5, kDefenceTurn = 10;  // of the way to facing the ship, per second
    static constexpr float kArrived = 5;
    static constexpr float kVolleyEvery = 0.75f;
    static constexpr int kChargeClip = 7, kBeamClip = 8;

    void Iniciar();
    void ActivarDefensa();
    void DestoyComandante();
    void Dis();
    void movement();
    void defenseMode();
    void DispararBalas();
    gs::Sequence disparar();
    gs::Sequence Balas();
    bool dead() const { return dead_; }
    bool beaming() const { return beams_.running(); }
    bool volleysRunning() const { return volleys_.running(); }

  protected:
    void awake() override;
    void update() override;
    void onDisable() override;

  private:
    ComandanteManager* life() const;
    void turnToPlayer(float rate);
    void show(const std::array<gs::Ref<gs::GameObject>, 2>& effects, bool on);
    void sound(int clip);
    // Ends every timed thing of the fight: the beams' call and sequence, and the volleys.
    void stopFighting();

    gs::SequenceHandle beams_, volleys_;
    bool dead_ = false;
};
