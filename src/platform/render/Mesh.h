#pragma once
// Geometry of one object: vertex arrays and an index list, editable at run time.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Mathf.h"

namespace gs {

// An axis-aligned box given by centre and half size.
struct Bounds {
    glm::vec3 center{0, 0, 0};
    glm::vec3 extents{0, 0, 0};
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
};

// Triangles, or line segments for wire outlines.
enum class MeshTopology { Triangles, Lines };

// A mesh owned by one renderer (or shared by several). Setting any array bumps the version; the backend
// re-uploads on the next draw. Indices past the vertex count are dropped at draw time, never read.
class Mesh {
  public:
    Mesh();

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const;
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    MeshTopology topology() const { return topology_; }

    void setVertices(std::vector<glm::vec3> v);
    void setNormals(std::vector<glm::vec3> n);
    void setUvs(std::vector<glm::vec2> uv);
    void setColors(std::vector<Color> c);
    void setTriangles(std::vector<uint32_t> indices);
    void setIndices(std::vector<uint32_t> indices, MeshTopology topology);
    // In-place vertex edits without reallocating (the background grid rewrites its vertices each frame).
    std::vector<glm::vec3>& editVertices();
    // In-place colour edits likewise.
    std::vector<Color>& editColors();
    void clear();

    // Smooth normals from the triangles; degenerate triangles add nothing, unused vertices point up. From
    // then on the normals follow the geometry (until setNormals), worked out only when they are read: a
    // mesh edited every frame but never drawn (headless) pays nothing for them.
    void recalculateNormals();
    // Asks for the box round the vertices, worked out when it is next read: a mesh moved every step but
    // never drawn or measured (headless) pays nothing for it. setVertices asks by itself; after in-place
    // edits call this.
    void recalculateBounds() { boundsStale_ = true; }
    const Bounds& bounds() const;

    // The index list with every out-of-range or degenerate entry removed: what is safe to draw.
    const std::vector<uint32_t>& drawableIndices() const;

    uint32_t version() const { return version_; }
    uint32_t id() const { return id_; }
    uint32_t backendHandle = 0;
    uint32_t uploadedVersion = 0;

  private:
    void changed() { ++version_; }
    void computeNormals() const;

    std::vector<glm::vec3> vertices_;
    mutable std::vector<glm::vec3> normals_;
    bool autoNormals_ = false;
    mutable uint32_t normalsVersion_ = 0;  // the version the derived normals were worked out for
    std::vector<glm::vec2> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
    mutable std::vector<uint32_t> drawable_;
    mutable uint32_t drawableVersion_ = 0;
    MeshTopology topology_ = MeshTopology::Triangles;
    void computeBounds() const;
    mutable Bounds bounds_;
    mutable bool boundsStale_ = false;
    uint32_t version_ = 1;
    uint32_t id_;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace gs
