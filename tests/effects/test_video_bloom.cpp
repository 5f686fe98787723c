// The two-size camera bloom: its blur step counts, the passes it runs for each setting (headless, pass by
// pass), and a picture drawn through it.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/VideoBloom.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "support/BlitRecorder.h"
#include "support/RenderFixture.h"
#include "support/WorldFixture.h"

using namespace gs;
namespace Pass = gs::VideoBloomPass;

namespace {

constexpr int kCopy = -1;

TEST(VideoBloomSteps, FollowTheThreeBandsOfTheRadius) {
    struct Case {
        float radius, steps;
    };
    const Case cases[] = {
        {-5, 0},
        {0, 0},
        {5, 0.7342085f},
        {9.999f, 1.4682702f},
        {10, 1.468417f},  // the middle band starts where the first one ends
        {20, 2.742097f},
        {36.328f, 4.8217616f},
        {36.3287f, 4.8218794f},  // and the last one where the middle one ends
        {50, 5.6568542f},
        {150, 9.7979590f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(VideoBloom::videoBlurGetMaxScaleFor(c.radius), c.steps, 2e-5f) << "radius " << c.radius;
}

// A camera with the bloom on a backend that records the passes.
class VideoBloomPasses : public test::WorldTest {
  protected:
    VideoBloomPasses() {
        world->system<RenderSystem>().setBackend(&gpu);
        GameObject* cam = make("Camera");
        cam->addComponent<Camera>();
        bloom = cam->addComponent<VideoBloom>();
    }
    ~VideoBloomPasses() override { world.reset(); }

    const test::BlitRecorder::Blit& blit(size_t i) const { return gpu.blits.at(i); }
    // The blur step's taps for step i of scale s.
    static glm::vec4 taps(int i, float s) {
        const float sigma = i % 2 == 0 ? 1.f : -1.f;
        return {sigma * s * 4 / 3, s / 3, sigma * s / 3, -s * 4 / 3};
    }
    static void expectNear(glm::vec4 got, glm::vec4 want, const std::string& what) {
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-4f) << what << " [" << k << "]";
    }
    // Blits first..last chain: each reads what the one before drew, with the taps of steps from `step` on.
    void expectBlurChain(size_t first, size_t last, int step) const {
        for (size_t i = first; i <= last; ++i, ++step) {
            EXPECT_EQ(blit(i).src, blit(i - 1).dst) << "blit " << i;
            EXPECT_EQ(blit(i).input("_MainTex"), blit(i).src) << "blit " << i;
            expectNear(blit(i).vector("_Param0"), taps(step, std::pow(std::sqrt(2.f), float(step))),
                       "taps of blit " + std::to_string(i));
        }
    }

    test::BlitRecorder gpu;
    VideoBloom* bloom;
};

TEST_F(VideoBloomPasses, DefaultsBlurFiveStepsAndTheFractionIntoTheMediumBloom) {
    frames(1);
    const std::vector<int> want = {Pass::Extract,   kCopy,          Pass::BlurStep, Pass::BlurStep,
                                   Pass::BlurStep,  Pass::BlurStep, Pass::BlurStep, Pass::LastBlurStep,
                                   Pass::CombineAdd};
    ASSERT_EQ(gpu.passes(), want);
    const RenderTexture* image = blit(0).src;
    EXPECT_FLOAT_EQ(blit(0).number("_Param2"), 0.75f);
    expectBlurChain(2, 7, 0);
    EXPECT_NEAR(blit(7).number("_Param2"), 0.656854f, 1e-4f);
    for (const auto& b : gpu.blits) {
        EXPECT_EQ(glm::ivec2(b.dstWidth, b.dstHeight), glm::ivec2(1280, 720));
        if (b.dst) {
            EXPECT_EQ(b.dstFormat, RenderTextureFormat::RGBA16F);
        }
    }

    const auto& combine = blit(8);
    EXPECT_EQ(combine.src, image);
    EXPECT_EQ(combine.dst, nullptr);  // the camera's place in the frame
    EXPECT_EQ(combine.input("_MainTex"), image);
    EXPECT_EQ(combine.input("_MediumBloom"), blit(7).dst);
    EXPECT_EQ(combine.input("_LargeBloom"), nullptr);
    expectNear(combine.vector("_Param0"), {0.25f, 0, 0, 0}, "amounts");
    expectNear(combine.vector("_Param1"), {1, 1, 1, 1}, "tint");
    EXPECT_EQ(gpu.inUse, 0);  // every temporary went back
    EXPECT_TRUE(bloom->enabled());
}

TEST_F(VideoBloomPasses, TheLargeBloomBlursOnFromWhereTheMediumStopped) {
    bloom->LargeAmount = 1;
    bloom->MasterAmount = 0.8f;
    bloom->Tint = {1, 0.5f, 0.25f, 0.3f};
    bloom->BlendMode = VideoBloom::BlendingMode::Screen;
    frames(1);
    const int B = Pass::BlurStep, L = Pass::LastBlurStep;
    const std::vector<int> want = {Pass::Extract,      kCopy, B, B, B, B, B, L, B, B, B, B, L,
                                   Pass::CombineScreen};
    ASSERT_EQ(gpu.passes(), want);
    EXPECT_EQ(blit(8).src, blit(6).dst);  // on the blur's own image, not the medium bloom
    expectBlurChain(9, 11, 6);
    expectNear(blit(8).vector("_Param0"), taps(5, std::pow(std::sqrt(2.f), 5.f)), "first large step");
    expectNear(blit(12).vector("_Param0"), taps(9, std::pow(std::sqrt(2.f), 9.f)), "last large step");
    EXPECT_NEAR(blit(12).number("_Param2"), 0.797959f, 1e-4f);
    EXPECT_NE(blit(12).dst, blit(7).dst);

    const auto& combine = blit(13);
    EXPECT_EQ(combine.input("_MediumBloom"), blit(7).dst);
    EXPECT_EQ(combine.input("_LargeBloom"), blit(12).dst);
    expectNear(combine.vector("_Param0"), {0.4f, 0.4f, 0, 0}, "amounts");
    expectNear(combine.vector("_Param1"), {1, 0.5f, 0.25f, 1}, "tint");
    EXPECT_EQ(gpu.inUse, 0);

    // A large radius below the medium one blurs no further: the large bloom is the medium blur again.
    bloom->LargeKernelScale = 0.5f;
    frames(1);
    const std::vector<int> same = {Pass::Extract, kCopy, B, B, B, B, B, L, L, Pass::CombineScreen};
    ASSERT_EQ(gpu.passes(), same);
    expectNear(blit(8).vector("_Param0"), blit(7).vector("_Param0"), "large last step");
}

TEST_F(VideoBloomPasses, KernelSizeZeroCopiesTheExtractedImageAndTheLargeBloomReadsBlack) {
    bloom->KernelSize = 0;
    bloom->LargeAmount = 1;
    frames(1);
    ASSERT_EQ(gpu.passes(), (std::vector<int>{Pass::Extract, kCopy, Pass::CombineAdd}));
    EXPECT_EQ(blit(1).src, blit(0).dst);
    EXPECT_EQ(blit(2).input("_MediumBloom"), blit(1).dst);
    EXPECT_EQ(blit(2).input("_LargeBloom"), nullptr);  // its target was taken but never drawn
    EXPECT_EQ(gpu.inUse, 0);
}

TEST_F(VideoBloomPasses, QuarterSizeGoesThroughAHalfSizeCopyAndScalesTheRadius) {
    bloom->HighQuality = false;
    frames(1);
    const std::vector<int> want = {kCopy,          Pass::Extract,      kCopy,
                                   Pass::BlurStep, Pass::LastBlurStep, Pass::CombineAdd};
    ASSERT_EQ(gpu.passes(), want);
    EXPECT_EQ(glm::ivec2(blit(0).dstWidth, blit(0).dstHeight), glm::ivec2(640, 360));
    EXPECT_EQ(blit(1).src, blit(0).dst);
    for (size_t i = 1; i < 5; ++i)
        EXPECT_EQ(glm::ivec2(blit(i).dstWidth, blit(i).dstHeight), glm::ivec2(320, 180));
    EXPECT_NEAR(blit(4).number("_Param2"), 0.786837f, 1e-4f);  // a radius of 12.5
    EXPECT_EQ(glm::ivec2(blit(5).dstWidth, blit(5).dstHeight), glm::ivec2(1280, 720));
    EXPECT_EQ(gpu.inUse, 0);
}

TEST_F(VideoBloomPasses, TheFlowsIntensityScalesBothAmounts) {
    bloom->LargeAmount = 0.5f;
    for (float intensity : {1.5f, 0.46f}) {
        bloom->intensity = intensity;
        frames(1);
        ASSERT_FALSE(gpu.blits.empty());
        expectNear(gpu.blits.back().vector("_Param0"), {0.25f * intensity, 0.125f * intensity, 0, 0},
                   "amounts at " + std::to_string(intensity));
    }
}

TEST_F(VideoBloomPasses, WithNothingToAddTheImageIsCopiedThrough) {
    struct Case {
        const char* what;
        float master, medium, large, intensity;
    };
    const Case cases[] = {{"no medium and no large", 0.5f, 0, 0, 1},
                          {"no master", 0, 1, 1, 1},
                          {"the flow's intensity at 0", 0.5f, 1, 1, 0}};
    for (const Case& c : cases) {
        bloom->MasterAmount = c.master, bloom->MediumAmount = c.medium, bloom->LargeAmount = c.large;
        bloom->intensity = c.intensity;
        frames(1);
        ASSERT_EQ(gpu.passes(), std::vector<int>{kCopy}) << c.what;
        EXPECT_EQ(blit(0).dst, nullptr) << c.what;
        EXPECT_TRUE(bloom->enabled()) << c.what;
    }
}

TEST_F(VideoBloomPasses, WhereItCannotRunItPassesTheImageOnceAndSwitchesOff) {
    struct Case {
        const char* what;
        bool halfFloat;
        const char* shader;
    };
    const Case cases[] = {{"no float targets", false, "Hidden/VideoBloom"},
                          {"a shader that is not a full-screen one", true, "Unlit"},
                          {"no shader", true, ""}};
    for (const Case& c : cases) {
        gpu.setHalfFloat(c.halfFloat);
        bloom->videoBloomShader = c.shader;
        bloom->setEnabled(true);
        LogCapture log;
        frames(1);
        EXPECT_EQ(gpu.passes(), std::vector<int>{kCopy}) << c.what;
        EXPECT_FALSE(bloom->enabled()) << c.what;
        EXPECT_TRUE(log.contains("VideoBloom is switched off: this device cannot run it")) << c.what;
        frames(1);
        EXPECT_TRUE(gpu.blits.empty()) << c.what;  // the camera draws straight into the frame
    }
}

class VideoBloomPicture : public test::GlPictureTest {
  protected:
    // A top-down orthographic camera showing one world unit per pixel, and a white square at the centre
    // whose every pixel glows, strongly.
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        GameObject* o = pixelGridCamera();
        auto* square = world->createObject("Square")->addComponent<MeshRenderer>();
        square->mesh().setVertices({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}});
        square->mesh().setTriangles({0, 1, 2, 0, 2, 3});
        square->setMaterial(std::make_shared<Material>("Unlit"));
        square->material().setColor({1, 1, 1, 1});
        bloom = o->addComponent<VideoBloom>();
        bloom->Threshold = 0;
        bloom->MasterAmount = 8;
        look = &square->material();
    }
    int red(int x, int y) const { return at(x, y).x; }
    VideoBloom* bloom = nullptr;
    Material* look = nullptr;
};
GS_ON_BOTH_GL_CONTEXTS(VideoBloomPicture);

TEST_P(VideoBloomPicture, ABrightSquareGlowsAroundItselfAndAnUndrawnLargeBloomAddsNothing) {
    // The square covers pixels 75..84 by 40..49.
    frames(1);
    EXPECT_EQ(red(80, 45), 255);
    EXPECT_GT(red(88, 45), red(95, 45));
    EXPECT_GT(red(88, 45), 20);
    EXPECT_LT(red(150, 45), 3);  // the glow stays around the square

    bloom->LargeAmount = 1;
    bloom->MasterAmount = 16;
    frames(1);
    const int large = red(110, 45);
    EXPECT_GT(large, 10);

    // No blur at all: the large target is still taken, but holds last frame's glow and must not be read.
    bloom->KernelSize = 0;
    frames(1);
    EXPECT_LT(red(110, 45), 3) << "was " << large << " with the blur";
    EXPECT_LT(red(88, 45), 3);

    // Below the threshold nothing is added over the square either: the empty large bloom reads black.
    look->setColor({0.5f, 0.5f, 0.5f, 1});
    bloom->Threshold = 0.75f;
    frames(1);
    EXPECT_NEAR(red(80, 45), 128, 4);
}

TEST_P(VideoBloomPicture, AColourPastWhiteGlowsInTheHueItIsShownIn) {
    // Four times past white in red, just white in green: the square shows yellow, and so must its glow.
    look->setColor({4, 1, 0, 1});
    bloom->Threshold = 0;
    bloom->MasterAmount = 2;
    frames(1);
    EXPECT_TRUE(near(at(80, 45), {255, 255, 0}, 2));
    const glm::ivec4 glow = at(88, 45);
    EXPECT_GT(glow.y, 30);
    EXPECT_NEAR(glow.x, glow.y, glow.y / 8) << "a red halo around a yellow square";
}

}  // namespace
