#pragma once
// Draws an object's mesh as neon edges over a flat pass of the same mesh.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"

namespace gs {
class Mesh;
class MeshRenderer;
}  // namespace gs

// Sits on an object with a mesh and takes over its drawing: once per camera it draws the mesh's surface
// and then every triangle's three edges. The edges come from `lines`, the corners of the mesh's triangles
// gathered at start and gathered again whenever the mesh has changed since, so a mesh deformed every step
// shows its deformation in the lines. The surface uses the mesh renderer's material, which starts as the
// flat "Lines/Background" look pushed back a little in depth (so the edges on it are never hidden by it);
// whoever re-shades that material picks the surface's shader, while its colour is `backgroundColor` at
// every draw. The edges are always `lineColor`.
class WireframeRender : public gs::Component, public gs::RenderObjectCallback {
    GS_COMPONENT(WireframeRender, gs::Component)
  public:
    gs::Color lineColor{1, 1, 1, 1};
    gs::Color backgroundColor{0, 0, 0, 1};
    // The surface's render states as it starts: depth writing, colour mask (all four channels either way:
    // our renderer never masks one off), alpha blending.
    bool ZWrite = true, AWrite = true, blend = true;
    // Three corners per triangle, in the mesh's triangle order; `linesArray` is where they are gathered.
    std::vector<glm::vec3> lines;
    std::vector<glm::vec3> linesArray;
    gs::MaterialRef lineMaterial;
    gs::Ref<gs::MeshRenderer> meshRenderer;

    void onRenderObject() override;

  protected:
    void start() override;

  private:
    void collectLines(const gs::Mesh& mesh);

    uint32_t linesMesh_ = 0, linesVersion_ = 0;  // the mesh `lines` were gathered from, and its edit
};
