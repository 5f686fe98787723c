#pragma once
// The data a frame's draws are made of, shared by the draw list and the backends.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Mathf.h"

namespace gs {

class RenderTexture;

// One vertex as every shader reads it.
struct DrawVertex {
    glm::vec3 position{0, 0, 0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0, 0};
    Color color{1, 1, 1, 1};
};

// Per-instance data of an instanced mesh draw.
struct DrawInstance {
    glm::mat4 model{1};
    Color color{1, 1, 1, 1};
    glm::vec4 uvScaleOffset{1, 1, 0, 0};
};

// What the last frame drew, for tests and the benchmark.
struct RenderStats {
    int drawCalls = 0;
    int batches = 0;
    int instances = 0;
    int vertices = 0;
    int cameras = 0;
    int blits = 0;
};

inline constexpr int kMaxLights = 8;

// A point light as the shaders see it.
struct LightData {
    glm::vec3 position{0, 0, 0};
    float range = 10;
    glm::vec3 color{1, 1, 1};  // colour x intensity
};

enum class ClearFlags { SolidColor, DepthOnly, Nothing };

// One camera's pass: where it draws, what it clears, its matrices (GL view space) and its lights.
struct CameraView {
    glm::ivec4 viewport{0, 0, 1, 1};  // pixels: x, y from the bottom left, width, height
    ClearFlags clear = ClearFlags::SolidColor;
    Color clearColor{0, 0, 0, 1};
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::vec3 position{0, 0, 0};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 ambient{0.25f, 0.25f, 0.25f};
    std::array<LightData, kMaxLights> lights{};
    int lightCount = 0;
    uint32_t cullingMask = 0xffffffffu;
    RenderTexture* target = nullptr;  // null: the frame
};

}  // namespace gs
