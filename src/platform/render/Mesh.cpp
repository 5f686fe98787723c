/*
 * Stores a mesh's arrays and works out its normals, bounds and drawable indices only when they are
 * read. Every setter ends in changed(), which raises version_; the cached normals and drawable
 * indices remember the version they were built for and are rebuilt once it differs. The bounds
 * hang on boundsStale_ instead. The const getters write to these mutable caches, so even reading a
 * mesh can change its state.
 */
#include "platform/render/Mesh.h"

#include <limits>

namespace gs {

namespace {
uint32_t nextMeshId = 1;
}

Mesh::Mesh() : id_(nextMeshId++) {}

void Mesh::setVertices(std::vector<glm::vec3> v) {
    vertices_ = std::move(v);
    boundsStale_ = true;
    changed();
}
void Mesh::setNormals(std::vector<glm::vec3> n) {
    normals_ = std::move(n);
    // Ends the derived mode, so later geometry changes no longer replace the normals given here.
    autoNormals_ = false;
    changed();
}

const std::vector<glm::vec3>& Mesh::normals() const {
    if (autoNormals_ && normalsVersion_ != version_) computeNormals();
    return normals_;
}
void Mesh::setUvs(std::vector<glm::vec2> uv) {
    uvs_ = std::move(uv);
    changed();
}
void Mesh::setColors(std::vector<Color> c) {
    colors_ = std::move(c);
    changed();
}
void Mesh::setTriangles(std::vector<uint32_t> indices) {
    setIndices(std::move(indices), MeshTopology::Triangles);
}
void Mesh::setIndices(std::vector<uint32_t> indices, MeshTopology topology) {
    indices_ = std::move(indices);
    topology_ = topology;
    changed();
}
std::vector<glm::vec3>& Mesh::editVertices() {
    // The version rises before the caller writes, so finish the edits before reading normals or
    // drawable indices, and call again for the next round. The bounds are not marked stale here.
    changed();
    return vertices_;
}
std::vector<Color>& Mesh::editColors() {
    changed();
    return colors_;
}
void Mesh::clear() {
    vertices_.clear(), normals_.clear(), uvs_.clear(), colors_.clear(), indices_.clear();
    autoNormals_ = false;
    bounds_ = {};
    boundsStale_ = false;
    changed();
}

void Mesh::recalculateNormals() {
    autoNormals_ = true;
    changed();
}

void Mesh::computeNormals() const {
    normalsVersion_ = version_;
    normals_.assign(vertices_.size(), glm::vec3(0));
    if (topology_ == MeshTopology::Triangles) {
        const size_t n = vertices_.size();
        // Adding to i rather than subtracting from size() avoids unsigned wrap on short lists; an
        // incomplete last triangle is ignored, so 7 indices give two triangles.
        for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
            const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
            if (a >= n || b >= n || c >= n) continue;
            // Not normalised: larger triangles weigh more, and a degenerate one adds a zero vector.
            const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            normals_[a] += face, normals_[b] += face, normals_[c] += face;
        }
    }
    for (glm::vec3& nrm : normals_) {
        const float len = glm::length(nrm);
        // A zero, NaN or infinite sum cannot be normalised and becomes straight up; with line
        // topology every normal ends here.
        nrm = len > 1e-12f && std::isfinite(len) ? nrm / len : glm::vec3(0, 1, 0);
    }
}

const Bounds& Mesh::bounds() const {
    if (boundsStale_) computeBounds();
    return bounds_;
}

void Mesh::computeBounds() const {
    boundsStale_ = false;
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const glm::vec3& v : vertices_) lo = glm::min(lo, v), hi = glm::max(hi, v);
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

const std::vector<uint32_t>& Mesh::drawableIndices() const {
    if (drawableVersion_ == version_) return drawable_;
    drawableVersion_ = version_;
    drawable_.clear();
    const size_t n = vertices_.size();
    const size_t per = topology_ == MeshTopology::Triangles ? 3 : 2;
    for (size_t i = 0; i + per <= indices_.size(); i += per) {
        // One bad index drops its whole triangle or segment: with 4 vertices, 0 1 2 2 3 4 leaves 0
        // 1 2.
        bool ok = true;
        for (size_t k = 0; k < per; ++k) ok = ok && indices_[i + k] < n;
        if (ok) drawable_.insert(drawable_.end(), indices_.begin() + i, indices_.begin() + i + per);
    }
    return drawable_;
}

}  // namespace gs
