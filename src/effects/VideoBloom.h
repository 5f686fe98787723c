#pragma once
// A camera's bloom in two sizes: bright parts of the picture are taken out, blurred by steps that grow by
// the square root of two (medium, and on from there to large), and added or screened back in a tint.

#include <string>

#include "platform/core/Mathf.h"
#include "platform/render/ImageEffectBase.h"

class VideoBloom : public gs::ImageEffectBase {
    GS_COMPONENT(VideoBloom, gs::ImageEffectBase)
  public:
    enum class TweakMode { Basic = 0, Advanced = 1 };
    enum class BlendingMode { Add = 0, Screen = 1 };

    TweakMode tweakMode = TweakMode::Basic;
    float Threshold = 0.75f;
    float MasterAmount = 0.5f;
    float MediumAmount = 1;
    float LargeAmount = 0;
    gs::Color Tint{1, 1, 1, 1};
    float KernelSize = 50;  // blur radius in pixels of the full-size picture
    float MediumKernelScale = 1;
    float LargeKernelScale = 3;
    BlendingMode BlendMode = BlendingMode::Add;
    bool HighQuality = true;  // full size; otherwise a quarter
    std::string videoBloomShader = "Hidden/VideoBloom";
    // How strongly the game's flow wants the glow just now (dim in the menus, bright in play, faint after a
    // loss): it scales MasterAmount, so the scene tunes the glow's look once and the flow only its strength.
    float intensity = 1;

    float masterAmount() const { return MasterAmount; }
    void masterAmount(float amount) { MasterAmount = amount; }

    // Needs half-float targets and a material made from videoBloomShader.
    bool CheckResources() override;
    void onRenderImage(gs::RenderTexture& source, gs::RenderTexture& destination) override;

    // The blur of radius r as steps: the whole part is how many full steps, the fraction the last one.
    static float videoBlurGetMaxScaleFor(float r);
    // Blurs s into b by radius r1 and, when c is given, on from there into c by r2. Returns whether c was
    // drawn: a radius r1 of 0 only copies s into b.
    bool BloomBlit(gs::RenderTexture& s, gs::RenderTexture& b, gs::RenderTexture* c, float r1, float r2);

    const gs::Material* material() const { return videoBloomMaterial.get(); }

  private:
    gs::MaterialRef videoBloomMaterial;
};
