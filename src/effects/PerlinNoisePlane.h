#pragma once
// The neon grid under the arena and the menus, on the object tagged "PN".

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"

namespace gs {
class GameObject;
class Light;
class MeshRenderer;
class Renderer;
class Transform;
}  // namespace gs

// A small state machine over the grid's mesh: the state the screens and explosions set, and whether the
// player ship is in play, pick the grid's look and how its vertices move each physics step. It ripples
// around the ship, bends around the whirlpool, rings out at explosions, grows a noisy circle where the
// ship died, and waves slowly on the menus.
class PerlinNoisePlane : public gs::Component {
    GS_COMPONENT(PerlinNoisePlane, gs::Component)
  public:
    // ---- Tuning --------------------------------------------------------------------------------------
    float power = 1;         // height of the noise
    float powerBegin = 100;  // sideways reach of the menu waves
    float scale = 1;         // kept for the scene; nothing reads it
    float smothTime = 0.1f;
    float TimeBeginOver = 0.1f;  // how fast the circle radii ease
    float noiseDistanceFromPlayer = 2;
    float noiseDistanceFromRemolino = 100;
    float noiseDistanceBegin = 10;  // the revival circle, shrinking while it runs
    float noiseDistanceGover = 2;   // the death circle and the explosion ring, growing while they run
    glm::vec3 scalaPNInicial{1, 1, 3};
    glm::vec3 posicionEnJuego{0, -60, 0};
    glm::vec3 posicionEnMenu{0, 0, -25};
    gs::Color beginPN{0.28f, 0.28f, 0.28f, 1};
    gs::Color enJuegoPN{1, 1, 1, 0.66f};
    glm::vec3 scalaPNEnJuego{1, 1, 1};
    std::string OnGame = "Legacy Shaders/Transparent/Bumped Diffuse";
    std::string onMenus = "Projector/Light";

    // ---- State ---------------------------------------------------------------------------------------
    float NDB = 0, NDG = 0, NDFP = 0;  // the three radii as the scene set them
    int state = 2;                     // 0 to 7, see fixedUpdate
    bool inCourutine = false;          // a state timer is running
    bool PlayerNull = true;            // the last step saw no player
    bool OnPosition = false;           // the calm-down before the pre-game waves has finished
    bool inPlayLook = false;           // the in-game look was applied last, not the menus'
    gs::Ref<gs::GameObject> Player;    // the ship last seen, or the grid itself until one is seen
    gs::Transform* Plano = nullptr;
    std::vector<glm::vec3> PositionList;  // the rest shape, one entry per vertex
    gs::Ref<gs::MeshRenderer> mf;
    std::vector<glm::vec3> vertices;  // the working copy, written back to the mesh every step
    gs::Ref<gs::Renderer> PlanoMaterial;
    float yVelocity = 0;  // the one velocity every ease of the grid carries, vertex after vertex
    gs::Ref<gs::Light> light;

    // Also received as the message "ChangeState" sent to the object tagged "PN"; the next step acts on it.
    void ChangeState(int i) { state = i; }
    void ResetND();
    // Scatters the vertices sideways (the starting look of state 0).
    void alltoZero();
    // Every vertex back at its rest place at once and the shared velocity stilled: a fresh start for the
    // scene to give a level, so nothing of the menus' waves or of the last level shows in it.
    void settle();

    // ---- Per-vertex operations: each visits every vertex in order, then writes the mesh back ----------
    // The play ripple around the ship, the bend around the vortex, and the relaxing around both. The
    // vortex, when there is one, is passed in so a step looks it up once.
    void MakeNoise_Player(const gs::GameObject* vortex);
    void MakeNoise_Circle_Begin();  // the revival circle
    void MakeNoise_Circle_Gover();  // the death circle
    void MakeNoise_Explosion_Center();
    void Makenoise_GameOver();  // the slow sideways waves
    void DontMakeNoise();       // the calm-down toward the rest shape
    void Makenoise_Plane();     // gentle height waves

    gs::Sequence delayTime(float length);
    gs::Sequence delayOnState4(float length);
    // Kept for the scene's scripts; nothing starts or calls them.
    gs::Sequence delayTimeDont();
    bool notOnPosition() const;

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    void inGameLook();
    void menuLook();
    void look(const glm::quat& rotation, const glm::vec3& position, const glm::vec3& scale,
              const std::string& shader, const gs::Color& color);
    void switchLight(bool on);
    void startStateTimer(float length);
    // Runs the operation on each vertex and its rest position, in array order, then writes back.
    template <typename PerVertex>
    void eachVertex(PerVertex&& perVertex);
    void writeBack();
    float noiseHeight(const glm::vec3& v, float t, float factor) const;
    glm::vec3 playerPosition() const;
};
