#pragma once
// A ribbon that follows the object, fading out over a time.

#include <deque>

#include "platform/render/Renderer.h"

namespace gs {

// Keeps the object's recent positions (one per frame, at least minVertexDistance apart) for `time` seconds.
class TrailRenderer : public Renderer {
    GS_COMPONENT(TrailRenderer, Renderer)
  public:
    TrailRenderer();

    float time = 0.5f;
    float startWidth = 0.5f, endWidth = 0;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    // Forgets every point (a pooled shot reused elsewhere must not draw a streak across the arena).
    void clear();
    size_t pointCount() const { return points_.size(); }

    void collect(DrawList& list, const CameraView& view) override;

  protected:
    void onEnable() override;
    void update() override;

  private:
    struct Point {
        glm::vec3 position;
        float born;
    };
    std::deque<Point> points_;
    std::vector<glm::vec3> scratch_;
};

}  // namespace gs
