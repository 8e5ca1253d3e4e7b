#pragma once
// The vocabulary of the physics service: force modes, constraint bits, rays, hits
// and the contact record handed to onCollision hooks. No Bullet type appears here.
#include <array>
#include <limits>

#include "platform/math/math.h"
#include "platform/object/value_type.h"

namespace hunt {

class Camera;
class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// How addForce and addTorque read their argument.
enum class ForceMode {
    Force,          ///< N (or N·m), spread over the fixed step, scaled by 1/mass
    Acceleration,   ///< m/s² (or deg/s²), spread over the fixed step, mass ignored
    Impulse,        ///< N·s (or N·m·s), at once, scaled by 1/mass
    VelocityChange  ///< m/s (or deg/s), at once, mass ignored
};
const EnumInfo& enumInfoOf(ForceMode);

/// Bits of Rigidbody::constraints: frozen world axes of motion and of rotation.
namespace constraints {
inline constexpr int kNone = 0;
inline constexpr int kFreezePositionX = 2;
inline constexpr int kFreezePositionY = 4;
inline constexpr int kFreezePositionZ = 8;
inline constexpr int kFreezeRotationX = 16;
inline constexpr int kFreezeRotationY = 32;
inline constexpr int kFreezeRotationZ = 64;
inline constexpr int kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ;  // 14
inline constexpr int kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ;  // 112
inline constexpr int kFreezeAll = kFreezePosition | kFreezeRotation;                            // 126
}  // namespace constraints

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// The layer that default queries skip.
inline constexpr int kIgnoreRaycastLayer = 2;
/// Every layer but "Ignore Raycast": what queries test unless told otherwise.
inline constexpr LayerMask kDefaultRaycastLayers{~(1 << kIgnoreRaycastLayer)};
inline constexpr LayerMask kAllLayers{~0};
/// Queries without a length reach this far (m).
inline constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  ///< need not be unit length; queries normalise it
    Vec3 point(float distance) const;
};

/// The ray from a camera through a point of its viewport ((0.5, 0.5) is the centre), starting on its near plane.
Ray viewportPointToRay(const Camera& camera, Vec2 viewportPoint);

/// One hit of a query. The pointers stay valid until the end of the frame.
struct RaycastHit {
    Vec3 point{0, 0, 0};   ///< world, m
    Vec3 normal{0, 1, 0};  ///< world, unit, facing the ray
    float distance = 0;    ///< m from the origin (sphere casts: how far the sphere travelled)
    Collider* collider = nullptr;
    /// The body the collider moves with, or nullptr for static geometry.
    Rigidbody* body = nullptr;

    Rigidbody* rigidbody() const { return body; }
    /// The body's transform when there is one, else the collider's.
    Transform* transform() const;
    /// The collider's own object (a child of the animal for a collider on one of its parts).
    GameObject* gameObject() const;
    /// The object hit as a whole: the body's object when the collider moves with one, else the
    /// collider's. Credit a hit to whatever this object carries.
    GameObject* bodyObject() const;
};

struct ContactPoint {
    Vec3 point{0, 0, 0};   ///< world, m
    Vec3 normal{0, 1, 0};  ///< world, from the other collider towards this one
    float separation = 0;  ///< m, negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

/// What onCollisionEnter/Stay/Exit receive: the other side of the contact.
struct Collision {
    GameObject* gameObject = nullptr;  ///< the other body's object (the other collider's without a body)
    Collider* collider = nullptr;      ///< the other collider
    Rigidbody* rigidbody = nullptr;    ///< the other body, or nullptr
    Vec3 relativeVelocity{0, 0, 0};    ///< m/s of the other side relative to this one
    Vec3 impulse{0, 0, 0};             ///< N·s the solver applied this step
    /// Up to four points; none on exit.
    std::array<ContactPoint, 4> contacts{};
    int contactCount = 0;

    Transform* transform() const;
};

/// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  ///< half the size
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
};

}  // namespace hunt
