/*
 * Flies the ship out of a won level and hands over to the won screen. onEnable chooses between two
 * flights by the level number and takes the controls and the rigidbody off the ship; update then
 * runs the chosen flight each frame until it sets menu. changetoMenu opens the screen, at once
 * after the spiral and 0.75 s later after a boss. onDisable gives the body and the controls back,
 * so a flight lasts as long as the component stays enabled.
 */
#include "player/MovToOrigin.h"

#include <string_view>

#include "effects/VideoBloom.h"
#include "enemies/NaveCreator.h"
#include "game/CameraMovement.h"
#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerController.h"
#include "ui/UIManager.h"

GS_METHODS(MovToOrigin, GS_METHOD(rotar), GS_METHOD(Moverse), GS_METHOD(desactivar), GS_METHOD(desactivar2),
           GS_METHOD(setXcmd))

namespace {
const glm::quat kIdentity{1, 0, 0, 0};

// Targets of the speed and turning factors by the distance to the centre.
struct SpiralBand {
    float below, movement, turning;
};
// Searched in order, so the limits must rise: a distance of 20 takes the first band, 40 the
// second, and 60 falls through to kOuterBand.
constexpr SpiralBand kBands[] = {{30, 1.2f, 1.0f}, {50, 0.6f, 0.9f}};
constexpr SpiralBand kOuterBand{0, 0.4f, 0.8f};
}  // namespace

// Sets the point the boss form faces from its first frame. A posx of 0 takes element 1, and with
// fewer than two exits punto keeps its old value.
void MovToOrigin::setXcmd(float posx) {
    cmdXPos = posx;
    if (posObjectives.size() >= 2) punto = posObjectives[posx >= 0 ? 1 : 0];
}

void MovToOrigin::onEnable() {
    // Switched on again with the ship at a later level (the boss form leaves it on): no win to fly out for.
    if (!Globals::Win) {
        setEnabled(false);
        return;
    }
    // Set only past the win check: the early setEnabled(false) above then reaches an onDisable
    // that has nothing to undo.
    flying_ = true;
    factorMovement = 0.1f;
    win = false;
    gs::log(gs::cat("el nivel es ", Globals::Nivel));
    const glm::vec3 here = transform().position();
    positions = {here, here};
    factor2 = 0.1f;
    GC = links::gameController();
    menu = comandante = false;
    p = gameObject()->getComponent<PlayerController>();
    if (p) p->setEnabled(false);
    moverse = false;
    v = glm::vec3(0);  // a smooth flight starts at rest, not with the last boss level's speed
    // Levels 10, 20 and so on take the boss form; 13 % 10 is 3, so level 13 spirals. The second
    // before rotar is the time the ship has to reach its spinning place.
    if (Globals::Nivel % 10 == 0) {
        comandante = MovBoss = true;
        invoke("rotar", 1);
    } else {
        MovBoss = false;
    }
    rotacion = false;
    camara = links::cameraObject();
    if (auto* rig = gameObject()->getComponentInChildren<CameraMovement>())
        if (rig->parent) rig->parent->setParent(nullptr);
    nav = gameObject()->getComponent<gs::NavAgent>();
    // Both flights write the transform directly, so the body goes; onDisable adds a new one.
    if (auto* body = gameObject()->getComponent<gs::Rigidbody>()) gs::destroy(body);
    if (!MovBoss && nav) nav->setEnabled(true);
}

void MovToOrigin::update() {
    if (menu) {
        // After the boss form the ship idles at the exit; once the next level runs, it is the player's again.
        if (!Globals::Win && !Globals::OnMenu) setEnabled(false);
        return;
    }
    // The controls stay off for the whole flight, whichever of the ship's components woke first.
    if (p && p->enabled()) p->setEnabled(false);
    if (portal) portal->transform().setRotation(kIdentity);
    if (GC) GC->ActivateSticks(false);
    const float dt = gs::Time::deltaTime();
    if (MovBoss)
        bossForm(dt);
    else
        spiral(dt);
}

// Circles kCentre while closing in on it, both rates easing toward the current distance's band.
// The model is turned before the new position is sampled, so its heading comes from the step
// already flown.
void MovToOrigin::spiral(float dt) {
    gs::Transform& ship = transform();
    if (child) {
        gs::Transform& model = child->transform();
        const glm::vec3 heading = gs::eulerAngles(gs::lookRotation(positions[1] - positions[0]));
        model.setRotation(gs::euler(heading.x, heading.y, model.eulerAngles().z));
        const glm::vec3 e = model.localEulerAngles();
        // Aims 20 degrees behind the current roll and covers a fifth of that, so the model rolls
        // about 4 degrees each frame.
        model.setLocalRotation(gs::slerp(model.localRotation(), gs::euler(e.x, e.y, e.z - 20), 0.2f));
    }
    if (portal) portal->transform().setRotation(kIdentity);
    positions[0] = positions[1];
    positions[1] = ship.position();

    const float d = glm::distance(ship.position(), kCentre);
    SpiralBand band = kOuterBand;
    for (const SpiralBand& b : kBands)
        if (d < b.below) {
            band = b;
            break;
        }
    multi2 = gs::lerp(multi2, band.turning, 0.1f);
    factorMovement = gs::lerp(factorMovement, band.movement, 0.01f);

    // With the factors settled this gives 0.8 * 0.4 * 120 = 38.4 degrees a second in the outer
    // band and 144 in the inner one.
    ship.rotateAround(kCentre, {0, 1, 0}, multi2 * factorMovement * FACTOR * dt);
    ship.setRotation(kIdentity);
    // At 60 frames a second the inner lerp gives about 1.02, so with a factorMovement of 1.2 the
    // ship closes some 2 % of the remaining distance a frame.
    ship.setPosition(gs::lerp(ship.position(), kCentre, factorMovement * dt * gs::lerp(factor2, 7, dt * 8)));

    // What follows runs once a flight, because menu stops update from flying on.
    if (glm::distance(ship.position(), kCentre) >= kPortalRadius) return;
    win = true;
    if (particulas) particulas->play();
    if (child)
        if (auto* effect = child->getComponentInChildren<NaveCreator>(true))
            effect->animacionHaciaAdentro = true;
    if (portal) portal->setTrigger("Activar");
    menu = true;
    changetoMenu(false);
    if (GC) GC->WinFlareExecute();
}

// Three phases, moved on by the delayed calls: glide to (0, 2, 2), spin there once rotacion is
// set, then fly to punto once moverse is set.
void MovToOrigin::bossForm(float dt) {
    gs::Transform& ship = transform();
    const glm::vec3 exitAhead{punto.x, 2, punto.z};
    if (!rotacion) {
        if (child)
            child->transform().setLocalRotation(
                gs::slerp(child->transform().localRotation(), kIdentity, dt * 5));
        faceExit(exitAhead);
        const glm::vec3 p0 = ship.position();
        ship.setPosition({gs::lerp(p0.x, 0, dt * 8), gs::lerp(p0.y, 2, dt * 8), gs::lerp(p0.z, 2, dt * 8)});
    } else if (!moverse) {
        faceExit(exitAhead);
    } else {
        setFocus(true);
        faceExit(punto);
        // v carries the speed from frame to frame. The approach slows as it nears punto, so
        // kExitRadius ends it instead of an exact arrival.
        ship.setPosition(gs::smoothDamp(ship.position(), punto, v, 1, dt));
        if (glm::distance(ship.position(), punto) < kExitRadius) {
            menu = true;
            changetoMenu(true);
        }
    }
}

void MovToOrigin::faceExit(const glm::vec3& target) {
    gs::Transform& ship = transform();
    ship.setRotation(gs::slerp(ship.rotation(), gs::lookRotation(target - ship.position()), 0.1f));
}

void MovToOrigin::setFocus(bool on) const {
    if (camara)
        if (auto* rig = camara->getComponent<CameraMovement>()) rig->setEnfoque(on);
}

void MovToOrigin::rotar() {
    rotacion = true;
    rotar2();
}

void MovToOrigin::rotar2() {
    // 17280 degrees are 48 turns, 8 a second. Moverse comes after 2.5 of the 6 seconds, so the
    // spin goes on into the flight.
    if (child) gs::Tween::rotateAdd(*child, {0, 0, 17280}, 6, gs::Space::Self);
    invoke("Moverse", 2.5f);
}

void MovToOrigin::Moverse() {
    moverse = true;
}

// OnMenu is raised here even though a boss's screen opens later: update would otherwise switch the
// component off as soon as Win is cleared.
void MovToOrigin::changetoMenu(bool cmd) {
    comandante = cmd;
    if (cmd)
        invoke("desactivar", 0.75f);
    else
        desactivar();
    if (GC && GC->camara) GC->camara->intensity = 0.46f;
    Globals::OnMenu = true;
}

void MovToOrigin::desactivar() {
    gs::log(gs::cat("el comandante es ", comandante ? "True" : "False"));
    if (UIManager* screens = links::screenManager())
        screens->OnGameWin();
    else
        gs::logWarning("no screen manager: the won screen cannot open");
    Globals::OnMenu = true;
    setFocus(false);
    // Only the spiral's ship is hidden; the boss form's stays active and waits in update for the
    // next level.
    if (!comandante) invoke("desactivar2", 2);
}

void MovToOrigin::desactivar2() {
    // Runs onDisable first, so the ship is already restored when it goes inactive, and showing it
    // again starts no flight.
    setEnabled(false);
    gameObject()->setActive(false);
}

void MovToOrigin::onDisable() {
    if (!flying_) return;
    flying_ = false;
    // A restored ship must not be spun, flown or hidden later by the flight it left.
    cancelInvoke("rotar");
    cancelInvoke("Moverse");
    cancelInvoke("desactivar2");
    if (child) {
        if (auto* effect = child->getComponentInChildren<NaveCreator>(true))
            effect->animacionHaciaAdentro = false;
        child->setActive(true);
    }
    if (GC) GC->ActivateSticks(false);
    // The body must exist before the controls come back on, because PlayerController::onEnable
    // looks it up and sets its height and constraints.
    if (!gameObject()->getComponent<gs::Rigidbody>())
        gameObject()->addComponent<gs::Rigidbody>()->setRotation(transform().rotation());
    if (nav) nav->setEnabled(false);
    if (p) p->setEnabled(true);
    const glm::vec3 here = transform().position();
    transform().setPosition({here.x, 2, here.z});
    if (child) {
        // The spin is stopped before the model is straightened, or it would turn the model again.
        gs::Tween::stopAll(*child);
        child->transform().setLocalPosition({0, 0, 0});
        child->transform().setLocalRotation(kIdentity);
    }
}
