#pragma once
// A boss's entrance and death: the portal shakes while the camera flies over, the body appears, the
// camera goes back to the ship and the fight begins; at the death the boss explodes where it fell, the
// level is won and the boss is switched off a while later.

#include <glm/glm.hpp>
#include <vector>

#include "enemies/NaveCreator.h"  // detail::EnableNotice
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

// On the object that carries the boss's behaviour (the root, for most bosses).
class CMDAnimationController : public gs::Component {
    GS_COMPONENT(CMDAnimationController, gs::Component)
  public:
    gs::Ref<gs::GameObject> comandante;  // the body: hidden until the entry shows it
    gs::Ref<gs::GameObject> portal;
    gs::Ref<gs::GameObject> movementScriptContainer;  // hears "Iniciar"
    gs::Ref<gs::GameObject> explotion;

    // Times of the entry from its start.
    static constexpr float kBodyShownAt = 2.5f;
    static constexpr float kCameraBackAt = 5.2f;
    static constexpr float kFightAt = 6.2f;
    static constexpr float kSwitchOffAfterDeath = 10;

    gs::Sequence EntryCommander();
    // The boss is dead. Once per boss: the death of a boss that is already dying changes nothing.
    void Morir();
    void Desactivar();
    bool dying() const { return dying_; }
    // The entrance has ended and the fight begun.
    bool entered() const { return entered_; }

  protected:
    void awake() override;
    void start() override;
    void onDisable() override;

  private:
    bool dying_ = false;
    bool entered_ = false;
};

// On the death explosion: shakes the dead body and sets off the blast half a second in.
class ExplosionComandante : public gs::Component {
    GS_COMPONENT(ExplosionComandante, gs::Component)
  public:
    gs::Ref<gs::GameObject> Comandante;
    glm::vec3 AmountOfShake{8, 8, 8};
    float TimeOfShake = 2.5f;
    gs::Ref<gs::GameObject> particle1, particle2, particle3;

    gs::Sequence DestruccionComandante();
    void Shake();
    // The blast's flash has played out (its sheet says so): the flash goes, the rest of the blast stays.
    void Destruir();

  protected:
    void onEnable() override;
};

// On a body mesh: the mesh grows out of a flat line, each vertex easing out to where it rests.
class ComandanteCreator : public detail::EnableNotice {
    GS_COMPONENT(ComandanteCreator, detail::EnableNotice)
  public:
    float smothTime = 0.04f;               // the share of the way each vertex goes in a frame
    std::vector<glm::vec3> restPositions;  // taken the first time, kept after
    gs::Ref<gs::MeshRenderer> mf;          // the mesh holder on the same object, taken at each build-up
    std::vector<glm::vec3> vertices;
    bool onEnable = true;  // the build-up is running

    // A vertex this close to its rest x and z has arrived.
    static constexpr float kSettled = 1e-4f;

    void MakeBegin();
    void alltoZero();
    void DontMakeNoise();
    // True once every vertex is within kSettled of its rest x and z.
    bool notOnPosition() const;

  protected:
    void whenEnabled() override { MakeBegin(); }
    void update() override;

  private:
    void upload();
};
