/*
 * Grows a model to its rest shape or shrinks it away, a little at each fixed update. MakeBegin
 * prepares the start, and fixedUpdate then picks one of four steps from `UseVertices` and
 * `animacionHaciaAdentro`. The vertex steps work on `vertices`, which gatherMeshes fills from the
 * model's meshes and upload writes back; the scale steps change just the transform. A build-up
 * ends by clearing `onEnable`; a collapse also clears its own flag and switches the object off, so
 * the next enabling builds up.
 */
#include "enemies/NaveCreator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

GS_METHODS(detail::EnableNotice)
GS_METHODS(NaveCreator, GS_METHOD(MakeBegin))

namespace {
constexpr float kStep = gs::kPhysicsStepMicros / 1e6f;
bool allNonZero(const glm::vec3& v) {
    return v.x != 0 && v.y != 0 && v.z != 0;
}

// Copies of one template share their meshes; the effect squashes only its own object's copy of each.
gs::Mesh& ownMesh(gs::MeshRenderer& renderer) {
    const gs::MeshRef& shared = renderer.sharedMesh();
    // A count above one means that something else holds this mesh too, so the renderer gets a full
    // copy. `own` goes at the end of the block, and later calls find a single holder and copy
    // nothing.
    if (shared && shared.use_count() > 1) {
        auto own = std::make_shared<gs::Mesh>();
        own->setVertices(shared->vertices());
        own->setNormals(shared->normals());
        own->setUvs(shared->uvs());
        own->setColors(shared->colors());
        own->setIndices(shared->indices(), shared->topology());
        renderer.setMesh(own);
    }
    return renderer.mesh();
}

// The model's renderers: its own, then its children's depth first, down to any child that runs an effect
// of its own.
void collectRenderers(gs::GameObject& o, bool root, std::vector<gs::MeshRenderer*>& out) {
    if (!root && o.getComponent<NaveCreator>()) return;
    for (gs::MeshRenderer* r : o.getComponents<gs::MeshRenderer>()) out.push_back(r);
    for (int i = 0; i < o.transform().childCount(); ++i)
        collectRenderers(o.transform().getChild(i)->gameObject(), false, out);
}
}  // namespace

bool NaveCreator::gatherMeshes() {
    if (parts_.empty()) {
        std::vector<gs::MeshRenderer*> renderers;
        collectRenderers(*gameObject(), true, renderers);
        for (gs::MeshRenderer* r : renderers) parts_.push_back({r, 0, 0});
    }
    std::erase_if(parts_, [](const Part& p) { return !p.renderer; });
    mf = parts_.empty() ? nullptr : parts_.front().renderer.get();
    vertices.clear();
    for (Part& p : parts_) {
        const std::vector<glm::vec3>& v = ownMesh(*p.renderer).vertices();
        // Ranges lie end to end: meshes of 8 and 24 vertices get first 0, count 8 and first 8,
        // count 24.
        p.first = vertices.size();
        p.count = v.size();
        vertices.insert(vertices.end(), v.begin(), v.end());
    }
    return !parts_.empty();
}

void NaveCreator::upload() {
    for (const Part& p : parts_) {
        if (!p.renderer || p.first + p.count > vertices.size()) continue;
        gs::Mesh& mesh = ownMesh(*p.renderer);
        const auto from = vertices.begin() + static_cast<std::ptrdiff_t>(p.first);
        // Into the mesh's own array: the box and the normals are worked out only if something reads them.
        std::vector<glm::vec3>& to = mesh.editVertices();
        to.assign(from, from + static_cast<std::ptrdiff_t>(p.count));
        mesh.recalculateBounds();
        mesh.recalculateNormals();
    }
}

void NaveCreator::MakeBegin() {
    if (UseVertices) {
        if (!gatherMeshes()) {
            gs::logError(gs::cat("NaveCreator on ", name(), " has no mesh to build up"));
            return;
        }
        // Taken before alltoZero flattens the copy, and just once: at a later start the meshes may
        // still hold a half-moved shape, which must not become the rest shape.
        if (PositionList.empty()) PositionList = vertices;
        if (!animacionHaciaAdentro) alltoZero();
    } else {
        if (!restScaleTaken_) {  // a second start must not take a half-grown scale as the rest scale
            Scala = transform().localScale();
            restScaleTaken_ = true;
        }
        if (!animacionHaciaAdentro) transform().setLocalScale({0, 0, 0});
    }
    onEnable = true;
}

void NaveCreator::alltoZero() {
    // Height is kept, so (3, 4, 5) becomes (0, 4, 0) and each mesh shrinks to a line along its own
    // y axis.
    for (glm::vec3& v : vertices) v.x = v.z = 0;
    upload();
}

void NaveCreator::fixedUpdate() {
    // A settled build-up stops running; setting the flag on it starts the collapse at once.
    if (!onEnable && !animacionHaciaAdentro) return;
    onEnable = true;
    if (animacionHaciaAdentro) {
        if (UseVertices)
            insideAnimation_alltozero();
        else
            scaleCollapse();
    } else {
        if (UseVertices)
            DontMakeNoise();
        else
            scaleBuildUp();
    }
}

void NaveCreator::DontMakeNoise() {
    const size_t n = std::min(vertices.size(), PositionList.size());
    bool unfinished = false;
    bool settled = true;
    const gs::SmoothDampStep toRest(smothTime, kStep);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3& v = vertices[i];
        const glm::vec3& rest = PositionList[i];
        // The order x, z, y matters, as the velocity left by one coordinate feeds the next.
        for (int axis : {0, 2, 1}) {
            if (v[axis] != rest[axis])
                v[axis] = toRest(v[axis], rest[axis], yVelocity);
            else
                v[axis] = rest[axis];
        }
        if (allNonZero(v)) unfinished = true;
        // Each axis is compared by itself: 0.00005 away from rest passes, 0.0005 on a single axis
        // counts as not settled.
        if (glm::any(glm::greaterThan(glm::abs(v - rest), glm::vec3(kSettled)))) settled = false;
    }
    if (settled) {  // at rest: snap and stop, so a settled model costs nothing more
        for (size_t i = 0; i < n; ++i) vertices[i] = PositionList[i];
        onEnable = false;
    } else if (!unfinished) {
        onEnable = false;
    }
    upload();
}

void NaveCreator::insideAnimation_alltozero() {
    // A smoothing time is drawn anew for each coordinate that is not yet 0; with the default of
    // 0.02 it lies between 0.03 and 0.04, so the points fall in at uneven speeds.
    gs::Random& jitter = gs::presentationRandom();
    for (glm::vec3& v : vertices)
        for (int axis : {0, 2, 1})
            if (v[axis] != 0)
                v[axis] = gs::smoothDamp(v[axis], 0, yVelocity,
                                         smothTime_alltozero + jitter.range(0.01f, 0.02f), kStep);
    // The count bounds a collapse whose vertices do not quite reach 0: starting from 0, it reads
    // 26 in the 27th step, which ends the effect.
    if (notOnPosition_alltozero() || contador >= 26) {
        contador = 0;
        onEnable = false;
        animacionHaciaAdentro = false;
        gameObject()->setActive(false);
    }
    ++contador;
    upload();
}

bool NaveCreator::notOnPosition_alltozero() const {
    for (const glm::vec3& v : vertices)
        if (allNonZero(v)) return false;
    return true;
}

bool NaveCreator::notOnPosition() const {
    const size_t n = std::min(vertices.size(), PositionList.size());
    for (size_t i = 0; i < n; ++i)
        if (vertices[i].x != PositionList[i].x && vertices[i].z != PositionList[i].z) return false;
    return true;
}

void NaveCreator::scaleBuildUp() {
    const glm::vec3 s = transform().localScale();
    if (gs::equals(s, Scala)) {
        transform().setLocalScale(Scala);
        onEnable = false;
        return;
    }
    // `smothTime` serves here as the share of the remaining way covered per step: 0.04 takes a
    // scale from 0 towards 1 to 0.04, then 0.0784.
    transform().setLocalScale(gs::lerp(s, Scala, smothTime));
}

void NaveCreator::scaleCollapse() {
    const glm::vec3 s = transform().localScale();
    if (gs::equals(s, glm::vec3(0))) {
        onEnable = false;
        animacionHaciaAdentro = false;
        gameObject()->setActive(false);
        // Put back on the hidden object, so a start with the collapse flag already set has a
        // full-sized model to shrink.
        transform().setLocalScale(Scala);
        return;
    }
    transform().setLocalScale(gs::lerp(s, glm::vec3(0), smothTime));
}
