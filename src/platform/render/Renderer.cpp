/*
 * Fills the first material slot on demand and ties registration with the render system to the
 * component being enabled.
 */
#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace gs {

GS_METHODS(Renderer)

Material& Renderer::material() {
    if (materials_.empty() || !materials_[0]) {
        if (materials_.empty()) materials_.emplace_back();
        materials_[0] = std::make_shared<Material>("Unlit");
    }
    return *materials_[0];
}

void Renderer::setMaterial(MaterialRef m) {
    if (materials_.empty()) materials_.emplace_back();
    materials_[0] = std::move(m);
}

void Renderer::onEnable() {
    // Asked only on enabling, so an object moved under a canvas keeps its old answer until it is
    // enabled again. With no probe installed the answer is false.
    underCanvas_ = CanvasProbe::isUnderCanvas && CanvasProbe::isUnderCanvas(*gameObject());
    world()->system<RenderSystem>().addRenderer(this);
}

void Renderer::onDisable() {
    if (auto* rs = world()->findSystem<RenderSystem>()) rs->removeRenderer(this);
}

}  // namespace gs
