/*
 * Adds the light to the world's render system when enabled and removes it when disabled.
 */
#include "platform/render/Light.h"

#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace gs {

GS_METHODS(Light)

void Light::onEnable() {
    world()->system<RenderSystem>().addLight(this);
}
void Light::onDisable() {
    if (auto* rs = world()->findSystem<RenderSystem>()) rs->removeLight(this);
}

}  // namespace gs
