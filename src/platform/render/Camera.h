#pragma once
// A view into the scene: projection, what it clears, which layers it shows, where on screen it draws.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/render/RenderTypes.h"

namespace gs {

// A camera component. Cameras draw in depth order (lower first); each draws only the layers in its mask,
// into its viewport rect given in normalised screen coordinates.
class Camera : public Component {
    GS_COMPONENT(Camera, Component)
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0, 0, 0, 1};
    float depth = 0;
    uint32_t cullingMask = 0xffffffffu;
    glm::vec4 rect{0, 0, 1, 1};  // x, y, width, height in [0, 1] of the screen

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    // Pixels of this camera's viewport on the current screen.
    glm::ivec4 pixelRect() const;
    float aspect() const;
    // GL view space (looking down -z) from our left-handed world.
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    // Screen pixels (origin bottom left) and, in z, the distance in front of the camera.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;

    void fillView(CameraView& view) const;

  protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace gs
