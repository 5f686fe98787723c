// The in-game glow: its passes at quarter size, and what it does to a picture.

#include <cmath>

#include "RenderFixture.h"
#include "platform/core/Mathf.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/BlitRecorder.h"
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

TEST(BloomPasses, GatherBlurAtQuarterSizeAsManyTimesAsAskedThenAdd) {
    BlitRecorder gpu;
    World world;
    world.system<RenderSystem>().setBackend(&gpu);
    Bloom* bloom = pixelCamera(world);
    bloom->blurSize = 1.5f;
    for (int iterations : {1, 2}) {
        bloom->blurIterations = iterations;
        world.runFrame(16'667);
        std::vector<int> want = {EffectPass::BrightPass};
        for (int i = 0; i < iterations; ++i) want.insert(want.end(), {EffectPass::BlurH, EffectPass::BlurV});
        want.push_back(EffectPass::Combine);
        ASSERT_EQ(gpu.passes(), want) << iterations << " iterations";
        for (size_t i = 0; i + 1 < gpu.blits.size(); ++i) {
            const auto& b = gpu.blits[i];
            EXPECT_EQ(glm::ivec2(b.dstWidth, b.dstHeight), glm::ivec2(320, 180)) << "blit " << i;
            if (i > 0) {
                EXPECT_EQ(b.src, gpu.blits[i - 1].dst) << "blit " << i;
            }
        }
        // Each iteration spreads wider than the one before.
        EXPECT_FLOAT_EQ(gpu.blits[2 * iterations].number("_BlurSize"), 1.5f * float(iterations));
        const auto& combine = gpu.blits.back();
        EXPECT_EQ(combine.input("_BloomTex"), gpu.blits[gpu.blits.size() - 2].dst);
        EXPECT_FLOAT_EQ(combine.number("_Intensity"), bloom->intensity);
        EXPECT_EQ(combine.dst, nullptr);
        EXPECT_EQ(gpu.inUse, 0);
    }
}

class BloomPicture : public GlRenderTest {};

TEST_F(BloomPicture, ABrightDotGlowsLessFurtherOutAndTheDarkStaysDark) {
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

TEST_F(BloomPicture, AThinLineGlowsTheSameWhereverItCrossesTheQuarterSizeGrid) {
    Bloom* bloom = pixelCamera(*world);
    bloom->intensity = 1.5f;
    MeshRenderer* line = rectangle(*world, 80, 20, 81, 70, {1.5f, 1.5f, 1.5f, 1});
    int least = 255 * 100, most = 0;
    for (int shift = 0; shift < 4; ++shift) {
        line->transform().setPosition({float(shift), 0, 0});
        frames(1);
        // The glow beside the line, from 2 to 9 pixels out on its right, over its middle rows.
        int glow = 0;
        for (int y = 40; y < 50; ++y)
            for (int x = 82; x < 90; ++x) glow += at(x + shift, y).x;
        least = std::min(least, glow), most = std::max(most, glow);
    }
    EXPECT_GT(least, 10 * 8 * 8);  // an average of 8 over the patch at the least
    EXPECT_GT(double(least) / most, 0.75);
}

}  // namespace
}  // namespace gs::test
