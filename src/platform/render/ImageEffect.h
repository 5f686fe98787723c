#pragma once
// Full-screen passes a camera runs over what it drew (bloom and the like).

#include "platform/render/RenderTexture.h"

namespace gs {

class Material;

// Implemented by components on a camera's object; they run in component order after the camera drew.
// Each reads src and must write dst (blit at least once).
class ImageEffect {
  public:
    virtual ~ImageEffect() = default;
    virtual void onRenderImage(RenderTexture& src, RenderTexture& dst) = 0;
};

// Drawing helpers for image effects.
struct Graphics {
    // Draws src over all of dst through the material's shader pass (an image-effect material), or copies
    // it when the material is null.
    static void blit(RenderTexture& src, RenderTexture& dst, const Material* material = nullptr,
                     int pass = 0);
};

// Passes of the "ImageEffect" shader.
namespace EffectPass {
constexpr int Copy = 0;
constexpr int BrightPass = 1;  // keeps what is above "_Threshold", 2x2 box filtered
constexpr int BlurH = 2;
constexpr int BlurV = 3;
constexpr int Combine = 4;  // src + "_BloomTex" x "_Intensity"
}  // namespace EffectPass

}  // namespace gs
