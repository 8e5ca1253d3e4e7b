/*
 * Maintains the parent and child links between transforms and derives world-space values from the
 * local position, rotation and scale. Nothing in world space is cached: reads climb the parent
 * chain on each call, and the world setters convert their argument to a local value through the
 * parent. Changing a local value therefore moves the whole subtree at once.
 */
#include "platform/object/transform.h"

#include <algorithm>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"

namespace hunt {

void Transform::reflect(Reflect<Transform>& r) {
    r.field("localPosition", &Transform::localPosition)
        .field("localRotation", &Transform::localRotation)
        .field("localScale", &Transform::localScale);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // Refusing a parent that lies below this transform keeps the hierarchy free of cycles; the
    // upward loops and recursions would otherwise never end.
    if (parent == m_parent || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read before relinking, since afterwards both would be computed through the new parent. Scale
    // is not captured, so the world scale may change.
    const Vec3 wp = position();
    const Quat wr = rotation();
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
    }
    gameObject().parentChanged();
}

Transform* Transform::find(std::string_view path) const {
    // Each pass consumes one path part: "A/B" finds child "A", then "B" below it. Among children
    // with the same name the first wins, without backtracking. An empty path leaves `at` on this
    // transform and gives nullptr.
    const Transform* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->m_children)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

Vec3 Transform::position() const { return m_parent ? m_parent->transformPoint(localPosition) : localPosition; }

void Transform::setPosition(Vec3 world) { localPosition = m_parent ? m_parent->inverseTransformPoint(world) : world; }

Quat Transform::rotation() const { return m_parent ? m_parent->rotation() * localRotation : localRotation; }

void Transform::setRotation(Quat world) {
    // Normalizing keeps rounding errors from building up in the stored quaternion.
    localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->rotation()) * world) : world;
}

Vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(Vec3 d) { setRotation(eulerToQuat(d)); }
Vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation); }
void Transform::setLocalEulerAngles(Vec3 d) { localRotation = eulerToQuat(d); }

// A per-axis product that ignores rotations between the levels, so it is inexact below a rotated,
// unevenly scaled parent.
Vec3 Transform::lossyScale() const { return m_parent ? m_parent->lossyScale() * localScale : localScale; }

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

Vec3 Transform::transformPoint(Vec3 p) const {
    // Scale, then rotation, then translation: with scale 2, no rotation and position (1, 0, 0),
    // the point (3, 0, 0) becomes (7, 0, 0).
    const Vec3 local = localRotation * (localScale * p) + localPosition;
    return m_parent ? m_parent->transformPoint(local) : local;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    // Undoes the ancestors first, from the root down, then this transform's own steps in reverse
    // order.
    const Vec3 inParent = m_parent ? m_parent->inverseTransformPoint(world) : world;
    const Vec3 s = localScale;
    const Vec3 unrotated = glm::inverse(localRotation) * (inParent - localPosition);
    // An axis scaled to zero cannot be inverted, so it yields 0 instead of dividing by zero.
    return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0, s.z != 0 ? unrotated.z / s.z : 0};
}

Vec3 Transform::transformDirection(Vec3 d) const { return rotation() * d; }
Vec3 Transform::inverseTransformDirection(Vec3 d) const { return glm::inverse(rotation()) * d; }

void Transform::translate(Vec3 delta, bool worldSpace) {
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(Vec3 euler, bool worldSpace) {
    const Quat q = eulerToQuat(euler);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace)
        setRotation(q * rotation());
    else
        localRotation = glm::normalize(localRotation * q);
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    // A target at almost the same position gives no usable direction, so the rotation stays as it
    // was.
    if (glm::length(dir) > 1e-6f) setRotation(lookRotation(dir, worldUp));
}

void Transform::setSiblingIndex(int i) {
    if (!m_parent) return;
    auto& sib = m_parent->m_children;
    std::erase(sib, this);
    // Clamped after the removal: among three siblings two remain, so the index ranges from 0 to 2,
    // and 2 means last.
    i = std::clamp(i, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + i, this);
}

}  // namespace hunt
