// The in-game glow: its passes at quarter size, and what it does to a picture.

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/BlitRecorder.h"
#include "support/RenderFixture.h"
#include "support/WorldFixture.h"

namespace gs::test {
namespace {

// A top-down orthographic camera of one world unit per pixel on a 160x90 screen, the glow on it.
Bloom* pixelCamera(World& w) {
    GameObject* o = w.createObject("Camera");
    o->transform().setPosition({0, 10, 0});
    o->transform().setRotation(euler(90, 0, 0));
    auto* cam = o->addComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 45;
    return o->addComponent<Bloom>();
}

// A flat rectangle of the given colour covering pixels x0..x1-1 by y0..y1-1 of pixelCamera's picture.
MeshRenderer* rectangle(World& w, int x0, int y0, int x1, int y1, Color color) {
    auto* r = w.createObject("Rectangle")->addComponent<MeshRenderer>();
    const float l = float(x0 - 80), rt = float(x1 - 80), b = float(y0 - 45), t = float(y1 - 45);
    r->mesh().setVertices({{l, 0, b}, {rt, 0, b}, {rt, 0, t}, {l, 0, t}});
    r->mesh().setTriangles({0, 1, 2, 0, 2, 3});
    r->setMaterial(std::make_shared<Material>("Unlit"));
    r->material().setColor(color);
    return r;
}

// An effect that needs a picture of its own to read: the camera then draws offscreen.
struct PassOn : Component, ImageEffect {
    void onRenderImage(RenderTexture& src, RenderTexture& dst) override { Graphics::blit(src, dst); }
};

class BloomPasses : public ::testing::Test {
  protected:
    BloomPasses() {
        world.system<RenderSystem>().setBackend(&gpu);
        bloom = pixelCamera(world);
        bloom->blurSize = 1.5f;
    }
    BlitRecorder gpu;
    World world;
    Bloom* bloom;
};

TEST_F(BloomPasses, InPlaceItGathersAQuarterBlursDownToAnEighthAndAddsOverTheFrame) {
    for (int iterations : {0, 2}) {
        bloom->blurIterations = iterations;
        world.runFrame(16'667);
        std::vector<int> want = {EffectPass::BrightPass, EffectPass::BlurDown};
        for (int i = 0; i < iterations; ++i) want.insert(want.end(), {EffectPass::BlurH, EffectPass::BlurV});
        want.push_back(EffectPass::AddOver);
        ASSERT_EQ(gpu.passes(), want) << iterations << " iterations";
        const auto& bright = gpu.blits.front();
        EXPECT_EQ(bright.src, nullptr);  // the camera drew straight into the frame
        EXPECT_EQ(glm::ivec2(bright.dstWidth, bright.dstHeight), glm::ivec2(320, 180));
        EXPECT_FLOAT_EQ(bright.number("_Threshold"), bloom->threshold);
        for (size_t i = 1; i < gpu.blits.size(); ++i) {
            const auto& b = gpu.blits[i];
            EXPECT_EQ(b.src, gpu.blits[i - 1].dst) << "blit " << i;
            EXPECT_EQ(b.srcWidth, i == 1 ? 320 : 160) << "blit " << i;
        }
        // Each further blur spreads wider than the one before.
        EXPECT_FLOAT_EQ(gpu.blits[1].number("_BlurSize"), 1.5f);
        if (iterations > 0) {
            EXPECT_FLOAT_EQ(gpu.blits[2 * iterations].number("_BlurSize"), 1.5f * float(iterations));
        }
        const auto& add = gpu.blits.back();
        EXPECT_EQ(add.dst, nullptr);
        EXPECT_FLOAT_EQ(add.number("_Intensity"), bloom->intensity);
        EXPECT_EQ(gpu.inUse, 0);
    }
}

TEST_F(BloomPasses, BeforeAnEffectThatReadsItsOwnPictureItPassesThePictureOnAndAddsOverIt) {
    bloom->gameObject()->addComponent<PassOn>();
    world.runFrame(16'667);
    const std::vector<int> want = {EffectPass::BrightPass, EffectPass::BlurDown, -1, EffectPass::AddOver, -1};
    ASSERT_EQ(gpu.passes(), want);
    const RenderTexture* picture = gpu.blits[0].src;
    EXPECT_NE(picture, nullptr);  // the camera drew offscreen
    EXPECT_EQ(gpu.blits[2].src, picture);
    EXPECT_EQ(gpu.blits[3].dst, gpu.blits[2].dst);
    EXPECT_EQ(gpu.blits[4].src, gpu.blits[3].dst);
    EXPECT_EQ(gpu.blits[4].dst, nullptr);
    EXPECT_EQ(gpu.inUse, 0);
}

class BloomPicture : public GlPictureTest {};
GS_ON_BOTH_GL_CONTEXTS(BloomPicture);

TEST_P(BloomPicture, ABrightDotGlowsLessFurtherOutAndTheDarkStaysDark) {
    pixelCamera(*world)->intensity = 1.5f;
    rectangle(*world, 78, 43, 82, 47, {1.5f, 1.5f, 1.5f, 1});
    frames(1);
    EXPECT_EQ(at(80, 45).x, 255);
    const int near = at(85, 45).x, far = at(92, 45).x;
    EXPECT_GT(near, far);
    EXPECT_GT(near, 6);
    EXPECT_LT(at(130, 45).x, 3);
    EXPECT_LT(at(80, 80).x, 3);
}

TEST_P(BloomPicture, AThinLineGlowsTheSameWhereverItCrossesTheQuarterSizeGrid) {
    Bloom* bloom = pixelCamera(*world);
    bloom->intensity = 1.5f;
    MeshRenderer* line = rectangle(*world, 80, 20, 81, 70, {1.5f, 1.5f, 1.5f, 1});
    int least = 255 * 100, most = 0;
    for (int shift = 0; shift < 4; ++shift) {
        line->transform().setPosition({float(shift), 0, 0});
        frames(1);
        // The glow beside the line, from 2 to 9 pixels out on either side, over its middle rows.
        int glow = 0;
        for (int y = 40; y < 50; ++y)
            for (int x = 2; x < 10; ++x) glow += at(80 + shift + x, y).x + at(80 + shift - x, y).x;
        least = std::min(least, glow), most = std::max(most, glow);
    }
    EXPECT_GT(least, 2 * 10 * 8 * 8);  // an average of 8 over the patches at the least
    EXPECT_GT(double(least) / most, 0.85);
}

TEST_P(BloomPicture, ACameraOnPartOfTheScreenGlowsAroundWhatItShows) {
    Bloom* bloom = pixelCamera(*world);
    bloom->intensity = 1.5f;
    auto* cam = bloom->gameObject()->getComponent<Camera>();
    cam->rect = {0.5f, 0.5f, 0.5f, 0.5f};  // pixels 80..159 by 45..89, still one unit a pixel
    cam->orthographicSize = 22.5f;
    rectangle(*world, 76, 41, 84, 49, {1, 1, 1, 1});  // eight units square round the camera's centre
    frames(1);
    EXPECT_EQ(at(120, 67).x, 255);
    const int right = at(127, 67).x, left = at(112, 67).x;
    EXPECT_GT(right, 10);
    EXPECT_NEAR(left, right, 4);
}

}  // namespace
}  // namespace gs::test
