/*
 * Collects draws into batches keyed by look and works out the order to draw them in. A round is
 * begin, then batchFor or addMesh for each draw, then finish, after which order() lists the
 * batches that hold something. Batches outlive the round; used_ marks how many of them are live.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <tuple>

namespace gs {

void DrawList::begin(bool ordered) {
    // Clearing the vectors in place keeps their capacity for the next round.
    for (size_t i = 0; i < used_; ++i) {
        batches_[i].vertices.clear();
        batches_[i].indices.clear();
        batches_[i].instances.clear();
    }
    used_ = 0;
    order_.clear();
    ordered_ = ordered;
}

// The reference holds only until the next batchFor or addMesh, since a new batch may make the
// vector grow and move the others.
Batch& DrawList::find(const BatchKey& key, const Material& material, Texture* texture) {
    if (ordered_) {
        if (used_ > 0 && batches_[used_ - 1].key == key) return batches_[used_ - 1];
    } else {
        for (size_t i = 0; i < used_; ++i)
            if (batches_[i].key == key) return batches_[i];
    }
    if (used_ == batches_.size()) batches_.emplace_back();
    Batch& b = batches_[used_++];
    b.key = key;
    // Draws that join later keep this first material, so its address must stay valid while the
    // list is in use. Whatever the key leaves out, such as the colour, has to travel in the
    // vertices or instances.
    b.material = &material;
    b.texture = texture;
    return b;
}

Batch& DrawList::batchFor(const Material& material, MeshTopology topology, int sortingOrder,
                          Texture* textureOverride) {
    Texture* tex = textureOverride ? textureOverride : material.mainTexture().get();
    if (!tex) tex = whiteTexture().get();
    BatchKey key{
        material.kind(),      material.blend(), topology,  material.depthWrite(), material.depthTest(),
        material.renderQueue, sortingOrder,     tex->id(), material.batchHash(),  nullptr};
    return find(key, material, tex);
}

void DrawList::addMesh(const Mesh& mesh, const Material& material, const glm::mat4& model, int sortingOrder) {
    if (mesh.drawableIndices().empty()) return;
    Texture* tex = material.mainTexture() ? material.mainTexture().get() : whiteTexture().get();
    BatchKey key{
        material.kind(),      material.blend(), mesh.topology(), material.depthWrite(), material.depthTest(),
        material.renderQueue, sortingOrder,     tex->id(),       material.batchHash(),  &mesh};
    Batch& b = find(key, material, tex);
    // Colour and texture placement go per instance, so copies of a mesh that differ only in these
    // still share a batch.
    b.instances.push_back(
        {model, material.color(), glm::vec4(material.mainTextureScale, material.mainTextureOffset)});
}

void DrawList::addQuad(Batch& b, const glm::vec3 corners[4], const glm::vec4& uvRect, const Color& color,
                       const glm::vec3& normal) {
    const auto base = static_cast<uint32_t>(b.vertices.size());
    const glm::vec2 uv[4] = {{uvRect.x, uvRect.y},
                             {uvRect.x + uvRect.z, uvRect.y},
                             {uvRect.x + uvRect.z, uvRect.y + uvRect.w},
                             {uvRect.x, uvRect.y + uvRect.w}};
    for (int i = 0; i < 4; ++i) b.vertices.push_back({corners[i], normal, uv[i], color});
    // Two triangles split along the diagonal from corner 0 to corner 2. With 4 vertices already in
    // the batch, the indices are 4, 5, 6, 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(base + i);
}

void DrawList::finish() {
    order_.clear();
    for (uint32_t i = 0; i < used_; ++i)
        if (!batches_[i].indices.empty() || !batches_[i].instances.empty()) order_.push_back(i);
    if (ordered_) return;
    // Blending outranks the queue: an opaque batch in queue 3000 still sorts before a blended one
    // in queue 2000. The index comes last because std::sort is not stable; it keeps equal batches
    // in the order they were first used.
    auto rank = [this](uint32_t i) {
        const BatchKey& k = batches_[i].key;
        return std::make_tuple(k.blend != BlendMode::Opaque, k.queue, k.sortingOrder, int(k.shader),
                               k.textureId, i);
    };
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return rank(a) < rank(b); });
}

}  // namespace gs
