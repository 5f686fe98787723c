/*
 * Lets components draw loose lines, triangles and quads that end up in a camera's batches.
 * Callback objects register themselves on construction, and runCallbacks calls the eligible ones
 * for one view with the target list set. Between begin and end, vertices are transformed at once
 * and gathered in a pending store; end picks the batch and adds indices. All of this works on one
 * shared state, which is reset before each callback.
 */
#include "platform/render/GL.h"

#include <algorithm>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"

namespace gs {

namespace {
struct Immediate {
    std::vector<RenderObjectCallback*> callbacks;
    DrawList* list = nullptr;
    const Material* material = nullptr;
    GL::Mode mode = GL::Lines;
    bool open = false;
    Color color{1};
    glm::vec3 normal{0, 1, 0};        // as given
    glm::vec3 turnedNormal{0, 1, 0};  // through the matrix, worked out when a vertex needs it
    bool normalStale = false;
    std::vector<glm::mat4> stack{glm::mat4(1)};
    glm::mat3 normalMatrix{1};
    bool normalMatrixStale = false;

    // The turned normal depends on the matrix, so both caches go stale together. A new normal
    // alone marks only normalStale, and the inverse is then not worked out again.
    void matrixChanged() { normalStale = normalMatrixStale = true; }
    const glm::vec3& currentNormal() {
        if (!normalStale) return turnedNormal;
        if (normalMatrixStale) {
            // Inverse transpose, so a stretched object's normals stay square to its surface.
            normalMatrix = glm::transpose(glm::inverse(glm::mat3(stack.back())));
            normalMatrixStale = false;
        }
        // With a scale of (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0) and is then brought
        // to length 1. A normal of no length falls back to up.
        const glm::vec3 n = normalMatrix * normal;
        const float len = glm::length(n);
        turnedNormal = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
        normalStale = false;
        return turnedNormal;
    }
    std::vector<DrawVertex> pending;
};
// Built on the first call, so it exists by the time the first callback object registers.
Immediate& im() {
    static Immediate s;
    return s;
}
const Material& defaultLineMaterial() {
    static const Material m("Lines/Colored Blended");
    return m;
}
}  // namespace

RenderObjectCallback::RenderObjectCallback() {
    im().callbacks.push_back(this);
}
RenderObjectCallback::~RenderObjectCallback() {
    auto& v = im().callbacks;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Only the address is kept, and end() passes it on to the batch, so the material must outlive the
// list's use of it.
void GL::setMaterial(const Material* material) {
    im().material = material;
}

void GL::begin(Mode mode) {
    Immediate& s = im();
    if (!s.list) {
        logError("GL.Begin outside of an object-render callback");
        // The shape stays closed, so the vertex and end calls that follow do nothing.
        return;
    }
    s.mode = mode;
    s.open = true;
    s.pending.clear();
}

void GL::color(const Color& c) {
    im().color = c;
}
void GL::normal(const glm::vec3& n) {
    im().normal = n;
    im().normalStale = true;
}

void GL::vertex(const glm::vec3& v) {
    Immediate& s = im();
    if (!s.open) return;
    const glm::vec3 p = glm::vec3(s.stack.back() * glm::vec4(v, 1));
    s.pending.push_back({p, s.currentNormal(), glm::vec2(0), s.color});
}

void GL::end() {
    Immediate& s = im();
    if (!s.open) return;
    s.open = false;
    const Material& mat = s.material ? *s.material : defaultLineMaterial();
    Batch& b = s.list->batchFor(mat, s.mode == Lines ? MeshTopology::Lines : MeshTopology::Triangles);
    const auto base = static_cast<uint32_t>(b.vertices.size());
    // Counted before the swap below, which leaves the pending store empty.
    const size_t n = s.pending.size();
    // The first geometry of a batch takes the pending vertices whole (the batch's old store becomes the
    // next pending one): a large mesh drawn this way is not copied again.
    if (b.vertices.empty())
        std::swap(b.vertices, s.pending);
    else
        b.vertices.insert(b.vertices.end(), s.pending.begin(), s.pending.end());
    // Vertices that do not complete a primitive get no indices: five vertices in Lines mode give
    // two segments, and the fifth is not drawn.
    if (s.mode == Lines) {
        for (uint32_t i = 0; i + 1 < n; i += 2)
            b.indices.push_back(base + i), b.indices.push_back(base + i + 1);
    } else if (s.mode == Triangles) {
        for (uint32_t i = 0; i + 2 < n; i += 3)
            for (uint32_t k = 0; k < 3; ++k) b.indices.push_back(base + i + k);
    } else {
        for (uint32_t i = 0; i + 3 < n; i += 4)
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) b.indices.push_back(base + i + k);
    }
}

// The copy equals the matrix below it, so the cached normal stays valid.
void GL::pushMatrix() {
    im().stack.push_back(im().stack.back());
}
void GL::popMatrix() {
    // The bottom matrix is never popped, so back() is valid even after one pop too many.
    if (im().stack.size() > 1) im().stack.pop_back(), im().matrixChanged();
}
void GL::multMatrix(const glm::mat4& m) {
    im().stack.back() = im().stack.back() * m;
    im().matrixChanged();
}

void GL::runCallbacks(const CameraView& view, DrawList& list) {
    Immediate& s = im();
    s.list = &list;
    // A callback may destroy or create others; walk a stable count and re-read the list.
    for (size_t i = 0; i < s.callbacks.size(); ++i) {
        RenderObjectCallback* cb = s.callbacks[i];
        // A callback is not itself a Component, so this casts across to the other base of the
        // object; one without that base is skipped.
        const auto* c = dynamic_cast<const Component*>(cb);
        if (!c || !c->isActiveAndEnabled()) continue;
        // The mask has one bit per layer: an object on layer 5 is drawn when bit 5 is set.
        if (!((view.cullingMask >> c->gameObject()->layer()) & 1u)) continue;
        s.material = nullptr;
        // Also drops any matrices the previous callback pushed and did not pop.
        s.stack.assign(1, glm::mat4(1));
        s.color = Color(1);
        s.normal = s.turnedNormal = {0, 1, 0};
        s.normalMatrix = glm::mat3(1);
        s.normalStale = s.normalMatrixStale = false;
        cb->onRenderObject();
        // Finishes a shape the callback left open, so its vertices are drawn and do not leak into
        // the next callback.
        if (s.open) GL::end();
    }
    // From here on begin() refuses to open a shape until the next run.
    s.list = nullptr;
}

}  // namespace gs
