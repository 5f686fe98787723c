#include "platform/render/Bloom.h"

#include <algorithm>

namespace gs {

GS_METHODS(Bloom)

void Bloom::onRenderImage(RenderTexture& src, RenderTexture& dst) {
    material_.setFloat("_Threshold", threshold);
    material_.setFloat("_Intensity", intensity);
    material_.setFloat("_BlurSize", blurSize);
    const int w = std::max(1, src.width() / 4), h = std::max(1, src.height() / 4);
    // The glow never passes 1 and is blurred: eight bits hold it, and software GL reads them faster.
    RenderTexture* bright = RenderTexture::getTemporary(w, h, RenderTextureFormat::RGBA8);
    RenderTexture* glow =
        RenderTexture::getTemporary(std::max(1, w / 2), std::max(1, h / 2), RenderTextureFormat::RGBA8);
    Graphics::blit(src, *bright, &material_, EffectPass::BrightPass);
    Graphics::blit(*bright, *glow, &material_, EffectPass::BlurDown);
    RenderTexture::releaseTemporary(bright);
    if (blurIterations > 0) {
        RenderTexture* spare =
            RenderTexture::getTemporary(glow->width(), glow->height(), RenderTextureFormat::RGBA8);
        for (int i = 1; i <= blurIterations; ++i) {
            material_.setFloat("_BlurSize", blurSize * float(i));
            Graphics::blit(*glow, *spare, &material_, EffectPass::BlurH);
            Graphics::blit(*spare, *glow, &material_, EffectPass::BlurV);
        }
        RenderTexture::releaseTemporary(spare);
    }
    // Handed a picture to pass on rather than its own place in the frame: pass it on, then add over it.
    if (&src != &dst) Graphics::blit(src, dst);
    Graphics::blit(*glow, dst, &material_, EffectPass::AddOver);
    RenderTexture::releaseTemporary(glow);
}

}  // namespace gs
