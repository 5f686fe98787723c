#pragma once
// What camera effects that ask something of the device share: a check before each image, a material made
// from a full-screen shader by name, and switching themselves off where they cannot run.

#include <string>

#include "platform/core/Component.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

namespace gs {

class ImageEffectBase : public Component, public ImageEffect {
    GS_COMPONENT(ImageEffectBase, Component)
  public:
    // Whether the effect can run here. One that cannot has said so in the log and switched itself off; the
    // image it was handed this time must still reach its destination.
    virtual bool CheckResources();
    bool isSupported() const { return supported_; }

  protected:
    // Starts a check; half-float targets are required when `needHalfFloat`.
    bool checkSupport(bool needHalfFloat);
    // `material` when it is already made from `shader`, else a new one from it; null, failing the check,
    // when the name is not one of our full-screen shaders.
    MaterialRef checkShaderAndCreateMaterial(const std::string& shader, MaterialRef material);
    // Ends a failed check: one log line, and the effect off.
    void reportAutoDisable();

  private:
    bool supported_ = true;
};

}  // namespace gs
