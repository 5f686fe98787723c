#include "platform/render/Bloom.h"

#include <algorithm>

namespace gs {

GS_METHODS(Bloom)

void Bloom::onRenderImage(RenderTexture& src, RenderTexture& dst) {
    material_.setFloat("_Threshold", threshold);
    material_.setFloat("_Intensity", intensity);
    const int w = std::max(1, src.width() / 4), h = std::max(1, src.height() / 4);
    RenderTexture* a = RenderTexture::getTemporary(w, h);
    RenderTexture* b = RenderTexture::getTemporary(w, h);
    Graphics::blit(src, *a, &material_, EffectPass::BrightPass);
    for (int i = 1; i <= std::max(1, blurIterations); ++i) {
        material_.setFloat("_BlurSize", blurSize * float(i));
        Graphics::blit(*a, *b, &material_, EffectPass::BlurH);
        Graphics::blit(*b, *a, &material_, EffectPass::BlurV);
    }
    material_.setRenderTexture("_BloomTex", a);
    Graphics::blit(src, dst, &material_, EffectPass::Combine);
    material_.setRenderTexture("_BloomTex", nullptr);
    RenderTexture::releaseTemporary(a);
    RenderTexture::releaseTemporary(b);
}

}  // namespace gs
