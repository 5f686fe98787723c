/*
 * Turns the object at a constant rate scaled by step time; start overwrites any axis set before
 * it.
 */
#include "enemies/FreeRotation.h"

#include "game/Globals.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

GS_METHODS(FreeRotation)

void FreeRotation::start() {
    rotationVector = {0, 0, 1};
}

void FreeRotation::fixedUpdate() {
    if (Globals::Pause) return;
    transform().rotate(rotationVector * (gs::Time::deltaTime() * kDegreesPerSecond));
}
