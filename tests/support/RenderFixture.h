#pragma once
// A world drawn offscreen by the GL backend at a small size, with its pixels read back for checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/app/Window.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/GlBackend.h"

namespace gs::test {

class GlRenderTest : public ::testing::Test {
  protected:
    // The context this test draws on; GlPictureTest runs a test on each.
    virtual GlApi glApi() const { return GlApi::Core; }
    void SetUp() override {
        const GlApi api = glApi();
        Window* window = sharedWindow(api);
        if (!window && api == GlApi::Es)
            GTEST_SKIP()
                << "no OpenGL ES 3.0 context can be made here: skipped on ES, drawn on the desktop core "
                   "context alone";
        if (!window) GTEST_SKIP() << "no offscreen GL context";
        window->makeCurrent();
        auto gl = std::make_unique<GlBackend>(false);
        if (api == GlApi::Es) {
            ASSERT_TRUE(gl->init()) << "an OpenGL ES 3.0 context was made, so every program must build on it";
        } else if (!gl->init()) {
            GTEST_SKIP() << "GL 3.3 not available";
        }
        world = std::make_unique<World>();
        world->system<RenderSystem>().adoptBackend(std::move(gl));
        setSize(160, 90);
    }
    void TearDown() override {
        world.reset();
        Screen::width = 1280, Screen::height = 720;
    }
    void setSize(int w, int h) { Screen::width = w, Screen::height = h; }
    // A new world drawn by its own GL backend at `size`, for a test that draws several scenes in turn.
    void freshWorld(glm::ivec2 size) {
        world = std::make_unique<World>();
        auto gl = std::make_unique<GlBackend>(false);
        ASSERT_TRUE(gl->init());
        world->system<RenderSystem>().adoptBackend(std::move(gl));
        setSize(size.x, size.y);
    }
    // Runs n frames and draws the last, as a headless screenshot does: play is the same either way.
    void frames(int n) {
        auto& rs = world->system<RenderSystem>();
        for (int i = 0; i < n; ++i) {
            rs.setDrawing(i == n - 1);
            world->runFrame(16'667);
        }
        rs.setDrawing(true);
        ASSERT_TRUE(world->system<RenderSystem>().backend().readPixels(pixels, width, height));
    }
    // The pixel at x, y from the bottom left.
    glm::ivec4 at(int x, int y) const {
        const size_t i = (size_t(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    bool near(glm::ivec4 got, glm::ivec3 want, int tolerance = 24) const {
        return std::abs(got.x - want.x) <= tolerance && std::abs(got.y - want.y) <= tolerance &&
               std::abs(got.z - want.z) <= tolerance;
    }
    const RenderStats& stats() { return world->system<RenderSystem>().stats(); }
    // An orthographic camera looking straight down from 10 units up on an object named "Camera": at the
    // default size one world unit is a pixel, and the world's origin is at pixel (80, 45).
    GameObject* pixelGridCamera() {
        GameObject* o = world->createObject("Camera");
        o->transform().setPosition({0, 10, 0});
        o->transform().setRotation(euler(90, 0, 0));
        auto* cam = o->addComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = 45;
        return o;
    }
    // Writes the last frame read back to the PNG named by the environment variable, when it is set, so a
    // picture can be kept and looked at.
    void keepPictureIfAsked(const char* variable = "GRIDSTORM_SHOT") const {
        const char* path = std::getenv(variable);
        if (!path) return;
        std::string error;
        writePng(path, pixels, width, height, /*opaque=*/false, error);
    }

    // One context of each kind for the whole test program, never closed: each new context would load the
    // driver again.
    static Window* sharedWindow(GlApi api = GlApi::Core) {
        static auto open = [](GlApi gl) {
            WindowOptions o;
            o.width = 160, o.height = 90, o.offscreen = true, o.gl = gl;
            std::string error;
            return Window::open(o, error).release();
        };
        if (api == GlApi::Es) {
            static Window* es = open(GlApi::Es);
            return es;
        }
        static Window* core = open(GlApi::Core);
        return core;
    }
    std::unique_ptr<World> world;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

// A picture fixture drawn on both contexts: its TEST_P cases run once on the desktop core context and once
// on OpenGL ES 3.0 where GS_ON_BOTH_GL_CONTEXTS names it, and must pass the same checks on each. A TEST_F
// case of it draws on the core context alone.
class GlPictureTest : public GlRenderTest, public ::testing::WithParamInterface<GlApi> {
  protected:
    GlApi glApi() const override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        return test && test->value_param() ? GetParam() : GlApi::Core;
    }
};

// Only some test programs name the fixture itself; the others hold none of its cases.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GlPictureTest);

inline std::string glApiName(const ::testing::TestParamInfo<GlApi>& info) {
    return info.param == GlApi::Es ? "Es" : "Core";
}

}  // namespace gs::test

namespace gs {
// Shown in a test's name as its context, not as the enum's bytes.
inline void PrintTo(GlApi api, std::ostream* os) {
    *os << (api == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core");
}
}  // namespace gs

#define GS_ON_BOTH_GL_CONTEXTS(Fixture)                                                          \
    INSTANTIATE_TEST_SUITE_P(Gl, Fixture, ::testing::Values(::gs::GlApi::Core, ::gs::GlApi::Es), \
                             ::gs::test::glApiName)
