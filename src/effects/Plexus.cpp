/*
 * Sets up drifting points and one line per pair of them, then splits the work in two. Each late
 * update moves the points and their dots and merely clears drawn_. The rewrite of the lines, whose
 * cost grows with the square of the point count, waits for the renderer's beforeDraw or a reader
 * such as litLinks, and runs at most once between two moves.
 */
#include "effects/Plexus.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

GS_METHODS(Plexus)

void Plexus::awake() {
    // A sequence of its own: the web's layout never shifts the draws of anything else on screen.
    gs::Random r(seed);
    const int n = std::max(0, points);
    positions_.resize(size_t(n));
    velocities_.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        positions_[size_t(i)] = r.insideUnitSphere() * extents;
        glm::vec3 heading = r.insideUnitSphere();
        heading.y *= 0.2f;  // they drift across the box more than through its depth
        // Tested after the flattening, which can shorten a heading: normalizing a length near zero
        // would give a useless direction.
        if (glm::length(heading) < 1e-3f) heading = {1, 0, 0};
        velocities_[size_t(i)] = glm::normalize(heading) * r.range(speed.x, speed.y);
    }
    // Every pair has its two vertices for good; only their places and brightness change.
    mesh_ = std::make_shared<gs::Mesh>();
    // 48 points make 48 * 47 / 2 = 1128 pairs, so 2256 vertices.
    const size_t pairs = size_t(n) * size_t(std::max(0, n - 1)) / 2;
    std::vector<uint32_t> indices(pairs * 2);
    for (size_t k = 0; k < indices.size(); ++k) indices[k] = uint32_t(k);
    mesh_->setVertices(std::vector<glm::vec3>(pairs * 2));
    mesh_->setColors(std::vector<gs::Color>(pairs * 2, gs::Color(0, 0, 0, 1)));
    mesh_->setIndices(std::move(indices), gs::MeshTopology::Lines);
    if (auto* renderer = gameObject()->getComponent<gs::MeshRenderer>()) {
        renderer->setMesh(mesh_);
        renderer->beforeDraw = [self = gs::Ref<Plexus>(this)] {
            if (self) self->redraw();
        };
    }
    drawn_ = false;
    placeDots();
}

void Plexus::lateUpdate() {
    advance(gs::Time::deltaTime());
}

void Plexus::advance(float dt) {
    for (size_t i = 0; i < positions_.size(); ++i) {
        glm::vec3& p = positions_[i];
        glm::vec3& v = velocities_[i];
        p += v * dt;
        for (int axis = 0; axis < 3; ++axis) {
            const float edge = extents[axis];
            // The sign is forced, not flipped, so a point on the wall cannot turn back outward.
            // With an edge of 210, a point reaching 210.4 at speed 5 is put at 210 with speed -5.
            if (p[axis] > edge) p[axis] = edge, v[axis] = -std::abs(v[axis]);
            if (p[axis] < -edge) p[axis] = -edge, v[axis] = std::abs(v[axis]);
        }
    }
    drawn_ = false;
    placeDots();
}

void Plexus::placeDots() {
    for (size_t i = 0; i < dots.size() && i < positions_.size(); ++i)
        if (dots[i]) dots[i]->transform().setLocalPosition(positions_[i]);
}

float Plexus::linkStrength(int i, int j) const {
    const float d = glm::distance(positions_[size_t(i)], positions_[size_t(j)]);
    // At a reach of 44, a distance of 11 gives 1 - 0.25 = 0.75. A reach of zero links nothing and
    // avoids the division.
    return linkDistance > 0 ? std::clamp(1 - d / linkDistance, 0.0f, 1.0f) : 0.0f;
}

void Plexus::redraw() const {
    if (drawn_) return;
    drawn_ = true;
    lit_ = 0;
    if (!mesh_) return;
    std::vector<glm::vec3>& v = mesh_->editVertices();
    std::vector<gs::Color>& c = mesh_->editColors();
    const int n = int(positions_.size());
    // Pairs are visited in one fixed order, (0,1), (0,2) and so on, so a pair lands on the same
    // two vertices each time.
    size_t k = 0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n && k + 1 < v.size(); ++j, k += 2) {
            const float s = linkStrength(i, j);
            lit_ += s > 0;
            v[k] = positions_[size_t(i)];
            v[k + 1] = positions_[size_t(j)];
            // Squared: a line fades in gently as its pair comes into reach.
            const gs::Color lit(glm::vec3(color) * (s * s), 1);
            c[k] = c[k + 1] = lit;
        }
    mesh_->recalculateBounds();
}
