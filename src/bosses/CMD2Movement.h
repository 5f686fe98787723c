#pragma once
// Boss 2, the weaver: it zig-zags across the arena, and at the end of each sweep stops, charges and holds
// its beam for five seconds; after enough hits it tours its defence spots and rings itself with ships at
// each.

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace gs {
class Animator;
class NavAgent;
}  // namespace gs
class AudioManager;
class CreatorManager;
class Laser;
class MegaRayo;

// On the boss root, beside its agent and its entry and death staging; the body's ComandanteManager has
// the root as Padre and its AuxDenfensa reports each hit here as "contar".
class CMD2Movement : public gs::Component {
    GS_COMPONENT(CMD2Movement, gs::Component)
  public:
    gs::Ref<Laser> rayo;
    std::array<glm::vec3, 4> locations{};  // the defence spots
    int maxDisparos = 40;                  // counted hits that start a defence
    glm::vec3 izquierda{-150, 2, 0};       // where it heads after a beam
    glm::vec3 derecha{150, 2, 0};
    gs::Ref<gs::GameObject> hijo;  // the beam fires only while this is active
    gs::Ref<gs::GameObject> nieto;
    gs::Ref<gs::GameObject> inicialParticles;
    gs::Ref<gs::GameObject> interior;  // the charge
    gs::Ref<gs::GameObject> juntos;    // the beam's glow
    gs::Ref<gs::Animator> anim;        // triggers "CR" and "AR"; its own when the scene sets none
    float tiempo = 1;
    bool iniciar = false;
    std::vector<glm::vec3> posiciones;
    int posicion = 0;
    glm::vec3 punto{0};
    float z = 0;
    bool moverse = true;
    bool rotar = false;
    int disparos = 0;
    bool defender = false;
    bool defenderaux = false;
    int position = 0, actualAnterior = 0;
    int puntos = 0, puntoActual = 0;
    gs::Ref<gs::NavAgent> nav;
    gs::Ref<gs::GameObject> player;
    gs::Ref<CreatorManager> creator;
    gs::Ref<AudioManager> au;

    static constexpr float kSweepReached = 25;  // remaining distance at which a sweep point counts as reached
    static constexpr float kSpotReached = 5;
    static constexpr float kTurn = 0.1f;  // of the way to facing the ship, each step
    // Ships enter play no nearer the walls than this; the sweeps keep to it too.
    static constexpr float kMaxX = 180, kMaxZ = 80;
    static constexpr int kRingShips = 10, kFirstRadius = 35, kRadiusStep = 20;
    static constexpr int kChargeClip = 7, kBeamClip = 8;

    void Iniciar();
    void ActivarDefensa() {}
    void DestoyComandante();
    void contar();
    void SpawnNaves() {}
    void Activar();
    void DesaparecerParticulas();
    void GenerarLista();
    void NormalMovement();
    void DefenseMovement();
    gs::Sequence disparar();
    gs::Sequence crearNaves();
    gs::Sequence ROTAR();
    bool beaming() const { return beam_.running(); }
    bool ringing() const { return rings_.running(); }
    bool dead() const { return dead_; }
    // The animator trigger for a heading in degrees: none at 0 or above 359.
    static const char* headingTrigger(float yaw);

  protected:
    void awake() override;
    void fixedUpdate() override;
    void onDisable() override;

  private:
    void faceThePlayer();
    void play(int clip);

    gs::SequenceHandle beam_;
    gs::SequenceHandle rings_;
    bool dead_ = false;
};

// Boss 2's first version, on a root with its agent: from corner to corner, swaying as it goes; at each
// corner its beam, then its mega ray while it turns on the ship. No template uses it; it has no start, no
// defence and no death.
class Comandante2 : public gs::Component {
    GS_COMPONENT(Comandante2, gs::Component)
  public:
    std::array<float, 2> destinosx{-150, 150};
    std::array<float, 2> destinosz{-60, 60};
    gs::Ref<MegaRayo> m;
    gs::Ref<gs::GameObject> cmdHijo;  // the model that sways
    gs::Ref<gs::NavAgent> nav;
    glm::vec3 destino{0, 2, 0};
    float tiempo = 0;  // when the last stop, or step of the firing, began
    float t = 0;       // time spent moving, which drives the sway
    bool disparando = false;
    bool girar = false;  // turning on the ship while the mega ray fires

    static constexpr float kSway = 85, kSwayEase = 0.09f, kTiltPerUnit = 0.25f;
    static constexpr float kRestBeforeFiring = 5;
    static constexpr float kBeamSeconds = 5, kRaySeconds = 3, kAfterRaySeconds = 4;
    static constexpr float kFaceSideEase = 0.05f;

    gs::Sequence disparar();

  protected:
    void awake() override;
    void fixedUpdate() override;

  private:
    bool firedHere_ = false;
};
