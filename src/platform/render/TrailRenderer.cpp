/*
 * Records where the object has been and draws the path as a ribbon that fades out by age. Points
 * are queued oldest first, so update expires them from the front and adds at the back, and collect
 * walks them in reverse.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"

namespace gs {

GS_METHODS(TrailRenderer, GS_METHOD(clear))

TrailRenderer::TrailRenderer() {
    setMaterial(std::make_shared<Material>("Particles/Additive"));
}

void TrailRenderer::clear() {
    points_.clear();
}

void TrailRenderer::onEnable() {
    Renderer::onEnable();
    // Without this, points from before a disable could be joined to the new position by a long
    // streak.
    points_.clear();
}

void TrailRenderer::update() {
    const float now = Time::time();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting) return;
    const glm::vec3 p = transform().position();
    // Distance is measured from the last stored point, not the last frame, so slow movement adds
    // up until it reaches the minimum.
    if (points_.empty() || glm::length(p - points_.back().position) >= minVertexDistance)
        points_.push_back({p, now});
    else
        points_.back().born = now;  // the head stays with the object while it rests
}

void TrailRenderer::collect(DrawList& list, const CameraView& view) {
    if (points_.size() < 2) return;
    scratch_.clear();
    // Newest first, so the start width and colour sit at the object.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) scratch_.push_back(it->position);
    Material& mat = material();
    Batch& b = list.batchFor(mat, MeshTopology::Triangles, sortingOrder);
    LineRenderer::ribbon(b, scratch_.data(), scratch_.size(), false, view, startWidth, endWidth,
                         startColor * mat.color(), endColor * mat.color());
}

}  // namespace gs
