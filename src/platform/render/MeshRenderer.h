#pragma once
// Draws a mesh with the object's materials.

#include <functional>

#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace gs {

// Draws its mesh once per material. Objects with the same mesh and same material values (colour aside)
// share one instanced draw.
class MeshRenderer : public Renderer {
    GS_COMPONENT(MeshRenderer, Renderer)
  public:
    // This object's mesh, made empty on first use; editing it changes only this object unless shared.
    Mesh& mesh();
    const MeshRef& sharedMesh() const { return mesh_; }
    void setMesh(MeshRef m) { mesh_ = std::move(m); }

    void collect(DrawList& list, const CameraView& view) override;

    // Runs before each camera takes the mesh: a component that rewrites the mesh every frame does it here,
    // so frames nobody draws (every frame of a headless run) cost it nothing.
    std::function<void()> beforeDraw;

  private:
    MeshRef mesh_;
};

}  // namespace gs
