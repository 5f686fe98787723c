/*
 * Turns a camera's settings and its object's pose into the pixel rectangle and matrices that
 * drawing needs. The pixel rectangle comes first: its size gives the aspect ratio, which in turn
 * shapes the projection, and fillView gathers the results for one view. Enabled cameras are
 * registered with the world's render system, which also picks the main one.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace gs {

GS_METHODS(Camera)

Camera* Camera::main() {
    World* w = World::current();
    if (!w) return nullptr;
    RenderSystem* rs = w->findSystem<RenderSystem>();
    return rs ? rs->mainCamera() : nullptr;
}

void Camera::onEnable() {
    world()->system<RenderSystem>().addCamera(this);
}
void Camera::onDisable() {
    if (auto* rs = world()->findSystem<RenderSystem>()) rs->removeCamera(this);
}

// Rounds the edges rather than the size, so viewports that share an edge meet without a gap or
// overlap. On a screen 1281 pixels wide, two halves meet at pixel 641 and are 641 and 640 wide.
glm::ivec4 Camera::pixelRect() const {
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0), glm::vec4(1));
    const int x0 = int(std::lround(r.x * Screen::width)), y0 = int(std::lround(r.y * Screen::height));
    const int x1 = int(std::lround(std::min(1.f, r.x + r.z) * Screen::width));
    const int y1 = int(std::lround(std::min(1.f, r.y + r.w) * Screen::height));
    // At least one pixel each way, which keeps aspect() from dividing by zero.
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

float Camera::aspect() const {
    const glm::ivec4 p = pixelRect();
    return float(p.z) / float(p.w);
}

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // World to camera-local (x right, y up, z ahead), then flip z: GL looks down -z.
    const glm::mat4 toLocal =
        glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1), -t.position());
    return glm::scale(glm::mat4(1), glm::vec3(1, 1, -1)) * toLocal;
}

glm::mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1);
    const glm::vec4 clip = projectionMatrix() * eye;
    const glm::ivec4 p = pixelRect();
    // In perspective, a point in the camera's own plane has w near 0 and lands on the viewport's
    // centre. Behind the camera w is negative and x and y come out mirrored, so callers should
    // check that the returned z is positive.
    const glm::vec3 ndc = std::abs(clip.w) > 1e-12f ? glm::vec3(clip) / clip.w : glm::vec3(0);
    return {p.x + (ndc.x * 0.5f + 0.5f) * p.z, p.y + (ndc.y * 0.5f + 0.5f) * p.w, -eye.z};
}

void Camera::fillView(CameraView& v) const {
    v.viewport = pixelRect();
    v.clear = clearFlags;
    v.clearColor = backgroundColor;
    v.view = viewMatrix();
    v.projection = projectionMatrix();
    const Transform& t = transform();
    v.position = t.position();
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    v.cullingMask = cullingMask;
}

}  // namespace gs
