/*
 * Draws a mesh twice in immediate mode, first as filled triangles and then as the outline of each
 * triangle. start has to run first, since it finds or adds the renderer and makes both materials;
 * until they exist onRenderObject returns without drawing. The disabled renderer still supplies
 * the mesh and the surface material.
 */
#include "effects/WireframeRender.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

GS_METHODS(WireframeRender)

void WireframeRender::start() {
    meshRenderer = gameObject()->getComponent<gs::MeshRenderer>();
    if (!meshRenderer) meshRenderer = gameObject()->addComponent<gs::MeshRenderer>();
    // The mesh is drawn here, surface and edges together, never by the renderer itself.
    meshRenderer->setEnabled(false);

    auto background = std::make_shared<gs::Material>("Lines/Background");
    background->setFloat("_ZWrite", ZWrite ? 1.0f : 0.0f);
    background->setBlend(blend ? gs::BlendMode::Alpha : gs::BlendMode::Opaque);
    meshRenderer->setMaterial(std::move(background));

    lineMaterial = std::make_shared<gs::Material>("Lines/Colored Blended");
}

void WireframeRender::onRenderObject() {
    if (!meshRenderer || !meshRenderer->sharedMesh() || !lineMaterial) return;
    const gs::Mesh& mesh = *meshRenderer->sharedMesh();
    if (mesh.topology() != gs::MeshTopology::Triangles) return;
    const std::vector<uint32_t>& triangles = mesh.drawableIndices();
    if (triangles.empty()) return;
    const std::vector<glm::vec3>& v = mesh.vertices();
    const std::vector<glm::vec3>& normals = mesh.normals();
    // One index reads both arrays, so normals are used only when there is exactly one per vertex.
    const bool lit = normals.size() == v.size();
    gs::Material& surface = meshRenderer->material();
    surface.setColor(backgroundColor);

    gs::GL::pushMatrix();
    gs::GL::multMatrix(transform().localToWorldMatrix());

    gs::GL::setMaterial(&surface);
    gs::GL::begin(gs::GL::Triangles);
    gs::GL::color(backgroundColor);
    for (uint32_t i : triangles) {
        if (lit) gs::GL::normal(normals[i]);
        gs::GL::vertex(v[i]);
    }
    gs::GL::end();

    gs::GL::setMaterial(lineMaterial.get());
    gs::GL::begin(gs::GL::Lines);
    gs::GL::color(lineColor);
    // The bound k + 2 ignores an incomplete last triangle: 7 indices give the edges of two. An
    // edge shared by two triangles is drawn once for each.
    for (size_t k = 0; k + 2 < triangles.size(); k += 3) {
        const glm::vec3 &a = v[triangles[k]], &b = v[triangles[k + 1]], &c = v[triangles[k + 2]];
        gs::GL::vertex(a), gs::GL::vertex(b);
        gs::GL::vertex(b), gs::GL::vertex(c);
        gs::GL::vertex(c), gs::GL::vertex(a);
    }
    gs::GL::end();
    gs::GL::popMatrix();
}
