#pragma once
// One camera's draws gathered into batches: the draw-call count follows the number of distinct looks,
// not the number of sprites, lines, particles or same-looking meshes.

#include <cstdint>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTypes.h"

namespace gs {

// What separates two batches.
struct BatchKey {
    ShaderKind shader = ShaderKind::Unlit;
    BlendMode blend = BlendMode::Opaque;
    MeshTopology topology = MeshTopology::Triangles;
    bool depthWrite = true;
    bool depthTest = true;
    int queue = 0;
    int sortingOrder = 0;
    uint32_t textureId = 0;
    uint64_t materialHash = 0;
    const Mesh* mesh = nullptr;  // instanced mesh batches; null for generated geometry
    bool operator==(const BatchKey&) const = default;
};

// One draw call: generated vertices in world space, or instances of one mesh.
struct Batch {
    BatchKey key;
    const Material* material = nullptr;
    Texture* texture = nullptr;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawInstance> instances;
};

// Reused from frame to frame, so steady frames allocate nothing once the batches have grown.
class DrawList {
  public:
    // Ordered lists (the UI) merge a draw only into the batch before it, so painter's order holds.
    void begin(bool ordered = false);
    // The batch for generated geometry with this look; vertices appended to it draw in one call.
    Batch& batchFor(const Material& material, MeshTopology topology, int sortingOrder = 0,
                    Texture* textureOverride = nullptr);
    void addMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, int sortingOrder = 0);
    // A quad given by its four corners (counter-clockwise from the bottom left) and uv rectangle.
    static void addQuad(Batch& b, const glm::vec3 corners[4], const glm::vec4& uvRect, const Color& color,
                        const glm::vec3& normal = {0, 0, -1});
    // Sorts unordered lists: opaque first, then by queue, sorting order and look.
    void finish();

    const std::vector<uint32_t>& order() const { return order_; }
    const Batch& batch(uint32_t i) const { return batches_[i]; }
    size_t batchCount() const { return used_; }

  private:
    Batch& find(const BatchKey& key, const Material& material, Texture* texture);

    std::vector<Batch> batches_;
    std::vector<uint32_t> order_;
    size_t used_ = 0;
    bool ordered_ = false;
};

}  // namespace gs
