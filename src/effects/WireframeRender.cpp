/*
 * The mesh renderer stays on the object, disabled, as the holder of the mesh and the surface
 * material, while onRenderObject draws both passes through gs::GL. start prepares the two
 * materials and gathers the triangle corners; each draw compares the mesh's id and version with
 * those last gathered and collects again on a difference, so edges and surface come from the same
 * shape.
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
    background->setColor({1, 1, 1, 1});
    background->setFloat("_ZWrite", ZWrite ? 1.0f : 0.0f);
    background->setBlend(blend ? gs::BlendMode::Alpha : gs::BlendMode::Opaque);
    // Behind its own edges: with depth writes on, the surface must not hide the lines drawn on it.
    background->setFloat("_OffsetFactor", 1);
    background->setFloat("_OffsetUnits", 1);
    meshRenderer->setMaterial(std::move(background));

    lineMaterial = std::make_shared<gs::Material>("Lines/Colored Blended");
    lineMaterial->setFloat("_ZWrite", 1);
    // With no mesh yet, gathering is left to the first draw that finds one.
    if (const gs::Mesh* mesh = meshRenderer->sharedMesh().get()) collectLines(*mesh);
}

void WireframeRender::collectLines(const gs::Mesh& mesh) {
    linesArray.clear();
    // Other topologies leave the list empty, and onRenderObject then draws neither edges nor
    // surface.
    if (mesh.topology() == gs::MeshTopology::Triangles) {
        const std::vector<glm::vec3>& v = mesh.vertices();
        const std::vector<uint32_t>& triangles = mesh.drawableIndices();
        for (size_t k = 0; k + 2 < triangles.size(); k += 3)
            for (size_t corner = 0; corner < 3; ++corner) linesArray.push_back(v[triangles[k + corner]]);
    }
    lines.assign(linesArray.begin(), linesArray.end());
    // Recorded even when nothing was gathered, so an unchanged mesh is not walked again at each
    // draw.
    linesMesh_ = mesh.id();
    linesVersion_ = mesh.version();
}

void WireframeRender::onRenderObject() {
    if (!meshRenderer || !meshRenderer->sharedMesh() || !lineMaterial) return;
    const gs::Mesh& mesh = *meshRenderer->sharedMesh();
    if (mesh.id() != linesMesh_ || mesh.version() != linesVersion_) collectLines(mesh);
    if (lines.empty()) return;
    const std::vector<uint32_t>& triangles = mesh.drawableIndices();
    const std::vector<glm::vec3>& v = mesh.vertices();
    const std::vector<glm::vec3>& normals = mesh.normals();
    // Normals are read by vertex index, so they are used only when there is one for each vertex.
    const bool lit = normals.size() == v.size();
    gs::Material& surface = meshRenderer->material();
    surface.setColor(backgroundColor);

    gs::GL::pushMatrix();
    // The vertices are in the object's own space; this places them in the world, and the pop at
    // the end restores the matrix for whatever draws next.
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
    // Three corners become three separate lines, ab, bc and ca. An edge shared by two triangles is
    // drawn twice: a quad of two triangles sends six lines, its diagonal among them two times.
    for (size_t k = 0; k + 2 < lines.size(); k += 3) {
        const glm::vec3 &a = lines[k], &b = lines[k + 1], &c = lines[k + 2];
        gs::GL::vertex(a), gs::GL::vertex(b);
        gs::GL::vertex(b), gs::GL::vertex(c);
        gs::GL::vertex(c), gs::GL::vertex(a);
    }
    gs::GL::end();
    gs::GL::popMatrix();
}
