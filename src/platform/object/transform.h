#pragma once
// Position, rotation and scale relative to the parent, and the world maths.
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class Transform : public Component {
public:
    static void reflect(Reflect<Transform>& r);

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Transform* parent() const { return m_parent; }
    /// Re-parents; keeps the world pose when `worldPositionStays`.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* child(int i) const { return i >= 0 && i < childCount() ? m_children[i] : nullptr; }
    /// Direct child by name, inactive children included; "A/B" walks down.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;

    /// World position in metres.
    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    /// World rotation as Euler degrees (Z, then X, then Y), each in [0, 360).
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;

    void translate(Vec3 delta, bool worldSpace = false);
    /// Rotates by Euler degrees, in local space unless `worldSpace`.
    void rotate(Vec3 eulerDegrees, bool worldSpace = false);
    void lookAt(Vec3 worldTarget, Vec3 worldUp = {0, 1, 0});

    void setSiblingIndex(int i);

private:
    friend class GameObject;
    friend class World;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

}  // namespace hunt
