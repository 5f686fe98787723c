/*
 * Decides whether an image effect can run, through one support flag per effect. checkSupport sets
 * the flag afresh, so it must come before checkShaderAndCreateMaterial, which can only clear it.
 * CheckResources then logs and disables the effect if the flag is down.
 */
#include "platform/render/ImageEffectBase.h"

#include "platform/core/Log.h"
#include "platform/render/RenderSystem.h"

namespace gs {

GS_METHODS(ImageEffectBase)

bool ImageEffectBase::CheckResources() {
    checkSupport(false);
    if (!supported_) reportAutoDisable();
    return supported_;
}

bool ImageEffectBase::checkSupport(bool needHalfFloat) {
    const RenderBackend* backend = RenderSystem::activeBackend();
    // Without an active backend the check passes, even when half-float is needed.
    supported_ = !(needHalfFloat && backend && !backend->supportsHalfFloat());
    return supported_;
}

MaterialRef ImageEffectBase::checkShaderAndCreateMaterial(const std::string& shader, MaterialRef material) {
    const std::optional<ShaderKind> kind = findShaderKind(shader);
    if (!kind || !isImageEffect(*kind)) {
        logError(cat(className(), ": ", shader.empty() ? std::string("no shader") : shader,
                     " is not a full-screen shader"));
        supported_ = false;
        return nullptr;
    }
    if (material && material->shaderName() == shader) return material;
    return std::make_shared<Material>(shader);
}

void ImageEffectBase::reportAutoDisable() {
    logWarning(cat(className(), " is switched off: this device cannot run it"));
    setEnabled(false);
}

}  // namespace gs
