/*
 * Moves a two-part camera: the rig carries position and roll, while the camera under it carries
 * pitch and field of view. In play, fixedUpdate keeps the rig over the ship. Screen transitions
 * and boss states run beside it as sequences, one blend per physics step, and Globals::OnMenu,
 * detener and OnBoss each hold the follow off so that it does not pull the rig away from them.
 * Blends start from the current value at every step, so a movement can take over from wherever the
 * last one left the rig.
 */
#include "game/CameraMovement.h"

#include "game/GameController.h"
#include "game/Globals.h"
#include "game/SceneLinks.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "player/MovToOrigin.h"

GS_METHODS(CameraMovement, GS_METHOD(DescativarRemolino), GS_METHOD(ReturnFondo), GS_METHOD(changeCMDState),
           GS_METHOD(LevelStart), GS_METHOD(setEnfoque))

namespace {
// Matches the height in the loadout row of RotationAndPosition; with a different value the rig
// would drift up or down as play begins.
constexpr float kPlayHeight = 700;
constexpr int kBossSteps = 20;
constexpr float kPoseStart = 0.01f, kPoseStep = 0.0125f;  // 80 physics steps

// Closes the fraction t of the gap that is left, so repeated calls ease in without a stored start
// value: from 40 toward 20 at 0.05, one call gives 39 and the next 38.05.
void setFov(const gs::Ref<gs::Camera>& cam, float target, float t) {
    if (cam) cam->fieldOfView = gs::lerp(cam->fieldOfView, target, t);
}
}  // namespace

void CameraMovement::awake() {
    if (!cam) cam = gameObject()->getComponent<gs::Camera>();
    if (!parent) parent = transform().parent();
}

void CameraMovement::start() {
    if (cam) cam->clearFlags = gs::ClearFlags::SolidColor;
    if (WormHole) WormHole->setActive(false);
    detener = false;
    if (parent) ANIM = parent->gameObject().getComponent<gs::Animator>();
}

void CameraMovement::fixedUpdate() {
    if (!Globals::OnMenu && !detener && !OnBoss) follow();
    // Comes after follow, so the camera turns toward the ship from the rig's new place.
    if (playerEnfoque) focus();
}

void CameraMovement::follow() {
    if (player && parent) {
        parent->setRotation(gs::slerp(parent->rotation(), glm::quat(1, 0, 0, 0), 0.1f));
        const auto* flyOut = player->getComponent<MovToOrigin>();
        const gs::Transform* holder = parent->parent();
        // Hooks the rig to the ship once the ship is active and its fly-out is not running, and
        // only from the scene root or the game controller. A rig already under the ship fails the
        // holder test, so it is not attached again at every step.
        if (player->activeInHierarchy() && !(flyOut && flyOut->enabled()) &&
            (!holder || holder->gameObject().name() == links::kGameControllerName))
            parent->setParent(&player->transform());
        const glm::vec3 local = parent->localPosition();
        // Without a parent the rig slides 5% of the way toward the arena's centre per step. Under
        // the ship it is put back right over it each time, because the clamp below may have left
        // it with an offset.
        if (!parent->parent())
            parent->setLocalPosition(gs::slerp(parent->position(), glm::vec3(0, local.y, 0), 0.05f));
        else
            parent->setLocalPosition({0, local.y, 0});
        // Read again after the local move, as the limits are in world units. With the default
        // limits and the ship at x = 150, the rig stops at 110 and the ship moves off the centre
        // of the view. The height closes a tenth of its gap per step: 300 becomes 340.
        const glm::vec3 p = parent->position();
        parent->setPosition({gs::clamp(p.x, limites.xMin, limites.xMax), gs::lerp(p.y, kPlayHeight, 0.1f),
                             gs::clamp(p.z, limites.zMin, limites.zMax)});
    }
    // Left to focus() while that mode is on, else both would pull the field of view toward
    // different values in one step.
    if (!playerEnfoque) setFov(cam, jefe ? ViewOnBoss : viewPlayer, 0.05f);
}

void CameraMovement::focus() {
    transform().setLocalPosition({0, 0, 0});
    if (player) {
        const glm::vec3 toShip = player->transform().position() - transform().position();
        transform().setRotation(
            gs::slerp(transform().rotation(), gs::lookRotation(toShip), gs::Time::deltaTime() * 15));
    }
    setFov(cam, ViewOnBoss * 0.25f, 0.04f);
}

// ---------------------------------------------------------------------------------------------------------
// Boss camera states

void CameraMovement::changeCMDState(int state) {
    // Suspends the follow during the boss glides. State 1 lifts it on its last step; after state 2
    // it stays until GameController::PlayTime clears it.
    if (Globals::Nivel % 10 == 0) OnBoss = true;
    startSequence(changeCMDCamera(state));
}

gs::Sequence CameraMovement::changeCMDCamera(int state) {
    for (int k = 1; k <= kBossSteps; ++k) {
        const float f = static_cast<float>(k) / kBossSteps;
        const bool last = k == kBossSteps;
        // Read anew at each step while f grows from 0.05 to 1, so a step covers the share f of
        // what is left. The last one, with f = 1, reaches the target even if that moved meanwhile.
        const glm::vec3 from = transform().position();
        switch (state) {
            case 0:
                // Repeated at every step, so sticks shown again in between, as by
                // GameController::OnPause, are hidden at the next one.
                showSticks(false);
                if (jefe) {
                    gs::log(jefe->name());
                    const glm::vec3 boss = jefe->transform().position();
                    if (parent)
                        parent->setPosition(gs::slerp(from, {boss.x, parent->position().y, boss.z}, f));
                } else {
                    gs::log("no detecto comandante");
                }
                // The animator comes on only when the glide is over, so it does not drive the rig
                // while these steps place it.
                if (last && ANIM) {
                    ANIM->setEnabled(true);
                    ANIM->setTrigger("Girar");
                }
                setFov(cam, ViewOnBoss * 0.5f, f);
                break;
            case 1:
                if (ANIM) ANIM->setEnabled(false);
                if (player && parent) {
                    const glm::vec3 ship = player->transform().position();
                    parent->setPosition(gs::slerp(from, {ship.x, parent->position().y, ship.z}, f));
                }
                setFov(cam, ViewOnBoss, f);
                if (last) {
                    OnBoss = false;
                    showSticks(true);
                }
                break;
            case 2:
                showSticks(false);
                if (jefe) {
                    const glm::vec3 boss = jefe->transform().position();
                    if (parent)
                        parent->setPosition(gs::slerp(from, {boss.x, parent->position().y, boss.z}, f));
                    Globals::Destruir = true;
                }
                setFov(cam, ViewOnBoss * 0.5f, f);
                break;
            default:
                break;
        }
        if (!last) co_await gs::nextPhysicsStep();
    }
}

void CameraMovement::showSticks(bool shown) const {
    if (GameController* controller = links::gameController()) controller->ActivateSticks(shown);
}

// ---------------------------------------------------------------------------------------------------------
// Screen poses

gs::Sequence CameraMovement::cambioEstado(int id) {
    if (ANIM) ANIM->setEnabled(false);
    // -1 is no pose: estado keeps its old id and only the background's children are put back.
    if (id == -1) {
        ReturnFondo();
        co_return;
    }
    estado = id;
    // The last f is 0.9975, not 1; as each step blends from where the last one ended, the gap left
    // is negligible.
    for (float f = kPoseStart; f <= 1; f += kPoseStep) {
        // A boss in play has the camera: the glide of the screen before play (a level started straight
        // from its loadout) must not pull it away from the boss's entrance.
        if (OnBoss && !Globals::OnMenu) co_return;
        transform().setLocalRotation(gs::slerp(transform().localRotation(), gs::euler(90, 0, 0), f));
        setFov(cam, ViewInMenu, f);
        // Read at every step: a newer transition running alongside turns this one toward its pose too.
        const int pose = estado;
        // An id outside the table still gets the camera's pitch and field of view, but the rig
        // stays put. Ids 1 and 3 have rows and reach rigPose through the default case.
        const bool known = pose >= 0 && pose < kPoses;
        const glm::vec3 row = known ? RotationAndPosition[pose] : glm::vec3(0);
        switch (pose) {
            case 0:
                rigPose(row, f);
                if (fondo) {
                    // A flag and not a null test, since a background at the scene root has a null
                    // home: the next step would then take the camera itself for it.
                    if (!padreFondoTaken_) {
                        if (!padreFondo) padreFondo = fondo->transform().parent();
                        padreFondoTaken_ = true;
                    }
                    fondo->transform().setParent(&transform(), {0, 2, 186}, gs::euler(270, 0, 0));
                }
                setFov(cam, ViewInMenu, 0.01f);
                break;
            case 2:
                disappearPartialBackground();
                rigPose(row, f);
                break;
            case 4:
                rigPose(row, f);
                // Outweighs the pull toward ViewInMenu made earlier in the same step: the target
                // is 9.5 * 1.5 = 14.25, and the fraction reaches 1 at about f = 0.4.
                setFov(cam, viewPlayer * Multiplicador, f * 2.5f);
                returnPartialFondo();
                break;
            case 5:
                if (fondo) fondo->setActive(true);
                rigPose(row, f);
                break;
            default:
                if (known) rigPose(row, f);
                break;
        }
        co_await gs::nextPhysicsStep();
    }
}

// Unpacks a table row: {15, 40, 260} puts the rig at x = 40, height 260 and z = 0, rolled by 15
// degrees.
void CameraMovement::rigPose(const glm::vec3& row, float f) {
    if (!parent) return;
    parent->setPosition(gs::slerp(parent->position(), glm::vec3(row.y, row.z, 0), f));
    parent->setRotation(gs::slerp(parent->rotation(), gs::euler(0, 0, row.x), f));
}

gs::Sequence CameraMovement::OnPlayerView() {
    for (int i = 0; i < 19; ++i) co_await gs::nextPhysicsStep();
}

// ---------------------------------------------------------------------------------------------------------
// Background and wormhole

void CameraMovement::setFondoChildren(bool active, float x0, float x1) {
    if (!fondo) return;
    gs::Transform& f = fondo->transform();
    const float xs[2] = {x0, x1};
    // Touches the first two children at most. x0 and x1 count only when showing; hidden children
    // keep their positions.
    for (int i = 0; i < 2 && i < f.childCount(); ++i) {
        gs::Transform* child = f.getChild(i);
        child->gameObject().setActive(active);
        if (active) {
            const glm::vec3 p = child->localPosition();
            child->setLocalPosition({xs[i], p.y, p.z});
        }
    }
}

void CameraMovement::ReturnFondo() {
    setFondoChildren(true, -7, 7);
}

void CameraMovement::returnPartialFondo() {
    if (!fondo) return;
    setFondoChildren(true, -110, 33);
    // Undoes the main menu pose, which hangs the background from the camera. padreFondo must come
    // from the scene setup or from that pose's first step.
    fondo->transform().setParent(padreFondo, {0, 0, 0}, glm::quat(1, 0, 0, 0));
}

void CameraMovement::disappearPartialBackground() {
    setFondoChildren(false, 0, 0);
}

void CameraMovement::LevelStart() {
    if (WormHole) {
        WormHole->setActive(true);
        if (auto* anim = WormHole->getComponent<gs::Animator>()) anim->setTrigger("Start");
    }
    if (agujero) agujero->play();
    // The method is named by a string, so a rename has to change this text as well as the
    // GS_METHODS entry.
    invoke("DescativarRemolino", kWormholeSeconds);
}

void CameraMovement::DescativarRemolino() {
    if (WormHole) WormHole->setActive(false);
}

void CameraMovement::setEnfoque(bool enfoque) {
    playerEnfoque = enfoque;
}
