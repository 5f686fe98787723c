#pragma once
// The neon glow over a camera's picture: bright parts blurred at quarter size and added back.

#include "platform/core/Component.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

namespace gs {

// An image effect of four passes at quarter resolution: bright pass, horizontal and vertical blur, combine.
class Bloom : public Component, public ImageEffect {
    GS_COMPONENT(Bloom, Component)
  public:
    float threshold = 0.6f;
    float intensity = 1.2f;

    void onRenderImage(RenderTexture& src, RenderTexture& dst) override;

  private:
    Material material_{"ImageEffect"};
};

}  // namespace gs
