#pragma once
// A world drawn offscreen by the GL backend at a small size, with its pixels read back for checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <memory>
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
    void SetUp() override {
        if (!sharedWindow()) GTEST_SKIP() << "no offscreen GL context";
        auto gl = std::make_unique<GlBackend>(false);
        if (!gl->init()) GTEST_SKIP() << "GL 3.3 not available";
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

    // One context for the whole test program, never closed: each new context would load the driver again.
    static Window* sharedWindow() {
        static Window* w = [] {
            WindowOptions o;
            o.width = 160, o.height = 90, o.offscreen = true;
            std::string error;
            return Window::open(o, error).release();
        }();
        return w;
    }
    std::unique_ptr<World> world;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace gs::test
