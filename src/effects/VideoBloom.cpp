/*
 * Per image, the bright parts go into a, BloomBlit blurs them into b and optionally c, and a last
 * pass combines those with the source. Images with no bloom to add, or without the needed
 * resources, are copied straight through. The blur and the passes around it share one material and
 * its parameter slots, so each pass sets its values just before drawing.
 */
#include "effects/VideoBloom.h"

#include <algorithm>
#include <cmath>

using gs::Graphics;
using gs::RenderTexture;
namespace Pass = gs::VideoBloomPass;

GS_METHODS(VideoBloom)

namespace {

const gs::Name kMainTex("_MainTex"), kMediumBloom("_MediumBloom"), kLargeBloom("_LargeBloom");
const gs::Name kParam0("_Param0"), kParam1("_Param1"), kParam2("_Param2");

RenderTexture* temporary(int width, int height) {
    return RenderTexture::getTemporary(width, height, gs::RenderTextureFormat::RGBA16F);
}

}  // namespace

bool VideoBloom::CheckResources() {
    checkSupport(true);
    videoBloomMaterial = checkShaderAndCreateMaterial(videoBloomShader, videoBloomMaterial);
    if (!isSupported()) reportAutoDisable();
    return isSupported();
}

// The pieces meet at their borders, about 1.468 at r = 10 and 4.822 at r = 36.3287, so the blur
// does not jump as the radius grows. A radius of 50 gives sqrt(50) * 0.8 = 5.66: five full steps
// and a last one of 0.66. Negative radii give 0.
float VideoBloom::videoBlurGetMaxScaleFor(float r) {
    float steps;
    if (r < 10)
        steps = r * 0.1f * 1.468417f;
    else if (r < 36.3287f)
        steps = r * 0.127368f + 0.194737f;
    else
        steps = std::sqrt(r) * 0.8f;
    return steps <= 0 ? 0 : steps;
}

void VideoBloom::onRenderImage(RenderTexture& source, RenderTexture& destination) {
    const float master = MasterAmount * intensity;
    if ((MediumAmount == 0 && LargeAmount == 0) || master == 0 || !CheckResources()) {
        Graphics::blit(source, destination);
        return;
    }
    gs::Material& m = *videoBloomMaterial;
    const float f = HighQuality ? 1.f : 0.25f;
    const int w = int(f * float(source.width())), h = int(f * float(source.height()));

    RenderTexture* a = temporary(w, h);
    RenderTexture* b = temporary(w, h);
    // Needed for every image, because the blur's last step reuses this slot for its fraction.
    m.setFloat(kParam2, Threshold);
    if (HighQuality) {
        Graphics::blit(source, *a, &m, Pass::Extract);
    } else {
        // Through a half-size copy, so the quarter-size image is filtered from every source pixel.
        RenderTexture* half = temporary(2 * w, 2 * h);
        Graphics::blit(source, *half);
        Graphics::blit(*half, *a, &m, Pass::Extract);
        RenderTexture::releaseTemporary(half);
    }
    RenderTexture* c = LargeAmount != 0 ? temporary(w, h) : nullptr;
    // Radii are in full-size pixels, so f shrinks them with the image: 50 becomes 12.5 at quarter
    // size. The large blur continues from the medium one and cannot undo steps, hence the maximum.
    const float r1 = MediumKernelScale * KernelSize * f, r2 = LargeKernelScale * KernelSize * f;
    const bool largeDrawn = BloomBlit(*a, *b, c, r1, std::max(r1, r2));

    m.setRenderTexture(kMainTex, &source);
    m.setRenderTexture(kMediumBloom, b);
    // A large image the blur never drew must read black, not what its pooled target held before.
    m.setRenderTexture(kLargeBloom, largeDrawn ? c : nullptr);
    m.setVector(kParam0, {master * 0.5f * MediumAmount, master * 0.5f * LargeAmount, 0, 0});
    m.setVector(kParam1, {Tint.x, Tint.y, Tint.z, 1});
    Graphics::blit(source, destination, &m,
                   BlendMode == BlendingMode::Screen ? Pass::CombineScreen : Pass::CombineAdd);

    // The targets go back to the pool: nothing may point at them after this image.
    for (gs::Name name : {kMainTex, kMediumBloom, kLargeBloom}) m.setRenderTexture(name, nullptr);
    RenderTexture::releaseTemporary(a);
    RenderTexture::releaseTemporary(b);
    RenderTexture::releaseTemporary(c);
}

bool VideoBloom::BloomBlit(RenderTexture& s, RenderTexture& b, RenderTexture* c, float r1, float r2) {
    const float medium = videoBlurGetMaxScaleFor(r1), large = videoBlurGetMaxScaleFor(r2);
    const int n = int(medium), steps = int(large);
    const float q = medium - float(n), p = large - float(steps);
    if (r1 == 0) {
        Graphics::blit(s, b);
        return false;
    }
    gs::Material& m = *videoBloomMaterial;
    RenderTexture* t = temporary(s.width(), s.height());
    // A copy of its own, since each step releases the image it read, and s belongs to the caller.
    Graphics::blit(s, *t);
    float scale = 1;
    int i = 0;
    // Each step mirrors the last one's taps, so the pattern's slant cancels out over the steps.
    auto setStep = [&] {
        const float sigma = i % 2 == 0 ? 1.f : -1.f;
        // Step 0 sets (4/3, 1/3, 1/3, -4/3); step 1, with scale 1.414, sets about (-1.89, 0.47,
        // -0.47, -1.89).
        m.setVector(kParam0, {sigma * scale * 4 / 3, scale / 3, sigma * scale / 3, -scale * 4 / 3});
        m.setRenderTexture(kMainTex, t);
    };
    // i, scale and t carry over between calls: for radii 50 and 150 the first call runs steps 0 to
    // 4 and the second only 5 to 8.
    auto stepsUpTo = [&](int count) {
        for (; i < count; ++i, scale *= std::sqrt(2.f)) {
            setStep();
            RenderTexture* next = temporary(t->width(), t->height());
            Graphics::blit(*t, *next, &m, Pass::BlurStep);
            RenderTexture::releaseTemporary(t);
            t = next;
        }
    };
    // Reads t without replacing it or advancing i, so the large blur goes on from the last full
    // step, not from the medium result.
    auto lastStep = [&](RenderTexture& into, float fraction) {
        setStep();
        m.setFloat(kParam2, fraction);
        Graphics::blit(*t, into, &m, Pass::LastBlurStep);
    };
    stepsUpTo(n);
    lastStep(b, q);
    if (c) {
        stepsUpTo(steps);
        lastStep(*c, p);
    }
    // The material outlives this call, so it must let go of t before t returns to the pool.
    m.setRenderTexture(kMainTex, nullptr);
    RenderTexture::releaseTemporary(t);
    return c != nullptr;
}
