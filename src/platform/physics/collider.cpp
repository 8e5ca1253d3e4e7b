/*
 * Turns collider components into Bullet shapes and world poses, and ties their enabling and
 * disabling to the physics service. Scale is baked into the shape by buildShape, so colliderPose
 * returns only a rotation and a position. While the service holds a collider, m_record links the
 * two, and the calls that need a record do nothing or return an empty result without one. Lookups
 * flush the service before they read the record.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/mesh_geometry.h"
#include "platform/physics/terrain_collider.h"
#include "platform/physics/wheel_collider.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace {

// Sizes need magnitudes, so a scale of -2 counts as 2 here; colliderPose keeps the sign, which
// still mirrors the centre offset.
Vec3 absScale(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

/// Bullet keeps a collision margin inside convex shapes; thin shapes need a thinner one.
void fitMargin(btCollisionShape& shape, float smallestHalfExtent) {
    // A half extent of 0.1 gives a margin of 0.02; 0.5 would give 0.1 and is held to 0.04.
    shape.setMargin(std::clamp(smallestHalfExtent * 0.2f, 0.001f, 0.04f));
}

/// The plane's slab hangs below its surface so the surface itself is at the object's origin.
constexpr float kPlaneThickness = 1.0f;

}  // namespace

// ---------------------------------------------------------------- poses and shapes

btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    const Quat r = t.rotation();
    // The offset is scaled along the object's own axes and only then rotated: a centre of (1, 0,
    // 0) at scale 2 lies 2 m along the object's turned X axis.
    Vec3 offset = c.center * t.lossyScale();
    // Half the slab's thickness, left unscaled because buildShape does not scale the thickness
    // either.
    if (dynamic_cast<const PlaneCollider*>(&c)) offset += Vec3(0, -kPlaneThickness / 2, 0);
    if (auto* terrain = dynamic_cast<const TerrainCollider*>(&c)) offset += terrainShapeOffset(*terrain);
    return btTransform(bt(r), bt(t.position() + r * offset));
}

btTransform bodyPose(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    const Quat r = t.rotation();
    // Unlike a collider's centre, the centre of mass is not multiplied by the object's scale.
    return btTransform(bt(r), bt(t.position() + r * rb.centerOfMass));
}

void buildShape(ColliderRecord& rec) {
    // The shape goes first because it points into the mesh data released or refilled after it.
    rec.shape.reset();
    rec.meshArray.reset();
    rec.meshScaled.reset();
    rec.parts.clear();
    Collider& c = *rec.collider;
    const Vec3 s = absScale(c.transform());
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        // The lower bound keeps a box with a zero size or scale from becoming fully flat.
        const Vec3 half = glm::max(glm::abs(box->size) * s * 0.5f, Vec3(1e-4f));
        rec.shape = std::make_unique<btBoxShape>(bt(half));
        fitMargin(*rec.shape, std::min({half.x, half.y, half.z}));
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
        const float r = std::max(1e-4f, std::fabs(sphere->radius) * std::max({s.x, s.y, s.z}));
        rec.shape = std::make_unique<btSphereShape>(r);
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(&c)) {
        // An out-of-range direction falls to the nearest axis: 5 means Z and -1 means X.
        const int axis = std::clamp(cap->direction, 0, 2);
        const float along = s[axis];
        const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        const float r = std::max(1e-4f, std::fabs(cap->radius) * across);
        // Bullet measures a capsule between its cap centres, so both radii come off: height 2 and
        // radius 0.5 leave 1. A height below two radii leaves 0, which is a sphere.
        const float straight = std::max(0.0f, std::fabs(cap->height) * along - 2 * r);
        if (axis == 0) rec.shape = std::make_unique<btCapsuleShapeX>(r, straight);
        else if (axis == 1) rec.shape = std::make_unique<btCapsuleShape>(r, straight);
        else rec.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    } else if (auto* terrain = dynamic_cast<TerrainCollider*>(&c)) {
        buildTerrainShape(*terrain, rec);
    } else if (dynamic_cast<PlaneCollider*>(&c)) {
        const btVector3 half(std::max(1e-4f, 5 * s.x), kPlaneThickness / 2, std::max(1e-4f, 5 * s.z));
        rec.shape = std::make_unique<btBoxShape>(half);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
        TriangleMesh local;
        if (mesh->vertices.empty()) {
            appendPrimitive(mesh->mesh, local, [](Vec3 v) { return v; });
        } else {
            local.vertices = mesh->vertices;
            local.indices = mesh->triangles;
        }
        // A triangle mesh shape cannot serve a dynamic body, so such a body gets a hull even when
        // `convex` is false. The choice depends on the owner and its kinematic flag at build time.
        const bool moving = rec.owner && !rec.owner->rb->isKinematic;
        if (mesh->convex || moving) {
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds update, so it runs once after the loop and not per
            // point.
            for (const Vec3& v : local.vertices) hull->addPoint(bt(v * s), false);
            hull->recalcLocalAabb();
            rec.shape = std::move(hull);
        } else if (local.triangleCount() > 0) {
            // Bullet reads these arrays in place, so they are filled before their pointers are
            // taken and must not be resized while the shape lives.
            rec.meshVertices.clear();
            for (const Vec3& v : local.vertices) rec.meshVertices.insert(rec.meshVertices.end(), {v.x * s.x, v.y * s.y, v.z * s.z});
            rec.meshIndices = local.indices;
            rec.meshIndices.resize(static_cast<size_t>(local.triangleCount()) * 3);
            rec.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                local.triangleCount(), rec.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(rec.meshVertices.size() / 3), rec.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
            rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.meshArray.get(), true);
        }
    }
    // Wheels and a bare Collider have no shape: they never collide.
}

// ---------------------------------------------------------------- components

void Collider::reflect(Reflect<Collider>& r) {
    // Neither field is part of the built shape, so no rebuild is asked for; colliderPose reads the
    // centre at each call.
    r.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

void BoxCollider::reflect(Reflect<BoxCollider>& r) {
    // The Bullet box holds its own copy of the size, so a new value needs a rebuild to take
    // effect.
    r.field("size", &BoxCollider::size, [](BoxCollider& c) { c.shapeChanged(); });
}

void SphereCollider::reflect(Reflect<SphereCollider>& r) {
    r.field("radius", &SphereCollider::radius, [](SphereCollider& c) { c.shapeChanged(); });
}

void CapsuleCollider::reflect(Reflect<CapsuleCollider>& r) {
    r.field("radius", &CapsuleCollider::radius, [](CapsuleCollider& c) { c.shapeChanged(); });
    r.field("height", &CapsuleCollider::height, [](CapsuleCollider& c) { c.shapeChanged(); });
    r.field("direction", &CapsuleCollider::direction, [](CapsuleCollider& c) { c.shapeChanged(); });
}

void MeshCollider::reflect(Reflect<MeshCollider>& r) {
    r.field("mesh", &MeshCollider::mesh).field("vertices", &MeshCollider::vertices);
    r.field("triangles", &MeshCollider::triangles).field("convex", &MeshCollider::convex);
    r.validate(&MeshCollider::validateMesh);
}

// Returns an empty string when the indices are valid, otherwise the first problem found. With 4
// vertices, 0 to 3 are accepted; with no vertices, any triangle list is refused, even though the
// primitive would supply the shape.
std::string MeshCollider::validateMesh() const {
    if (triangles.size() % 3 != 0) return fmt::format("triangles: {} indices is not a whole number of triangles", triangles.size());
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || triangles[i] >= static_cast<int>(vertices.size()))
            return fmt::format("triangles/{}: index {} is not one of the {} vertices", i, triangles[i], vertices.size());
    return {};
}

void PlaneCollider::reflect(Reflect<PlaneCollider>&) {}

void Collider::onEnable() { core().service<PhysicsWorld>().add(*this); }
void Collider::onDisable() { core().service<PhysicsWorld>().remove(*this); }

void Collider::shapeChanged() {
    // Without a record the service holds no shape to rebuild, so sizes can be set freely before
    // enabling.
    if (m_record) core().service<PhysicsWorld>().rebuild(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!m_record) return nullptr;
    // The flush may change what the record says, so the record and its owner are looked at only
    // afterwards.
    core().service<PhysicsWorld>().impl().flush();
    return m_record && m_record->owner ? m_record->owner->rb : nullptr;
}

Bounds Collider::bounds() const {
    if (!m_record) return {};
    core().service<PhysicsWorld>().impl().flush();
    // Wheels, bare colliders and empty meshes have no shape and give a zero-size box at the
    // object's position.
    if (!m_record || !m_record->shape) return {transform().position(), {0, 0, 0}};
    btVector3 lo, hi;
    m_record->shape->getAabb(colliderPose(*this), lo, hi);
    // Bullet gives two corners, Bounds takes centre and half size: corners at 0 and 2 become 1 and
    // 1.
    return {fromBt((lo + hi) * 0.5f), fromBt((hi - lo) * 0.5f)};
}

}  // namespace hunt

namespace hunt {

// Each collider kind names Collider as its base, and Collider itself is registered ahead of them.
void registerPhysicsTypes() {
    registerType<Rigidbody>("Rigidbody");
    registerType<Collider>("Collider");
    registerType<BoxCollider, Collider>("BoxCollider");
    registerType<SphereCollider, Collider>("SphereCollider");
    registerType<CapsuleCollider, Collider>("CapsuleCollider");
    registerType<MeshCollider, Collider>("MeshCollider");
    registerType<PlaneCollider, Collider>("PlaneCollider");
    registerType<TerrainCollider, Collider>("TerrainCollider");
    registerType<WheelCollider, Collider>("WheelCollider");
}

}  // namespace hunt
