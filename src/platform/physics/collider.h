#pragma once
// Collision shapes. A collider belongs to the nearest enabled Rigidbody on its
// object or above it; without one it is static geometry. Shapes take the
// object's scale when they join the simulation. A disabled collider takes part
// in no contact and no query.
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"

namespace hunt {

template <class T> class Reflect;
class PhysicsWorld;
struct ColliderRecord;

class Collider : public Behaviour {
public:
    static void reflect(Reflect<Collider>& r);

    /// Reports overlaps through onTrigger hooks and pushes nothing.
    bool isTrigger = false;
    /// Local offset of the shape from the object's origin, m.
    Vec3 center{0, 0, 0};

    /// The body this collider moves with, or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the shape (empty until it joins the simulation).
    Bounds bounds() const;
    /// Rebuilds the shape after its size fields changed at run time.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    void onEnable() override;
    void onDisable() override;

    ColliderRecord* m_record = nullptr;  // set while the physics service holds this collider
};

class BoxCollider : public Collider {
public:
    static void reflect(Reflect<BoxCollider>& r);
    Vec3 size{1, 1, 1};  ///< m, before the object's scale
};

class SphereCollider : public Collider {
public:
    static void reflect(Reflect<SphereCollider>& r);
    float radius = 0.5f;  ///< m, scaled by the largest axis of the object's scale
};

class CapsuleCollider : public Collider {
public:
    static void reflect(Reflect<CapsuleCollider>& r);
    float radius = 0.5f;  ///< m
    float height = 2;     ///< m, end to end, caps included
    int direction = 1;    ///< axis of the height: 0 = X, 1 = Y, 2 = Z
};

/// Triangles given in content, or one of the primitive meshes; concave meshes suit static geometry.
class MeshCollider : public Collider {
public:
    static void reflect(Reflect<MeshCollider>& r);
    PrimitiveMesh mesh = PrimitiveMesh::Box;  ///< used when `vertices` is empty
    std::vector<Vec3> vertices;               ///< local, m
    std::vector<int> triangles;               ///< three indices per face, outward normal by the right-hand rule
    bool convex = false;                      ///< hull of the points: what moving bodies should use
    std::string validateMesh() const;
};

/// The flat 10 m × 10 m ground of the Plane primitive, facing up (+Y) in the object's axes.
class PlaneCollider : public Collider {
public:
    static void reflect(Reflect<PlaneCollider>& r);
};

void registerPhysicsTypes();

}  // namespace hunt
