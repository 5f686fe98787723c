/*
 * Sends the ship's agent to random points inside the walls: set-up stores the wall points,
 * BeginMove draws the first target, and each arrival draws another. A second, independent cycle
 * rolls the model and reschedules itself by name until disabling cancels it. `PositionToMove`
 * outlives a stop, so a resume continues to the same target.
 */
#include "enemies/Movement2.h"

#include "enemies/MovementCommon.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"

GS_METHODS(Movement2, GS_METHOD(BeginMove), GS_METHOD(vibrate), GS_METHOD(Movement))

namespace {
const glm::vec3 kModelFacing{0, 180, 0};
}

void Movement2::GetParameter(const std::vector<glm::vec3>& wallPosition) {
    gs::GameObject& ship = *gameObject();
    movement::beginSetUp(*this);
    move = false;
    movement::showPart(ship, movement::kExplosion, false);
    child = movement::part(ship, movement::kModel);
    // Tweens left running from the last life would go on turning or shifting the ship in this one.
    if (gs::Tween::isTweening(ship)) {
        gs::Tween::stopAll(ship);
        if (child) child->transform().setLocalEulerAngles(kModelFacing);
    }
    gs::NavAgent* a = movement::agent(*this);
    if (a)
        movement::drawAgentTuning(*a, 3.5f, 10, 8, 15, FactorVelocidad, FactorAceleracion,
                                  FactorVelocidadAngular);
    WallPos = wallPosition;
    movement::placeOnMesh(ship);
    if (a) a->updatePosition = true;
    intial = ship.transform().position();
    ship.setActive(true);
    if (child) child->transform().setLocalEulerAngles(kModelFacing);
    movement::scheduleBegin(*this);
}

void Movement2::BeginMove() {
    gs::GameObject& ship = *gameObject();
    movement::setCollider(ship, true);
    PositionToMove = movement::randomInside(WallPos);
    // The quaternion takes w first, so this is no rotation at all.
    ship.transform().setRotation(glm::quat(1, 0, 0, 0));
    vibrate();
    movement::showPart(ship, movement::kPortal, false);
    if (gs::NavAgent* a = movement::agent(*this)) a->setDestination(PositionToMove);
    move = true;
}

void Movement2::vibrate() {
    if (child) {
        gs::Transform& model = child->transform();
        // Punches last 4 s but start every 3 s, so one can begin while the last is still turning
        // the model; clearing x and z first stops the tilt from adding up.
        model.setLocalEulerAngles({0, model.localEulerAngles().y, 0});
        gs::Tween::punchRotation(*child, {0, 0, 360}, 4);
    }
    invoke("vibrate", 3);
}

void Movement2::fixedUpdate() {
    if (!move || wichMovement != 0 || WallPos.size() < 4) return;
    if (movement::planarDistance(transform().position(), PositionToMove) > kReached) return;
    // With Up at z 50 and Down at z -50 the draw spans 60 to -60, and a draw of 57 is clamped to
    // 50.
    const glm::vec3 drawn{
        gs::gameRandom().range(WallPos[movement::kLeft].x + kMarginX, WallPos[movement::kRight].x - kMarginX),
        movement::kPlaneY,
        gs::gameRandom().range(WallPos[movement::kUp].z + kMarginZ, WallPos[movement::kDown].z - kMarginZ)};
    // The z range reaches past the Up and Down walls; a target out there would leave the arena.
    PositionToMove = movement::clampInside(WallPos, drawn);
    if (gs::NavAgent* a = movement::agent(*this)) a->setDestination(PositionToMove);
}

void Movement2::Movement(float b) {
    movement::holdOrResume(*gameObject(), movement::agent(*this), PositionToMove, move, b);
}

void Movement2::onDisable() {
    movement::setCollider(*gameObject(), false);
    move = false;
    cancelInvoke();
}
