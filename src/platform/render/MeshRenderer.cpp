/*
 * Adds the mesh to the draw list once for each non-null material, all with the same model matrix.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace gs {

GS_METHODS(MeshRenderer)

Mesh& MeshRenderer::mesh() {
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    return *mesh_;
}

void MeshRenderer::collect(DrawList& list, const CameraView&) {
    // Comes before the null check, so the callback may create the mesh through mesh().
    if (beforeDraw) beforeDraw();
    if (!mesh_) return;
    if (materials_.empty()) material();
    const glm::mat4 model = transform().localToWorldMatrix();
    for (const MaterialRef& m : materials_)
        if (m) list.addMesh(*mesh_, *m, model, sortingOrder);
}

}  // namespace gs
