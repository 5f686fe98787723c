/*
 * Sweeps a ship along one axis by writing its position each physics step, without an agent. Set-up
 * turns the side code into a first wall and target, BeginMove starts the motion after the delay,
 * and fixedUpdate eases toward `direction`, turns the ship near the end and swaps walls.
 * `wichWall`, `direction` and `directionToRotate` must change together: the wall picks the axis,
 * the target ends the leg, and the turn faces the wall after that.
 */
#include "enemies/Movement3.h"

#include <cmath>

#include "enemies/MovementCommon.h"
#include "platform/anim/TweenSystem.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

GS_METHODS(Movement3, GS_METHOD(BeginMove), GS_METHOD(Movement))

using movement::kDown;
using movement::kLeft;
using movement::kPlaneY;
using movement::kRight;
using movement::kUp;

// A missing wall point reads as 0 instead of indexing past the end of `destination`.
float Movement3::wallX(int wall) const {
    return wall < static_cast<int>(destination.size()) ? destination[wall].x : 0;
}

float Movement3::wallZ(int wall) const {
    return wall < static_cast<int>(destination.size()) ? destination[wall].z : 0;
}

void Movement3::start() {
    // Nothing uses this draw; it is kept so the later draws of a seeded game stay where they were.
    (void)gs::gameRandom().range(0, 3);
    amplitudPosNeg = 1;
}

void Movement3::getParameter(const std::vector<glm::vec3>& wallPosition, int side) {
    gs::GameObject& ship = *gameObject();
    movement::beginSetUp(*this);
    // A new life must not start with the speed the last one had.
    yVelocity = 0;
    movement::showPart(ship, movement::kExplosion, false);
    child = movement::part(ship, movement::kModel);
    if (child) rotation = child->transform().eulerAngles();
    destination = wallPosition;
    const glm::vec3 p = ship.transform().position();
    const float o = offsetFromWall;
    // Codes come in pairs per wall and the offset pulls the target inward: code 4 with Up at z 40
    // and an offset of 3 gives a target z of 37, x unchanged. Any other code keeps the wall and
    // target already stored.
    switch (side) {
        case 0:
        case 1:
            wichWall = kLeft;
            direction = {wallX(kLeft) + o, kPlaneY, p.z};
            break;
        case 2:
        case 3:
            wichWall = kRight;
            direction = {wallX(kRight) - o, kPlaneY, p.z};
            break;
        case 4:
        case 5:
            wichWall = kUp;
            direction = {p.x, kPlaneY, wallZ(kUp) - o};
            break;
        case 6:
        case 7:
            wichWall = kDown;
            direction = {p.x, kPlaneY, wallZ(kDown) + o};
            break;
        default:
            break;
    }
    ship.setActive(true);
    movement::scheduleBegin(*this);
}

void Movement3::BeginMove() {
    gs::GameObject& ship = *gameObject();
    move = true;
    gs::Tween::lookTo(ship, direction, timeToRotate);
    movement::showPart(ship, movement::kPortal, false);
    movement::setCollider(ship, true);
    wichRotationToLook();
}

void Movement3::wichRotationToLook() {
    const glm::vec3 p = transform().position();
    switch (wichWall) {
        case kLeft:
            directionToRotate = {wallX(kRight), kPlaneY, p.z};
            break;
        case kRight:
            directionToRotate = {wallX(kLeft), kPlaneY, p.z};
            break;
        case kUp:
            directionToRotate = {p.x, kPlaneY, wallZ(kDown)};
            break;
        case kDown:
            directionToRotate = {p.x, kPlaneY, wallZ(kUp)};
            break;
        default:
            break;
    }
}

// The swap stays within one pair, Left with Right or Up with Down, so the axis of travel holds
// until the next set-up.
void Movement3::wichDirection() {
    const glm::vec3 p = transform().position();
    const float o = offsetFromWall;
    switch (wichWall) {
        case kLeft:
            wichWall = kRight;
            direction = {wallX(kRight) - o, kPlaneY, p.z};
            directionToRotate = {wallX(kLeft), kPlaneY, p.z};
            break;
        case kRight:
            wichWall = kLeft;
            direction = {wallX(kLeft) + o, kPlaneY, p.z};
            directionToRotate = {wallX(kRight), kPlaneY, p.z};
            break;
        case kUp:
            wichWall = kDown;
            direction = {p.x, kPlaneY, wallZ(kDown) + o};
            directionToRotate = {p.x, kPlaneY, wallZ(kUp)};
            break;
        case kDown:
            wichWall = kUp;
            direction = {p.x, kPlaneY, wallZ(kUp) - o};
            directionToRotate = {p.x, kPlaneY, wallZ(kDown)};
            break;
        default:
            break;
    }
}

void Movement3::fixedUpdate() {
    if (!move) return;
    const float dt = gs::Time::fixedDeltaTime();
    const glm::vec3 p = transform().position();
    float remaining = 0;
    if (alongX()) {
        // `yVelocity` carries the speed from step to step for either axis, despite its name; the
        // swap leaves it alone, so the ship slows and reverses smoothly instead of jerking.
        const float x = gs::smoothDamp(p.x, direction.x, yVelocity, timeToTravel, dt);
        transform().setPosition({x, kPlaneY, p.z});
        remaining = std::abs(x - direction.x);
    } else {
        const float z = gs::smoothDamp(p.z, direction.z, yVelocity, timeToTravel, dt);
        transform().setPosition({p.x, kPlaneY, z});
        remaining = std::abs(z - direction.z);
    }
    if (remaining < distanceToRotate) {
        // The turn is requested before the swap because wichDirection overwrites
        // `directionToRotate` with the wall being left. Travelling to a target at x -40, the ship
        // starts turning once x is below -20 and swaps once x is below -35.
        gs::Tween::lookTo(*gameObject(), directionToRotate, timeToRotate);
        if (remaining < distanceToChangeDirection) wichDirection();
    }
}

void Movement3::vibrate() {
    if (child) gs::Tween::punchRotation(*child, {360, 0, 0}, 2);
}

void Movement3::Movement(float b) {
    // It steers itself: there is no agent to stop or to send anywhere.
    movement::holdOrResume(*gameObject(), nullptr, std::nullopt, move, b);
}

void Movement3::onDisable() {
    movement::setCollider(*gameObject(), false);
    move = false;
    // A turn still running could keep rotating the ship after it leaves play, and a pending
    // BeginMove could set it moving.
    gs::Tween::stopAll(*gameObject());
    cancelInvoke();
}
