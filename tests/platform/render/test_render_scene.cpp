// A known scene drawn offscreen: each kind of renderer lands where its camera says, in its colour.

#include <stb_image_write.h>

#include "platform/core/Mathf.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "support/RenderFixture.h"

namespace gs::test {
namespace {

Camera* topDownCamera(World& w) {
    GameObject* o = w.createObject("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition({0, 10, 0});
    o->transform().setRotation(euler(90, 0, 0));
    auto* cam = o->addComponent<Camera>();
    cam->backgroundColor = {0, 0, 0.2f, 1};
    return cam;
}

MeshRenderer* flatSquare(World& w, glm::vec3 at, Color color, const char* shader = "Unlit") {
    GameObject* o = w.createObject("Square");
    o->transform().setPosition(at);
    auto* mr = o->addComponent<MeshRenderer>();
    mr->mesh().setVertices({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}});
    mr->mesh().setTriangles({0, 1, 2, 0, 2, 3});
    mr->mesh().recalculateNormals();
    mr->setMaterial(std::make_shared<Material>(shader));
    mr->material().setColor(color);
    return mr;
}

// Text lying flat, facing a top-down camera.
void title(World& w, glm::vec3 at) {
    GameObject* o = w.createObject("Title");
    o->transform().setPosition(at);
    o->transform().setRotation(euler(90, 0, 0));
    auto* text = o->addComponent<TextMesh>();
    text->text = "ÑA";
    text->characterSize = 2.5f;
}

class RenderScene : public GlPictureTest {};
GS_ON_BOTH_GL_CONTEXTS(RenderScene);

// A texture that repeats tiles the mesh's uv beyond 0 to 1; one that clamps stretches its edge.
TEST_P(RenderScene, ARepeatingTextureTilesAcrossTheMesh) {
    topDownCamera(*world);
    auto stripes = [&](TextureWrap wrap) {
        auto tex = std::make_shared<Texture>(2, 1, TextureFilter::Nearest, wrap);
        tex->setPixel(0, 0, {255, 0, 0, 255});
        tex->setPixel(1, 0, {0, 255, 0, 255});
        MeshRenderer* square = flatSquare(*world, {0, 0, 0}, {1, 1, 1, 1});
        square->mesh().setUvs({{0, 0}, {4, 0}, {4, 1}, {0, 1}});
        square->material().setMainTexture(tex);
        frames(1);
        int changes = 0;
        bool wasRed = near(at(0, height / 2), {255, 0, 0});
        for (int x = 1; x < width; ++x) {
            const glm::ivec4 c = at(x, height / 2);
            const bool red = near(c, {255, 0, 0}), green = near(c, {0, 255, 0});
            if ((red && !wasRed) || (green && wasRed)) ++changes, wasRed = red;
        }
        world->destroy(square->gameObject());
        frames(1);
        return changes;
    };
    // Changes into red or green along the row: four tiles of red and green, or one red then one green.
    EXPECT_GE(stripes(TextureWrap::Repeat), 8);
    EXPECT_LE(stripes(TextureWrap::Clamp), 2);
}

TEST_P(RenderScene, MeshLineSpriteAndTextShowWhereTheCameraPutsThem) {
    Camera* cam = topDownCamera(*world);
    flatSquare(*world, {-6, 0, 0}, {1, 0, 0, 1});

    auto* line = world->createObject("Line")->addComponent<LineRenderer>();
    line->positions = {{0, 0, -4}, {0, 0, 4}};
    line->setWidth(0.6f);
    line->setColors({0, 1, 0, 1}, {0, 1, 0, 1});

    auto sheet = std::make_shared<Texture>(8, 8, TextureFilter::Nearest);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) sheet->setPixel(x, y, {255, 255, 0, 255});
    GameObject* so = world->createObject("Sprite");
    so->transform().setPosition({6, 0, 0});
    so->transform().setRotation(euler(90, 0, 0));
    auto* sprite = so->addComponent<SpriteRenderer>();
    sprite->sprite.texture = sheet;
    sprite->sprite.pixelsPerUnit = 4;  // 2 units wide

    title(*world, {3, 0, 3.5f});

    frames(2);
    stbi_flip_vertically_on_write(1);
    stbi_write_png("render_scene.png", width, height, 4, pixels.data(), width * 4);
    stbi_flip_vertically_on_write(0);

    struct Probe {
        const char* what;
        glm::vec3 world;
        glm::ivec3 rgb;
    };
    const Probe probes[] = {
        {"mesh", {-6, 0, 0}, {255, 0, 0}},
        {"line", {0, 0, -2}, {0, 255, 0}},
        {"sprite", {6, 0, 0}, {255, 255, 0}},
        {"background", {-6, 0, 4}, {0, 0, 51}},
    };
    for (const Probe& p : probes) {
        const glm::vec3 s = cam->worldToScreenPoint(p.world);
        EXPECT_TRUE(near(at(int(s.x), int(s.y)), p.rgb))
            << p.what << " at " << s.x << "," << s.y << " is " << at(int(s.x), int(s.y)).x << ","
            << at(int(s.x), int(s.y)).y << "," << at(int(s.x), int(s.y)).z;
    }
    // The mesh sits on the left of the picture, where a top-down camera with +x to the right puts it.
    EXPECT_LT(cam->worldToScreenPoint({-6, 0, 0}).x, width / 2);

    // The text: some bright pixels inside its block, and it costs one draw call of its own.
    int lit = 0;
    const glm::vec3 c = cam->worldToScreenPoint({3, 0, 3.5f});
    for (int y = int(c.y) - 8; y <= int(c.y) + 8; ++y)
        for (int x = int(c.x) - 12; x <= int(c.x) + 12; ++x)
            if (x >= 0 && y >= 0 && x < width && y < height && at(x, y).x > 200 && at(x, y).z > 200) ++lit;
    EXPECT_GT(lit, 10);
    EXPECT_EQ(stats().drawCalls, 4);  // mesh, line, sprite, text: one each
}

TEST_P(RenderScene, LitMeshIsBrighterNearALightAndBloomSpreadsGlow) {
    Camera* cam = topDownCamera(*world);
    cam->backgroundColor = {0, 0, 0, 1};
    flatSquare(*world, {-4, 0, 0}, {1, 1, 1, 1}, "Specular");
    GameObject* lo = world->createObject("Light");
    lo->transform().setPosition({-4.8f, 1, 0});
    auto* light = lo->addComponent<Light>();
    light->range = 3;
    light->intensity = 2;
    flatSquare(*world, {5, 0, 0}, {1, 1, 1, 1}, "Unlit/Additive")->transform().setLocalScale({0.5f, 1, 0.5f});
    frames(1);
    const glm::vec3 nearLight = cam->worldToScreenPoint({-4.8f, 0, 0});
    const glm::vec3 farEdge = cam->worldToScreenPoint({-3.1f, 0, 0});
    EXPECT_GT(at(int(nearLight.x), int(nearLight.y)).x, at(int(farEdge.x), int(farEdge.y)).x + 40);
    const glm::vec3 beside = cam->worldToScreenPoint({5.8f, 0, 0});
    EXPECT_LT(at(int(beside.x), int(beside.y)).x, 10);  // no glow without the effect

    cam->gameObject()->addComponent<Bloom>()->threshold = 0.5f;
    frames(1);
    EXPECT_GT(at(int(beside.x), int(beside.y)).x, 10);
    EXPECT_GE(stats().blits, 3);
}

}  // namespace
}  // namespace gs::test

namespace gs::test {
namespace {

TEST_P(RenderScene, ACameraWithItsOwnLayerAndViewportShowsAModelOverAScreen) {
    constexpr int kModelLayer = 8;
    Camera* main = topDownCamera(*world);
    main->cullingMask = ~(1u << kModelLayer);
    main->backgroundColor = {0, 0, 0, 1};
    MeshRenderer* model = flatSquare(*world, {0, 0, 0}, {0, 1, 0, 1});
    model->gameObject()->setLayer(kModelLayer);
    model->transform().setLocalScale({3, 1, 3});

    // The model's own camera draws after everything else, into the top-right quarter, keeping what is there.
    GameObject* mo = world->createObject("Model Camera");
    mo->transform().setPosition({0, 10, 0});
    mo->transform().setRotation(euler(90, 0, 0));
    auto* modelCam = mo->addComponent<Camera>();
    modelCam->depth = 10;
    modelCam->cullingMask = 1u << kModelLayer;
    modelCam->clearFlags = ClearFlags::DepthOnly;
    modelCam->rect = {0.5f, 0.5f, 0.5f, 0.5f};

    // A screen's backdrop: a full-screen red panel on a canvas drawn between the two cameras.
    auto* canvas = world->createObject("Canvas")->addComponent<Canvas>();
    canvas->depth = 5;
    auto* panel = world->createObject("Panel", canvas->gameObject())->addComponent<Image>();
    panel->anchorMin = {0, 0}, panel->anchorMax = {1, 1}, panel->sizeDelta = {0, 0};
    panel->color = {1, 0, 0, 1};

    frames(1);
    EXPECT_TRUE(
        near(at(120, 67), {0, 255, 0}));         // centre of the top-right quarter: the model, over the panel
    EXPECT_TRUE(near(at(80, 45), {255, 0, 0}));  // centre of the screen: the main camera skipped its layer
    EXPECT_TRUE(near(at(150, 50), {255, 0, 0}));  // the model camera cleared no colour
}

}  // namespace
}  // namespace gs::test

namespace gs::test {
namespace {

// Every program on its own path (lit with a highlight, lit see-through, unlit, additive, text) under the
// glow, drawn once on each context: where one dialect's shader drifted from the other's, pixels would part.
TEST_F(RenderScene, BothContextsDrawTheSameLitGlowingPicture) {
    std::vector<uint8_t> pictures[2];
    for (GlApi api : {GlApi::Core, GlApi::Es}) {
        world.reset();  // on the context it was drawn on, which owns its buffers
        Window* window = sharedWindow(api);
        if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here: nothing to compare with";
        window->makeCurrent();
        freshWorld({160, 90});
        Camera* cam = topDownCamera(*world);
        cam->gameObject()->addComponent<Bloom>()->threshold = 0.5f;
        flatSquare(*world, {-4, 0, 0}, {1, 1, 1, 1}, "Specular");
        flatSquare(*world, {0, 0, 0}, {0.4f, 0.8f, 1, 0.6f}, "Legacy Shaders/Transparent/Bumped Diffuse");
        flatSquare(*world, {4, 0, 2}, {1, 0, 0, 1});
        flatSquare(*world, {5, 0, -1}, {1, 1, 1, 1}, "Unlit/Additive")
            ->transform()
            .setLocalScale({0.5f, 1, 0.5f});
        GameObject* lo = world->createObject("Light");
        lo->transform().setPosition({-2, 1, 0});
        auto* light = lo->addComponent<Light>();
        light->range = 6;
        light->intensity = 2;
        title(*world, {3, 0, 3.5f});
        frames(2);
        pictures[api == GlApi::Es] = pixels;
    }
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    int worst = 0, lit = 0;
    for (size_t i = 0; i < pictures[0].size(); ++i) {
        worst = std::max(worst, std::abs(int(pictures[0][i]) - int(pictures[1][i])));
        lit += i % 4 == 0 && pictures[0][i] > 100;
    }
    EXPECT_GT(lit, 200) << "the scene drew next to nothing: the comparison would prove nothing";
    EXPECT_LE(worst, 3) << "the two contexts' pictures differ by up to " << worst << " levels";
}

}  // namespace
}  // namespace gs::test
