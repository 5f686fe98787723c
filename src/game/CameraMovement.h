#pragma once
// The camera rig: follows the player ship in play, glides to one pose per screen, turns to the boss for
// its entry and death, and shows the wormhole at a level start.

#include <array>
#include <glm/glm.hpp>

#include "game/Boundary.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gs {
class Animator;
class Camera;
class ParticleSystem;
}  // namespace gs

// Sits on the camera object, named "Camera", whose parent is the rig; the rig hangs from the player ship
// during play.
class CameraMovement : public gs::Component {
    GS_COMPONENT(CameraMovement, gs::Component)
  public:
    // Screen ids of the poses: 0 main menu, 1 mode menu, 2 level map, 3 unused, 4 loadout, 5 store.
    static constexpr int kPoses = 6;

    // ---- Scene configuration -------------------------------------------------------------------------
    gs::Transform* parent = nullptr;  // the rig
    gs::Ref<gs::Animator> ANIM;       // the rig's animator, taken on creation; trigger "Girar"
    gs::Ref<gs::Camera> cam;
    gs::Ref<gs::GameObject> player;
    gs::Ref<gs::GameObject> jefe;  // the current boss, while there is one
    Boundary limites{-110, 110, -50, 50};
    float viewPlayer =
        9.5f;  // about 116 units of the arena's depth from the play height: the follow limits show its edges
    float ViewOnBoss = 20;  // the boss states use half of it, focus mode a quarter
    float ViewInMenu = 40;
    float Multiplicador = 1.5f;  // on viewPlayer, for the loadout pose
    // Per screen id: x the rig's roll in degrees, y the rig's x, z the rig's height.
    std::array<glm::vec3, kPoses> RotationAndPosition{{
        {0, 0, 300},    // main menu
        {15, 40, 260},  // mode menu
        {-10, 0, 380},  // level map
        {0, 0, 300},    // unused
        {0, 0, 700},    // loadout: the play height, so play starts where the pose ends
        {0, -30, 240},  // store
    }};
    gs::Ref<gs::GameObject> fondo;  // the background, with two children
    gs::Transform* padreFondo = nullptr;
    gs::Ref<gs::GameObject> WormHole;
    gs::Ref<gs::ParticleSystem> agujero;

    // ---- State ---------------------------------------------------------------------------------------
    int estado = 0;  // the screen id of the last transition
    bool OnBoss = false;
    bool detener = false;
    bool playerEnfoque = false;

    // The screen transition to pose `id`; -1 hands the camera to the follow.
    gs::Sequence cambioEstado(int id);
    // Boss camera state 0 (entry), 1 (back to the player) or 2 (death).
    void changeCMDState(int state);
    gs::Sequence changeCMDCamera(int state);
    // The level-start wormhole, for 8 s.
    void LevelStart();
    void DescativarRemolino();
    void ReturnFondo();
    void returnPartialFondo();
    void disappearPartialBackground();
    void setEnfoque(bool enfoque);
    gs::Sequence OnPlayerView();

    // How long the wormhole shows.
    static constexpr float kWormholeSeconds = 8;

  protected:
    void awake() override;
    void start() override;
    void fixedUpdate() override;

  private:
    void follow();
    void focus();
    void rigPose(const glm::vec3& row, float f);
    void showSticks(bool shown) const;
    void setFondoChildren(bool active, float x0, float x1);
    bool padreFondoTaken_ = false;  // the background's home is taken once, before it first moves
};
