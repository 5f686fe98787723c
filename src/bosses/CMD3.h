#pragma once
// Boss 3, the swarm: a commander wanders the arena budding small clones of itself that chase the ship;
// once a cycle has handed out its clones they all head for where the ship stood, and when enough have
// arrived they collapse into a new, faster commander. The fight is over when no clone and no commander is
// left.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Template.h"

namespace gs {
class NavAgent;
class Transform;
}  // namespace gs
class AudioManager;

// On the boss root: the clone pool, the merge cycle and the end of the fight. The clones and the
// commanders it makes become its children.
class Comandante3_Manger : public gs::Component {
    GS_COMPONENT(Comandante3_Manger, gs::Component)
  public:
    gs::Ref<gs::GameObject> comandante3;  // the first commander, inactive in the template
    gs::TemplateRef Clone;
    gs::Ref<gs::GameObject> Particles;  // shown at the first commander and at each merge
    gs::Ref<gs::GameObject> Explosion;  // a commander's end
    gs::Ref<gs::GameObject> Estallido;  // a clone's end
    int CantidadMaxClones = 15;
    int MaxCantidadComandantes = 4;
    std::vector<gs::Ref<gs::GameObject>> CloneList;
    std::vector<gs::Ref<gs::GameObject>> copias;  // the merged commanders' templates
    std::vector<gs::Ref<gs::GameObject>> ComandanteList;
    gs::Ref<AudioManager> AM;
    glm::vec3 PosicionFinClones{0, 0, 0};
    int CantidadClones = 0;
    int CantidadComandantes = 0;
    bool state = false;
    int ClonesEnPosicion = 1;
    int TimeFixedUpdate = 0;

    static constexpr float kEntrySeconds = 4, kConvergeAfter = 3;
    static constexpr float kLeaveAfter = 1.5f;  // from the end to the switch-off: the last explosion shows

    bool stillAvaliableClones();
    gs::GameObject* addClone(bool sonido);
    void GetParameterFromClone();
    bool StillActive() const;
    void ActivateComandante();
    gs::Sequence sendMessageToClone();
    gs::Sequence InstantiateComandante();
    void DestoyComandante();
    void ActivarDefensa() {}
    // The explosions' sheets tell their holder they have run out; they switch themselves off.
    void Destruir() {}
    void Retirarse();
    bool stillAvaliableComandantes() const { return CantidadComandantes < MaxCantidadComandantes; }
    void FixedUpdateS();
    // A unit's kill, after it has left play: where it fell, and the end of the fight when it was the last.
    void unitDown(const glm::vec3& where, bool commander);
    bool ended() const { return ended_; }

  protected:
    void onEnable() override;
    void start() override;

  private:
    // Posts the fight's end once nothing is left in play.
    void checkEnd();
    static void burst(gs::GameObject* effect, const glm::vec3& at);

    float lastKilledX_ = 0;
    bool ended_ = false;
};

// On a commander's body, under the commander's root with its agent: wandering and clone batches.
class Comandante3 : public gs::Component {
    GS_COMPONENT(Comandante3, gs::Component)
  public:
    gs::Ref<Comandante3_Manger> c3;
    float TimeToActivate = 3.5f;
    float scaleOfClone = 5;
    float scaleOfLife = 5;
    gs::Ref<gs::NavAgent> navmesh;
    glm::vec3 PositionToMove{0, 2, 0};
    std::vector<glm::vec3> wallpos;
    bool ActiveClone = false;
    bool CantidadClones = true;
    bool sonido = false;
    gs::Ref<gs::GameObject> Player;  // the ship

    static constexpr float kNewTargetWithin = 20, kFirstMoveAfter = 1;
    static constexpr int kBatch = 3;

    void Move();
    void ActivateClone();
    void CreateClone();
    void DestoyComandante();
    void ActivarDefensa() {}

  protected:
    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;

  private:
    void takeWalls();
    glm::vec3 wanderTarget() const;
};

// On a clone's body (child 0 of the clone's root, which has the agent): chase and merge travel.
class CloneComandante : public gs::Component {
    GS_COMPONENT(CloneComandante, gs::Component)
  public:
    gs::Ref<Comandante3_Manger> C3_Manager;
    gs::Ref<gs::GameObject> Player;  // the ship
    gs::Ref<gs::NavAgent> navmesh;
    glm::vec3 DestroyingPosition{0, 0, 0};
    bool gotoDestroy = false;
    bool SendingToParent = false;

    static constexpr float kArrived = 0.5f;

    void ChangeDestination(const glm::vec3& Destino);
    void SendParameterToParent();
    void DestoyComandante();
    void ActivarDefensa() {}

  protected:
    void start() override;
    void onEnable() override;
    void fixedUpdate() override;

  private:
    Comandante3_Manger* manager();
    bool chasing_ = false;  // a ship was there when the clone was shown
};
