/*
 * Runs the player ship: steering, shields, speed changes, contacts, death and firing. Each physics
 * step reads the input, moves the rigidbody and turns only the model to the aim. Timed effects run
 * as sequences, and counters let overlapping ones share one state. onEnable resets all this for a
 * new life and onDisable ends what was running; morir switches the ship off, so a death passes
 * through onDisable as well. Automatic fire repeats under one of two invoke names, one for single
 * shots and one for volleys.
 */
#include "player/PlayerController.h"

#include "game/SceneLinks.h"
#include "player/MovToOrigin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/NaveCreator.h"
#include "enemies/poolCreator.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "missions/MissionManager.h"
#include "missions/PlayerMissions.h"
#include "platform/anim/Animator.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "player/BalaManager.h"
#include "player/Disparos1.h"
#include "services/AudioManager.h"

GS_METHODS(PlayerController, GS_METHOD(IniciarBoolsMisiones), GS_METHOD(activeShield),
           GS_METHOD(shieldActive), GS_METHOD(BoostVelocidad), GS_METHOD(morir), GS_METHOD(Disparar),
           GS_METHOD(shootGuns), GS_METHOD(SetConsecutivos), GS_METHOD(Activated), GS_METHOD(ChangeGunsTime),
           GS_METHOD(Returntime))

namespace {

// The multi-shot's fire periods of the volley weapons 3, 4 and 5.
constexpr float kVolleyGap = 0.15f;
// Seconds until the collapse starts. ESCUDO stays set for one second more, so the spawn shield
// keeps contacts from killing for about 4 s.
constexpr float kSpawnShield = 3, kItemShield = 15;
constexpr float kDustSeconds = 3;

// Clamped, so the result can index the weapon tables whatever Globals::Weapon holds.
int currentWeapon() {
    return WeaponTable::clampWeapon(Globals::Weapon);
}

// The heading alone: a rotation with its x and z parts dropped.
glm::quat level(glm::quat q) {
    q.x = 0;
    q.z = 0;
    // Dropping x and z shortens the quaternion, so it is scaled back to length 1. A rotation with
    // neither y nor w has no heading left and becomes the identity.
    const float len = glm::length(q);
    return len > 0 ? q / len : glm::quat(1, 0, 0, 0);
}

}  // namespace

void PlayerController::awake() {
    SetConsecutivos();
    cerro = false;
}

poolCreator* PlayerController::shotPool() const {
    return shootController ? shootController->getComponent<poolCreator>() : nullptr;
}

gs::Collider* PlayerController::hull() const {
    return gameObject()->getComponent<gs::CapsuleCollider>();
}

// Takes the AudioManager method as a pointer, so the test for a missing manager stands in one
// place.
void PlayerController::play(void (AudioManager::*sound)(int), int id) {
    if (audioManager) (audioManager.get()->*sound)(id);
}

// ---- Enable and disable ---------------------------------------------------------------------------------

void PlayerController::onEnable() {
    const float now = gs::Time::time();
    if (gs::GameObject* a = gs::find("AudioManager")) audioManager = a->getComponent<AudioManager>();
    if (!controller) controller = links::gameController();
    for (const auto& p : particulas)
        if (p) p->play();
    if (hijoMesh) hijoMesh->transform().setRotation(glm::quat(1, 0, 0, 0));
    if (MissionManager::isCurrent(mission::kSurvive)) {
        tiempoVivo = now;
        contando = true;
    }
    congelar = false;
    // The won fly-out rides on the ship and is switched on only by the game controller's win.
    if (auto* flyOut = gameObject()->getComponent<MovToOrigin>()) flyOut->setEnabled(false);
    play(&AudioManager::PlayEfectosSonido, 0);

    SetConsecutivos();
    mov = true;
    tiempo = now;
    position = transform().position();
    setShown(shield, false);
    isSpeed = false;
    disparar1 = false;
    FloorMask = gs::Layers::mask({"Floor"});
    rigidPlayer = gameObject()->getComponent<gs::Rigidbody>();
    forShoot = {0, 0, 3};
    rotacion = glm::quat(1, 0, 0, 0);
    ESCUDO = true;
    if (rigidPlayer) {
        const glm::vec3 p = rigidPlayer->position();
        // The height is set before the freeze below, which then holds the ship at 2.
        rigidPlayer->setPosition({p.x, 2, p.z});
        rigidPlayer->setConstraints(gs::FreezePositionY);
    }
    // Must come before startAutomaticFire: it clears x2Timing_, which firePeriod reads, so a new
    // life starts on the weapon's plain period.
    switchGunsOff();
    if (gs::Collider* c = hull()) c->setEnabled(true);
    setShown(shootController, true);

    // Dust and a boost end with the ship. The level's speed controllers keep their shares: each gives its own
    // back when it ends, and a ship revived in a slow phase flies slowed from its first step.
    dustRunning_ = 0;
    setSpeedFactor(SpeedSource::Dust, 1);
    setSpeedFactor(SpeedSource::Boost, 1);
    isSpeed = false;
    if (Globals::Automatico) startAutomaticFire();
    activa = false;
    // Relies on onDisable having cleared shieldCounting_. Were it still set, shieldActive would
    // only raise the tick count and start no sequence, and the hull would stay off.
    shieldActive(kSpawnShield);
    if (rigidPlayer) rigidPlayer->setVelocity({0, 0, 0});
}

void PlayerController::onDisable() {
    // Whatever ran on the ship (shields, slowdowns, a boost) ended with it.
    shieldCounting_ = false;
    shieldTicks_ = 0;
    dustRunning_ = 0;
    tiempoVivo = -1;
    setShown(shield, false);
    switchGunsOff();
    endOnda();
    if (!cerro) {
        if (controller && controller->beginToplay) {
            setShown(shootController, false);
            // remolino tells the controller whether the black hole took the ship; the contact
            // handlers set it before they call morir.
            controller->morir(remolino);
        }
        // Both names are cancelled because the weapon, and with it the kind of repeat, may have
        // changed since the fire began.
        cancelInvoke(kDispararCall);
        cancelInvoke("shootGuns");
        disparando = false;
    }
    congelar = false;
}

// ---- Steering -------------------------------------------------------------------------------------------

void PlayerController::update() {
    // The aim is measured from the ship's place on the screen, so the origin has to follow it each
    // frame.
    if (gs::Camera* cam = gs::Camera::main())
        gs::Input::setAimOrigin(glm::vec2(cam->worldToScreenPoint(transform().position())));
}

void PlayerController::fixedUpdate() {
    const float now = gs::Time::time();
    if (MissionManager::isCurrent(mission::kSurvive) && misiones &&
        now - tiempoVivo > static_cast<float>(misiones->Cantidad[1])) {
        gs::log(gs::cat("mision cumplid 7 ", misiones->Cantidad[1]));
        misiones->MisionCumplida(mission::kSurvive);
    }
    // Begins 2 s after the ship is enabled; from then on position is renewed every step, so mov
    // tells whether the ship moved since the step before.
    if (now - tiempo > 2) {
        const glm::vec3 p = transform().position();
        mov = p.x != position.x || p.z != position.z;
        position = p;
    }
    activa = true;
    float h = gs::Input::getAxis("Horizontal");
    float vert = gs::Input::getAxis("Vertical");
    float aimX = gs::Input::getAxisRaw("Mouse X");
    float aimY = gs::Input::getAxisRaw("Mouse Y");
    if (Globals::Pause) return;
    // Zeroed input still goes through movement, so a frozen ship brakes smoothly and its model
    // levels out.
    if (congelar) h = vert = aimX = aimY = 0;
    turning(aimX, aimY, h, vert);
    movement(h, vert);
}

// Three cases: an aim turns the model quickly and is remembered in rotacion; no input at all eases
// it back to that heading, level; moving without aiming keeps the heading and only banks, more
// slowly.
void PlayerController::turning(float x, float y, float x1, float y2) {
    if (!hijoMesh || !rigidPlayer) return;
    const float dt = gs::Time::deltaTime();
    // With x first, 0 degrees faces +z: an aim of (1, 0) gives 90 and (0, -1) gives 180.
    const float aim = glm::degrees(std::atan2(x, y));
    // The bank follows the speed along the body's right-hand side, by the quarter the body faces.
    const glm::vec3 vel = rigidPlayer->velocity();
    const float b = gs::eulerAngles(rigidPlayer->rotation()).y;
    float c = vel.x;
    if (b > 45 && b <= 135)
        c = -vel.z;
    else if (b > 135 && b <= 225)
        c = -vel.x;
    else if (b > 225 && b <= 315)
        c = vel.z;
    gs::Transform& h = hijoMesh->transform();
    if (x != 0 || y != 0) {
        h.setRotation(gs::slerp(h.rotation(), gs::euler(0, aim, -c * tilt), std::min(1.0f, 10 * dt)));
        // Saved without the bank, so that the resting pose is level and the next bank does not add
        // to this one.
        rotacion = level(h.rotation());
    } else if (x1 == 0 && y2 == 0) {
        h.setRotation(gs::slerp(h.rotation(), rotacion, std::min(1.0f, suavidad * dt)));
    } else {
        const glm::vec3 e = gs::eulerAngles(rotacion);
        h.setRotation(gs::slerp(h.rotation(), gs::euler(e.x, e.y, -c * tilt), std::min(1.0f, dt)));
    }
}

void PlayerController::movement(float x, float y) {
    if (!rigidPlayer) return;
    const glm::vec3 p = rigidPlayer->position();
    const glm::vec3 vel = rigidPlayer->velocity();
    // At an edge only the outward push is dropped; the ship can still slide along it or steer back
    // in.
    if ((p.x >= boundary.xMax && x > 0) || (p.x <= boundary.xMin && x < 0)) x = 0;
    if ((p.z >= boundary.zMax && y > 0) || (p.z <= boundary.zMin && y < 0)) y = 0;
    const glm::vec3 target = glm::vec3(x, 0, y) * velocidad;
    // Covers a share of the gap to the target speed: with a sensibilidad of 5 and a step of 0.02
    // s, a tenth. The cap at 1 keeps a long step from overshooting.
    rigidPlayer->setVelocity(vel + (target - vel) * std::min(1.0f, gs::Time::deltaTime() * sensibilidad));
    // The clamp catches a ship that its remaining speed has carried past an edge.
    rigidPlayer->movePosition(
        {std::clamp(p.x, boundary.xMin, boundary.xMax), 0, std::clamp(p.z, boundary.zMin, boundary.zMax)});
}

float PlayerController::calcularGiro(float, float, float) {
    const glm::vec3 e = transform().eulerAngles();
    gs::log(gs::cat(e.x, " ", e.y, " ", e.z));
    return 0;
}

// ---- Shields and speed ----------------------------------------------------------------------------------

void PlayerController::showOnda(bool shown) {
    gs::GameObject* onda = controller ? controller->Onda.get() : nullptr;
    if (!onda) return;
    if (!shown) return onda->setActive(false);
    // Each pulse stands where the ship is, turned its way; the parts of the wave that ended start again.
    onda->transform().setPosition(transform().position());
    if (hijoMesh) onda->transform().setRotation(hijoMesh->transform().rotation());
    onda->setActive(true);
    for (gs::GameObject* part : onda->children())
        if (!part->activeSelf()) part->setActive(true);
}

void PlayerController::SetActiveOnda() {
    // A new wave takes over from one still running: its ten pulses start again.
    if (ondaRun_.running()) stopSequence(ondaRun_);
    ondaRun_ = startSequence(ondaSequence());
}

gs::Sequence PlayerController::ondaSequence() {
    // Ten pulses a second apart keep the wave up for 10 s, and each one brings it back to the
    // ship.
    for (int pulse = 0; pulse < 10; ++pulse) {
        showOnda(true);
        co_await gs::waitSeconds(1);
    }
    showOnda(false);
}

// The wave hangs on the controller and not on the ship, so it must be hidden explicitly when the
// ship is switched off.
void PlayerController::endOnda() {
    if (ondaRun_.running()) stopSequence(ondaRun_);
    showOnda(false);
}

void PlayerController::activeShield() {
    shieldActive(kItemShield);
}

// Also runs when a shield is only extended, so it undoes a collapse under way. The hull is off
// while the shield counts, and ESCUDO is what the contact handlers test.
void PlayerController::raiseShield() {
    ESCUDO = true;
    setShown(shield, true);
    play(&AudioManager::PlayEfectosItems, 0);
    if (shield)
        if (auto* bubble = shield->getComponentInChildren<NaveCreator>(true)) {
            bubble->animacionHaciaAdentro = false;
            bubble->gameObject()->setActive(true);  // a finished collapse hid it
        }
    if (gs::Collider* c = hull()) c->setEnabled(false);
}

void PlayerController::shieldActive(float seconds) {
    if (!gameObject()->activeInHierarchy()) return;
    // Rounded up to whole ticks of 0.1 s: 3 s gives 30, and 0.25 s gives 3.
    const int ticks = static_cast<int>(std::ceil(static_cast<double>(seconds) / 0.1));
    raiseShield();
    // A shield taken while another counts keeps the later end; one taken during a collapse starts over.
    if (shieldCounting_) {
        // With 20 ticks left an item's 150 replaces them; with 100 left, a 3 s shield changes
        // nothing.
        shieldTicks_ = std::max(shieldTicks_, ticks);
        return;
    }
    // Stops a collapse still in its last second, whose end would otherwise hide the new shield and
    // clear ESCUDO under it.
    if (shieldRun_.running()) stopSequence(shieldRun_);
    shieldTicks_ = ticks;
    shieldRun_ = startSequence(shieldSequence());
}

gs::Sequence PlayerController::shieldSequence() {
    shieldCounting_ = true;
    // Counted in short ticks instead of one long wait, so that a pause can hold the count and a
    // second shield can raise it midway.
    while (shieldTicks_ > 0) {
        while (Globals::Pause) co_await gs::nextPhysicsStep();
        co_await gs::waitSeconds(0.1f);
        --shieldTicks_;
    }
    // Cleared before the collapse, so a shield taken from here on starts a new sequence and does
    // not add ticks to a loop that has ended.
    shieldCounting_ = false;
    // The hull reports contacts again during the collapse, but they cannot kill until ESCUDO falls
    // below.
    if (gs::Collider* c = hull()) c->setEnabled(true);
    if (shield) {
        if (auto* bubble = shield->getComponentInChildren<NaveCreator>(true))
            bubble->animacionHaciaAdentro = true;
        if (shield->activeSelf()) play(&AudioManager::PlayEfectosItems, 1);
    }
    co_await gs::waitSeconds(1);
    setShown(shield, false);
    ESCUDO = false;
}

// Rebuilds velocidad from v and every source's factor, so sources can start and end in any order
// without rounding drift. Dust at 0.5 with a boost at 2 gives back v.
void PlayerController::setSpeedFactor(SpeedSource source, float factor) {
    speedFactors_[static_cast<int>(source)] = factor;
    velocidad = v;
    for (const float f : speedFactors_) velocidad *= f;
}

gs::Sequence PlayerController::congela() {
    ++dustRunning_;
    // The ratio makes the slowed speed a share of the normal one: 4 against 10 gives 0.4. A
    // NormalSpeed of 0 or less leaves the speed alone and avoids the division.
    setSpeedFactor(SpeedSource::Dust, NormalSpeed > 0 ? speedSlow / NormalSpeed : 1);
    co_await gs::waitSeconds(kDustSeconds);
    // Overlapping dust keeps the ship slow until the last slowdown ends.
    if (--dustRunning_ == 0) setSpeedFactor(SpeedSource::Dust, 1);
}

void PlayerController::BoostVelocidad() {
    // A boost taken while one runs is ignored; it neither stacks nor lengthens the first.
    if (!isSpeed) startSequence(boostVelocidad(timeToRun));
}

gs::Sequence PlayerController::boostVelocidad(float seconds) {
    isSpeed = true;
    setSpeedFactor(SpeedSource::Boost, 2);
    co_await gs::waitSeconds(seconds);
    setSpeedFactor(SpeedSource::Boost, 1);
    isSpeed = false;
}

// ---- Contacts and death ---------------------------------------------------------------------------------

bool PlayerController::contactsCanKill() const {
    // Switched off, or flying out of a won level: nothing kills the ship any more.
    return enabled() && !(controller && controller->win);
}

void PlayerController::onTriggerEnter(gs::Collider& other) {
    const std::string& tag = other.tag();
    if ((tag == "Boss" || tag == "Nave" || tag == "ItemX2") && !ESCUDO && contactsCanKill()) {
        const std::string& killer = other.gameObject()->name();
        CumplirMisionMuerte(tag, killer);
        // Written before morir, which appends the date and time under the killer's name.
        if (controller && controller->MuerteDatos) controller->MuerteDatos->text = killer;
        remolino = false;
        morir();
    }
    if (tag == "Dust" && !congelar && gameObject()->activeInHierarchy()) startSequence(congela());
}

// Tested on every step inside and not just on entry, so a ship whose shield ends within the hole
// is still caught.
void PlayerController::onTriggerStay(gs::Collider& other) {
    if (other.gameObject()->name() == "BlackHole" && !ESCUDO && contactsCanKill()) {
        remolino = true;
        morir();
    }
}

void PlayerController::CumplirMisionMuerte(const std::string& Tag, const std::string& nombre) {
    if (Tag != "Nave" && Tag != "ItemX2") return;
    if (!misiones) return;
    if (MissionManager::isCurrent(mission::kShipCrash) && Tag == "Nave" && !muertePorNaveEspecifica &&
        nombre == misiones->nave) {
        // The flag lets the mission count once until IniciarBoolsMisiones clears it.
        muertePorNaveEspecifica = true;
        misiones->MisionCumplida(mission::kShipCrash);
    } else if (MissionManager::isCurrent(mission::kTargetCrash) && Tag == "ItemX2" && !muertePorItem) {
        muertePorItem = true;
        misiones->MisionCumplida(mission::kTargetCrash);
    }
}

void PlayerController::detachCameraRig() {
    // The rig may ride on the ship or follow it from outside; only a rig under the ship is let go.
    gs::GameObject* cam = links::cameraObject();
    if (!cam) return;
    // Climbs until just below the ship or at the root: for a camera in a rig on the ship, top ends
    // as the rig, and the whole rig is let go.
    gs::GameObject* top = cam;
    while (top->parent() && top->parent() != gameObject()) top = top->parent();
    if (top->parent() == gameObject()) top->transform().setParent(nullptr, true);
}

// The order matters: the camera leaves first so it is not switched off with the ship, and the ship
// goes inactive last, since that runs onDisable, which reports the death to the controller.
void PlayerController::morir() {
    detachCameraRig();
    gs::notifications().post(this, GameController::kGameOverNotice);
    if (controller) {
        controller->NavesDesactivadas.clear();
        for (gs::GameObject* ship : gs::findAllWithTag("Nave"))
            controller->NavesDesactivadas.emplace_back(ship);
    }
    play(&AudioManager::PlayExplosion, 5);
    Globals::Destruir = true;
    if (controller && controller->MuerteDatos)
        controller->MuerteDatos->text += "\n" + gs::formatDateTime(gs::clock().nowLocal());
    gameObject()->setActive(false);
}

void PlayerController::IniciarBoolsMisiones() {
    muertePorItem = false;
    muertePorNaveEspecifica = false;
    X2Usadas = 0;
}

// ---- Firing ---------------------------------------------------------------------------------------------

void PlayerController::SetConsecutivos() {
    const int w = Globals::Weapon;
    // Rounds in a volley, kVolleyGap apart: weapon 5 fires at 0, 0.15 and 0.3 s.
    consecutivos = w == 5 ? 3 : w == 4 ? 2 : 1;
}

float PlayerController::firePeriod(int weapon) const {
    const int w = WeaponTable::clampWeapon(weapon);
    // The volley table starts at weapon 3, so weapon 4 reads element 1. Weapons below 3 must count
    // as single-shot, or the index would be negative.
    if (x2Timing_ > 0 && !firesSingleShots(w)) return WeaponTable::kMultiShotVolleyPeriods[w - 3];
    return waitForshoot[w];
}

void PlayerController::startAutomaticFire() {
    const int w = currentWeapon();
    cancelInvoke(kDispararCall);
    cancelInvoke("shootGuns");
    // The first shot comes after 1 s; the floor of 0.01 s keeps a zero period out of the repeat.
    invokeRepeating(firesSingleShots(w) ? kDispararCall : "shootGuns", 1, std::max(firePeriod(w), 0.01f));
}

void PlayerController::fire(const gs::Ref<gs::GameObject>& muzzle, bool keepMuzzleRotation) {
    if (poolCreator* pool = shotPool(); pool && muzzle)
        BalaManager::fireFrom(*pool, muzzle->transform(), keepMuzzleRotation);
}

void PlayerController::Disparar() {
    // With the side guns out, a single-shot weapon does not fire from here.
    if (Globals::Pause || (disparaDoble() && firesSingleShots(Globals::Weapon))) return;
    disparando = true;
    if (shootController && !shootController->activeSelf()) shootController->setActive(true);
    if (!gameObject()->activeInHierarchy()) return;
    // Alternates between the two muzzles; onEnable clears the flag, so a life's first shot leaves
    // from posbala2.
    if (disparar1) {
        fire(posBala, false);
        disparar1 = false;
    } else {
        fire(posbala2, false);
        disparar1 = true;
    }
    if (audioManager) audioManager->PlayBalaOnShoot();
}

void PlayerController::shootGuns() {
    if (!gameObject()->activeInHierarchy()) return;
    if (audioManager) audioManager->PlayBalaOnShoot();
    startSequence(volley());
}

gs::Sequence PlayerController::volley() {
    if (Globals::Pause) co_return;
    for (int i = 0; i < consecutivos; ++i) {
        // Looked at again after every wait and before each muzzle, because the ship may be
        // switched off partway through a volley.
        if (!gameObject()->activeInHierarchy()) co_return;
        for (const auto& muzzle : Posiciones) {
            if (!gameObject()->activeInHierarchy()) co_return;
            fire(muzzle, true);
        }
        co_await gs::waitSeconds(kVolleyGap);
    }
}

bool PlayerController::disparaDoble() const {
    return disp1 && disp1->activeSelf();
}

void PlayerController::Activated(bool activar) {
    if (activar) {
        if (MissionManager::isCurrent(mission::kSideGuns)) {
            ++X2Usadas;
            if (misiones && X2Usadas >= misiones->Cantidad[0]) misiones->MisionCumplida(mission::kSideGuns);
        }
        ++x2Guns_;
        // The trigger is set before setShown below, while disp1 still tells whether the guns were
        // already out.
        if (disp1 && !disp1->activeSelf() && x2animation) x2animation->setTrigger("Activar");
    } else {
        // Stops at 0, since switchGunsOff comes here with the count already cleared.
        if (x2Guns_ > 0) --x2Guns_;
        if (x2Guns_ > 0) return;  // another multi-shot still runs
        if (disp1 && disp1->activeSelf() && x2animation) x2animation->setTrigger("Activar2");
    }
    setShown(disp1, activar);
    setShown(disp2, activar);
}

void PlayerController::switchGunsOff() {
    // Cleared first, so that Activated(false) gets past its early return and hides the guns
    // however many multi-shots were running.
    x2Guns_ = 0;
    x2Timing_ = 0;
    Activated(false);
}

void PlayerController::ChangeGunsTime() {
    if (++x2Timing_ > 1) return;  // already on the fast timing
    consecutivosTemporal = consecutivos;
    // The multi-shot trades the burst for a faster repeat: one round a volley, at the period
    // firePeriod now returns.
    consecutivos = 1;
    restartVolleys();
}

void PlayerController::Returntime() {
    // A return that arrives after switchGunsOff finds 0 and is ignored; otherwise the last one
    // ends the fast timing.
    if (x2Timing_ == 0 || --x2Timing_ > 0) return;
    // Taken from the weapon again, so a weapon changed in the meantime gets its own burst length.
    SetConsecutivos();
    restartVolleys();
}

void PlayerController::restartVolleys() {
    // Single-shot weapons are left alone, since the multi-shot does not change their period.
    if (firesSingleShots(Globals::Weapon) || !gameObject()->activeInHierarchy()) return;
    const float period = std::max(firePeriod(Globals::Weapon), 0.01f);
    cancelInvoke("shootGuns");
    invokeRepeating("shootGuns", period, period);
    // The clone restarts with the same delay and period, so its volleys keep time with the ship's.
    if (Clon && Clon->isActiveAndEnabled()) {
        Clon->cancelInvoke("shootGuns");
        Clon->invokeRepeating("shootGuns", period, period);
    }
}
