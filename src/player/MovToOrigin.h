#pragma once
// The level-won fly-out of the player ship: a spiral into the portal at the centre, or after a boss a
// spin and a flight to the exit on the boss's side; then the won screen opens.

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace gs {
class Animator;
class NavAgent;
class ParticleSystem;
}  // namespace gs
class GameController;

// On the player ship, disabled during play; the win enables it and that starts the flight.
class MovToOrigin : public gs::Component {
    GS_COMPONENT(MovToOrigin, gs::Component)
  public:
    // ---- Scene configuration -------------------------------------------------------------------------
    // The exits of the boss form: element 0 for a boss killed at x < 0, element 1 otherwise.
    std::vector<glm::vec3> posObjectives{{-260, 2, 0}, {260, 2, 0}};
    float FACTOR = 120;             // the spiral's turning rate in degrees a second at full factors
    gs::Ref<gs::GameObject> child;  // the ship's model, with its materialise effect
    gs::Ref<gs::ParticleSystem> particulas;
    gs::Ref<gs::Animator> portal;  // the portal at the centre; trigger "Activar"

    // ---- State ---------------------------------------------------------------------------------------
    glm::vec3 punto{0, 0, 0};  // the exit chosen by setXcmd
    float cmdXPos = 0;
    float factorMovement = 0.1f;
    float multi2 = 0;  // kept from one fly-out to the next
    float factor2 = 0.1f;
    std::array<glm::vec3, 2> positions{};  // the ship one frame ago and now
    glm::vec3 v{0, 0, 0};                  // the boss form's smooth flight
    bool MovBoss = false;
    bool rotacion = false;
    bool moverse = false;
    bool comandante = false;
    bool menu = false;  // handed over to the won screen: nothing more per frame
    bool win = false;   // the spiral reached the portal
    gs::Ref<gs::NavAgent> nav;
    gs::Ref<gs::Component> p;  // the ship's control component
    gs::Ref<::GameController> GC;
    gs::Ref<gs::GameObject> camara;  // the camera, "Camera"

    // The boss died at x = posx: the boss form leaves on that side.
    void setXcmd(float posx);
    void rotar();
    void rotar2();
    void Moverse();
    void changetoMenu(bool cmd);
    void desactivar();
    void desactivar2();

    // The spiral's centre, the portal's place.
    static constexpr glm::vec3 kCentre{0, 2, 0};
    static constexpr float kPortalRadius = 8;
    static constexpr float kExitRadius = 15;

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void spiral(float dt);
    void bossForm(float dt);
    void faceExit(const glm::vec3& target);
    void setFocus(bool on) const;
    bool flying_ = false;  // begun and not yet restored
};
