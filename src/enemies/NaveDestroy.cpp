/*
 * Enabling the object puts it at kPlaneY height, leaving x and z unchanged.
 */
#include "enemies/NaveDestroy.h"

#include "enemies/MovementCommon.h"
#include "platform/core/GameObject.h"

GS_METHODS(NaveDestroy)

void NaveDestroy::onEnable() {
    const glm::vec3 p = transform().position();
    transform().setPosition({p.x, movement::kPlaneY, p.z});
}
