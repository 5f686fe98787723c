#pragma once
// The player's ship: stick steering inside the arena, aiming and banking of the hull, shields, speed
// changes, death by contact, and its weapons' fire.

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "game/Boundary.h"
#include "game/WeaponTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"

namespace gs {
class Animator;
class Collider;
class Material;
class ParticleSystem;
class Rigidbody;
}  // namespace gs
class AudioManager;
class GameController;
class PlayerMissions;
class poolCreator;

// Who slows or speeds the ship. Each holds one factor; the top speed is `v` times all of them, so they can
// overlap and end in any order.
enum class SpeedSource { Dust, Boost, SpeedCycle, SpeedMode };

// On the one object tagged "Player". The game controller places and shows it for each life; hiding it is
// death. The sticks are the virtual axes "Horizontal"/"Vertical" (move) and "Mouse X"/"Mouse Y" (aim).
class PlayerController : public gs::Component {
    GS_COMPONENT(PlayerController, gs::Component)
  public:
    // ---- Scene configuration and state ----------------------------------------------------------------
    std::array<gs::Ref<gs::ParticleSystem>, 2> particulas;  // started at every enable
    gs::Ref<PlayerMissions> misiones;
    gs::Ref<gs::Animator> x2animation;  // side guns: triggers "Activar" and "Activar2"
    bool contando = false;
    bool muertePorItem = false;            // mission 19 already reported in this level
    bool muertePorNaveEspecifica = false;  // mission 14 already reported in this level
    int X2Usadas = 0;                      // side-gun switches in this level (mission 6)
    float tiempoVivo = -1;                 // game time of the last enable; -1 while dead
    float sensibilidad = 8;                // how fast (per second) the body's velocity follows the stick
    float speedSlow = 12;                  // top speed on dust...
    float NormalSpeed = 30;                // ...against the normal one
    bool congelar = false;                 // sticks read as zero, dust ignored
    gs::Ref<gs::GameObject> hijoMesh;      // the visible hull: it alone turns and banks
    gs::Ref<gs::Component> Clon;           // the mirror clone while one exists; it fires "shootGuns" too
    gs::Ref<AudioManager> audioManager;
    bool remolino = false;  // the death being handled is a black hole's (no explosion)
    float suavidad = 5;     // how fast (per second) the idle hull settles to its last heading
    int consecutivos = 1, consecutivosTemporal = 1;
    bool mov = true;
    float tiempo = 0;
    glm::vec3 position{0, 0, 0};
    bool cerro = false;                    // the application is quitting
    bool disparando = false;               // fired in this life (the touch panel reads it)
    gs::Ref<gs::GameObject> disp1, disp2;  // side guns
    gs::Ref<::GameController> controller;
    float v = 30;         // top speed given at every enable
    bool ESCUDO = false;  // shield up: contacts do not kill
    gs::Ref<gs::GameObject> shield;
    bool activa = false;
    float timeToRun = 5;  // seconds of a speed boost
    bool isSpeed = false;
    float velocidad = 30;  // current top speed
    gs::Ref<gs::Rigidbody> rigidPlayer;
    gs::Ref<gs::GameObject> posBala, posbala2;  // single-shot muzzles, used in turn
    gs::Ref<gs::GameObject> shootController;    // holds the shot pool and its ChangeShoot
    std::array<float, WeaponTable::kCount> waitForshoot = WeaponTable::shipPeriods();
    bool disparar1 = false;
    glm::quat rotacion{1, 0, 0, 0};  // the hull's last aimed heading, level
    float tilt = 1.2f;               // bank in degrees per unit of sideways speed
    Boundary boundary;
    std::vector<gs::Ref<gs::GameObject>> Posiciones;  // volley muzzles

    // Kept though nothing in the game reads them yet: the hull's material and its normal and power-up
    // colours, the helper drone, the floor's layer mask and the aim ray's length, the muzzle offset and
    // the speed the ship was first given.
    std::shared_ptr<gs::Material> material;
    gs::Color Actual{1, 1, 1, 1}, PowerUp{1, 1, 1, 1};
    gs::Ref<gs::GameObject> ayudante;
    uint32_t FloorMask = 0;  // taken at every enable
    float camRayLength = 100;
    glm::vec3 forShoot{0, 0, 0};  // set at every enable
    float velocidadinicial = 0;

    // ---- Life, shields and speed --------------------------------------------------------------------
    // The game controller's level start: the missions' once-per-level flags.
    void IniciarBoolsMisiones();
    // The shield item: 15 s.
    void activeShield();
    // The magnetic wave: the game controller's `Onda` pulses once a second for 10 s. It ends early with the
    // ship's death or the level's end (endOnda); `Onda` is off whenever it ends.
    void SetActiveOnda();
    void endOnda();
    bool ondaRunning() const { return ondaRun_.running(); }
    // Shields the ship for `tiempo` seconds of unpaused play, then 1 s of collapse. Overlapping shields
    // protect until the latest of their ends.
    void shieldActive(float tiempo);
    // Doubles the top speed for `timeToRun` seconds, unless a boost runs.
    void BoostVelocidad();
    // Sets one source's share of the top speed (1 = none) and recomputes `velocidad`.
    void setSpeedFactor(SpeedSource source, float factor);
    float speedFactor(SpeedSource source) const { return speedFactors_[static_cast<int>(source)]; }
    // Death: clears the arena and hides the ship.
    void morir();
    bool isMoving() const { return mov; }
    float calcularGiro(float Vx, float Vz, float Ry);

    // ---- Firing -------------------------------------------------------------------------------------------
    // One shot from the muzzles in turn. Called by name, as a repeating call, here and by the ship stands.
    static constexpr const char* kDispararCall = "Disparar";
    void Disparar();
    // One volley sequence: `consecutivos` volleys, one shot per muzzle of `Posiciones`, 0.15 s apart.
    void shootGuns();
    void SetConsecutivos();
    // The side guns on or off. Overlapping multi-shots are counted: the guns go when the last one ends.
    void Activated(bool activar);
    bool disparaDoble() const;
    // Fast volley timing of the multi-shot (weapons 3 to 5) and back; counted like Activated.
    void ChangeGunsTime();
    void Returntime();
    // The fire period now in force for a weapon: the scene's, or the multi-shot's for volley weapons.
    float firePeriod(int weapon) const;

    void onTriggerEnter(gs::Collider& other) override;
    void onTriggerStay(gs::Collider& other) override;
    void onApplicationQuit() override { cerro = true; }

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;

  private:
    void turning(float x, float y, float x1, float y2);
    void movement(float x, float y);
    gs::Sequence shieldSequence();
    gs::Sequence ondaSequence();
    void showOnda(bool shown);
    gs::Sequence congela();
    gs::Sequence boostVelocidad(float seconds);
    gs::Sequence volley();
    void raiseShield();
    void CumplirMisionMuerte(const std::string& Tag, const std::string& nombre);
    bool contactsCanKill() const;
    void switchGunsOff();
    void restartVolleys();
    void startAutomaticFire();
    void fire(const gs::Ref<gs::GameObject>& muzzle, bool keepMuzzleRotation);
    void detachCameraRig();
    poolCreator* shotPool() const;
    gs::Collider* hull() const;
    void play(void (AudioManager::*sound)(int), int id);

    std::array<float, 4> speedFactors_{1, 1, 1, 1};
    int dustRunning_ = 0;  // dust slowdowns running
    int shieldTicks_ = 0;  // tenths of a second left of the longest shield
    bool shieldCounting_ = false;
    gs::SequenceHandle shieldRun_;
    gs::SequenceHandle ondaRun_;
    int x2Guns_ = 0;    // multi-shots with the side guns shown
    int x2Timing_ = 0;  // multi-shots with the fast volley timing
};
