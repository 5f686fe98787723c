#pragma once
// Draws a polyline as a camera-facing ribbon of a given width.

#include <vector>

#include "platform/render/Renderer.h"

namespace gs {

// Points in world space or in the object's space, a width from start to end, colours from start to end.
class LineRenderer : public Renderer {
    GS_COMPONENT(LineRenderer, Renderer)
  public:
    LineRenderer();

    std::vector<glm::vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 1};

    void setPosition(int index, const glm::vec3& p);
    void setWidth(float w) { startWidth = endWidth = w; }
    void setColors(const Color& a, const Color& b) { startColor = a, endColor = b; }

    void collect(DrawList& list, const CameraView& view) override;

    // Appends a ribbon through the points to the batch (the trail shares it).
    static void ribbon(Batch& b, const glm::vec3* points, size_t count, bool closed, const CameraView& view,
                       float w0, float w1, const Color& c0, const Color& c1);
};

}  // namespace gs
