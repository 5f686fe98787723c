/*
 * Keeps position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parent chain, caching nothing. World setters convert their input into the
 * parent's frame and store the local result. The hierarchy itself lives in the owning objects'
 * parent_ and children_, which must agree with each other. Changes to the local values or the
 * parent bump changes_, directly or through another setter; reordering siblings does not.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/World.h"

namespace gs {

void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    ++changes_;
}

glm::vec3 Transform::localEulerAngles() const {
    return gs::eulerAngles(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& e) {
    localRotation_ = euler(e);
    ++changes_;
}

Transform* Transform::parent() const {
    return owner_.parent_ ? &owner_.parent_->transform_ : nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

// Scale applies first, then rotation, then translation, then the parent's matrix. Unrotated, with
// scale 2 and position (5,0,0), the local point (1,0,0) lands at (7,0,0).
glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.0f), localScale_);
    if (const Transform* p = parent()) m = p->localToWorldMatrix() * m;
    return m;
}

// Needs a non-zero scale on every axis up the chain, since a flattened axis has no inverse.
glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& pos) {
    const Transform* p = parent();
    localPosition_ = p ? p->inverseTransformPoint(pos) : pos;
    ++changes_;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
    const Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * q : q);
    ++changes_;
}

glm::vec3 Transform::eulerAngles() const {
    return gs::eulerAngles(rotation());
}
void Transform::setEulerAngles(const glm::vec3& e) {
    setRotation(euler(e));
}

// A per-axis product that ignores rotation, so it is approximate under a turned child of an
// unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::translate(const glm::vec3& delta, Space space) {
    // The move is added in world space, so parent scale does not stretch it: under a parent scaled
    // by 2, a world delta of 4 changes the local position by 2.
    setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat q = euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 f = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (glm::dot(f, f) < 1e-12f) return;
    setRotation(lookRotation(f, worldUp));
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    GameObject* np = newParent ? &newParent->owner_ : nullptr;
    if (np == owner_.parent_) return;
    for (Transform* t = newParent; t; t = t->parent())
        if (t == this) return;  // a parent cannot go under its own child
    // Read before relinking, because these values are computed through the current parent.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    if (GameObject* old = owner_.parent_) std::erase(old->children_, &owner_);
    owner_.parent_ = np;
    ++changes_;
    if (np) np->children_.push_back(&owner_);
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        // Divides out the new parent's scale per axis: world 6 under parent 2 stores 3. A zero
        // parent axis keeps the world value instead of dividing by zero.
        const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
        localScale_ = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    owner_.world_.refreshActivation(owner_);
}

void Transform::setParent(Transform* newParent, const glm::vec3& localPos, const glm::quat& localRot) {
    // When this is already the parent, the call returns early, yet the local pose below is still
    // applied.
    setParent(newParent, false);
    localPosition_ = localPos;
    setLocalRotation(localRot);  // counts the change
}

int Transform::childCount() const {
    return static_cast<int>(owner_.children_.size());
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return &owner_.children_[index]->transform_;
}

// Walks a path such as "Arm/Hand" one level per pass. It commits to the first child matching each
// part and never backtracks to a later sibling of the same name. An empty path gives nullptr.
Transform* Transform::find(std::string_view name) const {
    const Transform* t = this;
    while (!name.empty()) {
        const size_t slash = name.find('/');
        const std::string_view part = name.substr(0, slash);
        const Transform* next = nullptr;
        for (GameObject* c : t->owner_.children_)
            if (c->name_ == part && !c->destroyRequested_) {
                next = &c->transform_;
                break;
            }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        name = name.substr(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

void Transform::setSiblingIndex(int index) {
    if (!owner_.parent_) return;
    auto& sib = owner_.parent_->children_;
    std::erase(sib, &owner_);
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, &owner_);
}

void Transform::setAsLastSibling() {
    // The size is one too many once this object is taken out; the clamp brings it back to the end.
    if (owner_.parent_) setSiblingIndex(static_cast<int>(owner_.parent_->children_.size()));
}

}  // namespace gs
