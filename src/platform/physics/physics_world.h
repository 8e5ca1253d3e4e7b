#pragma once
// The physics service: a Bullet world behind this interface. Each fixed step
// (0.02 s of game time, after the behaviours' fixedUpdate) it pushes the poses
// of kinematic bodies and static colliders, teleports dynamic bodies whose
// transform game code moved (keeping their velocity), steps, writes dynamic
// bodies back to their transforms, and then delivers the contact and trigger
// hooks it collected. Queries see the scene as of the last step plus any
// transform written since.
#include <memory>
#include <vector>

#include "platform/math/math.h"
#include "platform/physics/physics_types.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

class Collider;
class Rigidbody;
class Transform;
struct PhysicsWorldImpl;

class PhysicsWorld : public EngineService {
public:
    explicit PhysicsWorld(EngineCore& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// m/s², (0, -9.81, 0) by default.
    Vec3 gravity() const;
    void setGravity(Vec3 g);
    /// Iterations of the contact solver per step (10 by default; fewer is faster and softer).
    int solverIterations() const;
    void setSolverIterations(int n);

    // ---- queries ----
    /// The nearest hit along the ray within `maxDistance` m on a layer of `mask`; false when none.
    /// A ray that starts inside a collider does not hit that collider.
    bool raycast(Vec3 origin, Vec3 direction, RaycastHit* hit = nullptr, float maxDistance = kUnlimitedDistance,
                 LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
    bool raycast(const Ray& ray, RaycastHit* hit = nullptr, float maxDistance = kUnlimitedDistance,
                 LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide) {
        return raycast(ray.origin, ray.direction, hit, maxDistance, mask, triggers);
    }
    /// Every hit along the ray, nearest first, into `out` (cleared first). Returns the count.
    int raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out, float maxDistance = kUnlimitedDistance,
                   LayerMask mask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// Sweeps a sphere of `radius` m from `origin`; the hit's distance is how far the sphere got.
    /// Colliders the sphere overlaps where it starts are not hit.
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit = nullptr,
                    float maxDistance = kUnlimitedDistance, LayerMask mask = kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::Collide);
    /// Sweeps a capsule of `radius` m round the segment `point1`-`point2` along `direction`; the hit's
    /// distance is how far it got. Colliders it overlaps where it starts, and those of `ignore` and
    /// its children (the caster's own), are not hit.
    bool capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit* hit = nullptr,
                     float maxDistance = kUnlimitedDistance, LayerMask mask = kDefaultRaycastLayers,
                     QueryTriggers triggers = QueryTriggers::Collide, const Transform* ignore = nullptr);
    /// True when something lies on the segment from `start` to `end`.
    bool linecast(Vec3 start, Vec3 end, RaycastHit* hit = nullptr, LayerMask mask = kDefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders overlapping the sphere, into `out` (cleared first). Returns the count.
    int overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Collide);

    // ---- what collides with what ----
    /// Stops (or restarts) contacts between two colliders.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isCollisionIgnored(const Collider& a, const Collider& b) const;
    /// Stops (or restarts) contacts between every collider of two layers (0..31).
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;

    /// Brings the simulation up to date with transforms written since the last step (queries do this).
    void syncTransforms();

    // ---- the frame ----
    void fixedStep(float dt) override;
    void sceneLoaded() override;

    // ---- called by the components ----
    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void rebuild(Collider& collider);
    /// Moves a collider to where its transform now puts it. Within a body this changes only its place
    /// in the body's shape, so a joint-following part moves every frame without rebuilding the body.
    void follow(Collider& collider);
    /// Number of simulated bodies and colliders (tests).
    int bodyCount() const;
    int colliderCount() const;
    /// Rays, sweeps and overlaps asked of the world since it was made (tests count them).
    uint64_t queryCount() const;

    PhysicsWorldImpl& impl() { return *m; }

private:
    std::unique_ptr<PhysicsWorldImpl> m;
};

}  // namespace hunt
