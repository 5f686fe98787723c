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
    // An effect that only adds light over the picture (a glow) may work in place: when every effect of a
    // camera does, the camera draws straight into its part of the frame, and the effects get that part as
    // both src and dst. They read it first and then only add over it. That part of the frame also holds what
    // cameras drawn earlier left there, so a glow in place lights their bright pixels too: put the glowing
    // camera first, as the game's main camera is.
    virtual bool worksInPlace() const { return false; }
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
constexpr int BrightPass = 1;  // to a quarter of the size: what of each texel is above "_Threshold", 4x4 box
constexpr int BlurH = 2;
constexpr int BlurV = 3;
constexpr int Combine = 4;   // src + "_BloomTex" x "_Intensity"
constexpr int AddOver = 5;   // src x "_Intensity" added over what dst holds
constexpr int BlurDown = 6;  // to half the size, blurred over 8x8 texels ("_BlurSize" spreads the taps)
}  // namespace EffectPass

// Passes of the "Hidden/VideoBloom" shader. The blur steps average four taps of "_MainTex" at plus and
// minus "_Param0".xy and .zw, in texels of the image read.
namespace VideoBloomPass {
constexpr int BlurStep = 0;
constexpr int LastBlurStep = 1;  // the blur step faded in by "_Param2" over the image read
constexpr int Extract = 2;       // what is brighter than "_Param2", keeping its hue
// src + ("_MediumBloom" x "_Param0".x + "_LargeBloom" x "_Param0".y) x "_Param1"; an unset bloom reads black
constexpr int CombineAdd = 3;
constexpr int CombineScreen = 4;  // the same bloom screened over src
}  // namespace VideoBloomPass

}  // namespace gs
