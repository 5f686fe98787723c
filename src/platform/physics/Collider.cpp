/*
 * Turns colliders into outlines on the x-z plane, each a set of points grown by a radius. Each
 * worldShape passes its local fields and a builder to rememberedShape, which reruns the builder
 * when the pose or those fields differ. Every field a builder reads must therefore be among them,
 * or an edit would keep returning the old outline. Enabling registers the collider with
 * PhysicsWorld, which has refreshBody look up its body.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace gs {

GS_METHODS(Collider)
GS_METHODS(SphereCollider)
GS_METHODS(CapsuleCollider)
GS_METHODS(BoxCollider)
GS_METHODS(MeshCollider)

namespace {
glm::vec2 flat(const glm::vec3& p) {
    return {p.x, p.z};
}
float largest(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}
}  // namespace

void Collider::onEnable() {
    world()->system<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    if (auto* physics = world()->findSystem<PhysicsWorld>()) physics->removeCollider(*this);
}

Collider::Pose Collider::worldPose() const {
    const Transform& t = transform();
    // With no parent, the local pose is the world pose.
    if (!t.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    return {t.position(), t.rotation(), t.lossyScale()};
}

// The search starts at the collider's own object, so the closest body wins. A slot_ below 0 marks
// a body that is not registered, which is passed over; PhysicsWorld reruns this for the colliders
// below when a body comes or goes.
void Collider::refreshBody() {
    body_ = nullptr;
    for (const GameObject* o = gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get());
                rb && rb->slot_ >= 0 && !rb->destroyRequested()) {
                body_ = rb;
                return;
            }
}

PlaneShape SphereCollider::worldShape() const {
    return rememberedShape({center.x, center.y, center.z, radius}, [this](const Pose& pose) {
        PlaneShape s;
        s.points[0] = flat(center == glm::vec3(0) ? pose.position : pose.apply(center));
        s.count = 1;
        // A sphere stays round under uneven scale: radius 0.5 at scale (1, 3, -4) becomes 2.
        s.radius = radius * std::max(largest(pose.scale.x, pose.scale.y), std::abs(pose.scale.z));
        s.size = 2 * s.radius;
        return s;
    });
}

PlaneShape CapsuleCollider::worldShape() const {
    // The axis travels as raw bits because the fields are floats compared by their bytes.
    const ShapeFields fields{center.x, center.y, center.z, radius, height, std::bit_cast<float>(direction)};
    return rememberedShape(fields, [this](const Pose& pose) {
        const int axis = std::clamp(direction, 0, 2);
        glm::vec3 along(0);
        along[axis] = 1;
        // The two axes across the capsule: for axis 1 these are 2 and 0.
        const float radial = largest(pose.scale[(axis + 1) % 3], pose.scale[(axis + 2) % 3]);
        PlaneShape s;
        s.radius = radius * radial;
        s.size = 2 * s.radius;
        // Half the distance between the cap centres. Height 2 and radius 0.5 give 0.5; height 0.8
        // would give -0.1, held at 0 so the caps merge.
        const float half = std::max(0.0f, 0.5f * height * std::abs(pose.scale[axis]) - s.radius);
        const glm::vec3 c = pose.apply(center);
        const glm::vec3 d = pose.rotation * along * half;
        const glm::vec2 ends[2] = {flat(c - d), flat(c + d)};
        setConvexHull(s, ends, 2);  // an upright capsule collapses to a circle
        return s;
    });
}

PlaneShape boxOutline(const glm::vec3& center, const glm::vec3& size, const glm::vec3& position,
                      const glm::quat& rotation, const glm::vec3& scale) {
    glm::vec2 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the corner: 5 is +x, -y, +z.
        const glm::vec3 sign((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        corners[i] = flat(position + rotation * (scale * (center + size * sign)));
    }
    PlaneShape s;
    setConvexHull(s, corners, 8);
    // The narrower horizontal side before rotation. PhysicsWorld sweeps a body's shape that moved
    // more than half of it, so a 4 by 1 box is swept beyond 0.5.
    s.size = std::min(std::abs(size.x * scale.x), std::abs(size.z * scale.z));
    return s;
}

PlaneShape BoxCollider::worldShape() const {
    return rememberedShape({center.x, center.y, center.z, size.x, size.y, size.z}, [this](const Pose& pose) {
        return boxOutline(center, size, pose.position, pose.rotation, pose.scale);
    });
}

PlaneShape MeshCollider::worldShape() const {
    // Summed first, so the remembered fields hold the one centre the outline depends on.
    const glm::vec3 c = center + boundsCenter_;
    const ShapeFields fields{c.x, c.y, c.z, boundsSize_.x, boundsSize_.y, boundsSize_.z};
    return rememberedShape(fields, [&](const Pose& pose) {
        return boxOutline(c, boundsSize_, pose.position, pose.rotation, pose.scale);
    });
}

}  // namespace gs
