/*
 * Turns a list of points into camera-facing quads, one per segment. collect picks the batch,
 * brings local points into world space and multiplies the end colours by the material's tint;
 * ribbon then appends the vertices and indices. ribbon keeps no state, so other callers can use it
 * with world-space points and a batch of their own.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"

namespace gs {

GS_METHODS(LineRenderer)

LineRenderer::LineRenderer() {
    setMaterial(std::make_shared<Material>("Lines/Colored Blended"));
}

void LineRenderer::setPosition(int index, const glm::vec3& p) {
    if (index < 0) return;
    // Fills the slots in between with p as well: setting index 3 on a one-point line puts points
    // 1, 2 and 3 all at p, and ribbon skips the zero-length segments.
    if (size_t(index) >= positions.size()) positions.resize(index + 1, p);
    positions[index] = p;
}

void LineRenderer::ribbon(Batch& b, const glm::vec3* pts, size_t count, bool closed, const CameraView& view,
                          float w0, float w1, const Color& c0, const Color& c1) {
    if (count < 2) return;
    // Closing adds a segment from the last point to the first, so four points give four segments
    // instead of three.
    const size_t segments = closed ? count : count - 1;
    for (size_t i = 0; i < segments; ++i) {
        const glm::vec3& a = pts[i];
        const glm::vec3& c = pts[(i + 1) % count];
        const glm::vec3 dir = c - a;
        const float len = glm::length(dir);
        if (len < 1e-7f) continue;
        // The ribbon turns about its own axis to face the camera.
        glm::vec3 side =
            glm::cross(dir / len, glm::normalize(view.position - (a + c) * 0.5f + glm::vec3(1e-9f)));
        // The cross product vanishes when the segment points straight at the camera; the view's
        // right axis then stands in.
        if (glm::length(side) < 1e-6f) side = view.right;
        side = glm::normalize(side);
        // Progress counts segments, not length. With four segments and a width from 1 to 0, the
        // second runs from 0.25 to 0.5, with half widths of 0.375 and 0.25.
        const float ta = float(i) / float(segments), tb = float(i + 1) / float(segments);
        const float wa = (w0 + (w1 - w0) * ta) * 0.5f, wb = (w0 + (w1 - w0) * tb) * 0.5f;
        const Color ca = lerp(c0, c1, ta), cb = lerp(c0, c1, tb);
        const auto base = static_cast<uint32_t>(b.vertices.size());
        b.vertices.push_back({a - side * wa, {0, 1, 0}, {ta, 0}, ca});
        b.vertices.push_back({c - side * wb, {0, 1, 0}, {tb, 0}, cb});
        b.vertices.push_back({c + side * wb, {0, 1, 0}, {tb, 1}, cb});
        b.vertices.push_back({a + side * wa, {0, 1, 0}, {ta, 1}, ca});
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(base + k);
    }
}

void LineRenderer::collect(DrawList& list, const CameraView& view) {
    if (positions.size() < 2) return;
    Material& mat = material();
    Batch& b = list.batchFor(mat, MeshTopology::Triangles, sortingOrder);
    const Color tint = mat.color();
    if (useWorldSpace) {
        ribbon(b, positions.data(), positions.size(), loop, view, startWidth, endWidth, startColor * tint,
               endColor * tint);
        return;
    }
    // Local points: transform into a scratch buffer kept with the list's batch would cost a copy anyway.
    static thread_local std::vector<glm::vec3> world;
    // Keeps its capacity, so later calls on this thread seldom allocate.
    world.clear();
    const glm::mat4 m = transform().localToWorldMatrix();
    for (const glm::vec3& p : positions) world.push_back(glm::vec3(m * glm::vec4(p, 1)));
    ribbon(b, world.data(), world.size(), loop, view, startWidth, endWidth, startColor * tint,
           endColor * tint);
}

}  // namespace gs
