#pragma once
// The neon glow over a camera's picture: bright parts gathered at quarter size, blurred and added back.

#include "platform/core/Component.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

namespace gs {

// An image effect at quarter resolution: a bright pass that gathers every source texel (so thin moving
// lines glow steadily), `blurIterations` horizontal and vertical blurs, each spread wider than the last,
// and the glow added over the picture times `intensity`.
class Bloom : public Component, public ImageEffect {
    GS_COMPONENT(Bloom, Component)
  public:
    float threshold = 0.6f;  // brightness a colour must pass to glow
    float intensity = 1.2f;  // how much of the glow is added
    float blurSize = 1;      // spread of the first blur, in quarter-size texels of its taps
    int blurIterations = 1;  // the n-th blur spreads n times blurSize

    void onRenderImage(RenderTexture& src, RenderTexture& dst) override;

  private:
    Material material_{"ImageEffect"};
};

}  // namespace gs
