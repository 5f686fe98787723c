#pragma once
// The neon glow over a camera's picture: bright parts gathered small, blurred and added back.

#include "platform/core/Component.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Material.h"

namespace gs {

// An image effect that works in place, in three passes: a bright pass to a quarter of the size that
// thresholds every source texel (so thin moving lines glow steadily), a blur on the way down to an eighth,
// and the glow added over the picture times `intensity`. In software GL each pass has a price close to a
// play frame's own, so the default is the fewest passes that still give a soft glow.
class Bloom : public Component, public ImageEffect {
    GS_COMPONENT(Bloom, Component)
  public:
    float threshold = 0.3f;  // brightness a colour must pass to glow
    float intensity = 1.2f;  // how much of the glow is added
    float blurSize = 1;      // spread of the blur taps; 1 makes a glow of about 8 pixels at 1280x720
    int blurIterations = 0;  // horizontal and vertical blurs more at an eighth, the n-th n times blurSize

    void onRenderImage(RenderTexture& src, RenderTexture& dst) override;
    bool worksInPlace() const override { return true; }

  private:
    Material material_{"ImageEffect"};
};

}  // namespace gs
