#pragma once
// Draws an object's mesh as neon edges over a flat pass of the same mesh.

#include "platform/core/Component.h"
#include "platform/core/Mathf.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"

namespace gs {
class MeshRenderer;
}

// Sits on an object with a mesh and takes over its drawing: once per camera it draws the mesh's surface
// and then every triangle's three edges, both from the mesh as it stands, so a mesh deformed every step
// shows its deformation in the lines. The surface uses the mesh renderer's material, which starts as the
// flat "Lines/Background" look; whoever re-shades that material picks the surface's shader, while its
// colour is `backgroundColor` at every draw. The edges are always `lineColor`.
class WireframeRender : public gs::Component, public gs::RenderObjectCallback {
    GS_COMPONENT(WireframeRender, gs::Component)
  public:
    gs::Color lineColor{1, 1, 1, 1};
    gs::Color backgroundColor{0, 0, 0, 1};
    // The surface's render states as it starts: depth writing, colour mask (always all four channels
    // here), alpha blending.
    bool ZWrite = true, AWrite = true, blend = true;
    gs::MaterialRef lineMaterial;
    gs::Ref<gs::MeshRenderer> meshRenderer;

    void onRenderObject() override;

  protected:
    void start() override;
};
