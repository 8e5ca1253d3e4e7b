#pragma once
// Inside the physics service: the Bullet objects behind each body and collider.
// Only the physics .cpp files include this header; it pulls in Bullet.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/runtime/world.h"

namespace hunt {

struct BodyRecord;
struct PhysicsWorldImpl;

/// Tags in btCollisionObject::getUserIndex: what the user pointer points at.
enum : int { kBodyObject = 1, kColliderObject = 2, kQueryObject = 3 };

struct ColliderRecord {
    Collider* collider = nullptr;
    uint32_t id = 0;
    bool wheel = false;
    std::unique_ptr<btCollisionShape> shape;  // null for wheels and empty meshes
    // Mesh data the shape points into.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionShape> meshScaled;  // holds the unscaled mesh a scaled wrapper refers to
    std::vector<std::unique_ptr<btCollisionShape>> parts;  // children of a compound `shape` (terrain with its solids)
    BodyRecord* owner = nullptr;
    /// Own object for static geometry and for triggers (which follow their transform).
    std::unique_ptr<btCollisionObject> object;
    size_t ownIndex = 0;  // its place in PhysicsWorldImpl::ownObjects while `object` is set
    bool inWorld = false;
    bool builtTrigger = false;
    btTransform lastPose;  // the pose last given to `object`
    bool hasPose = false;
    // Contact hooks on the collider's object and its body's object, found again when either gains a component.
    uint32_t listenHooks = 0;
    size_t listenStamp = static_cast<size_t>(-1);
};

/// Told by Bullet which dynamic bodies moved in a step (only those awake are), so the pose write-back
/// visits those and not every body of a scene at rest.
struct BodyMotion : btMotionState {
    BodyRecord* record = nullptr;
    PhysicsWorldImpl* impl = nullptr;
    void getWorldTransform(btTransform& pose) const override;
    void setWorldTransform(const btTransform& pose) override;
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    Transform* transform = nullptr;  // rb's, kept: the per-step walk reads it for every body
    uint32_t id = 0;
    std::unique_ptr<btRigidBody> body;
    BodyMotion motion;  // set on the body while it is dynamic
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;  // stands in while the body has no collider
    std::vector<ColliderRecord*> solids;      // compound children, in order
    std::vector<ColliderRecord*> triggers;
    std::vector<ColliderRecord*> wheels;
    bool inWorld = false;
    bool dirty = true;
    // Settings as last given to Bullet.
    bool kinematic = false;
    float mass = 1;
    int constraints = 0;
    bool gravity = true;
    float drag = 0, angularDrag = 0;
    float friction = 0.6f, bounciness = 0;
    Vec3 com{0, 0, 0};
    // The transform as the service last wrote or pushed it: a difference means game code moved it.
    Vec3 lastPosition{0, 0, 0};
    Quat lastRotation{1, 0, 0, 0};
    /// Velocity before the last step: contacts report how fast things met, not how they rest after.
    Vec3 velocityBeforeStep{0, 0, 0};
    /// One of its solids' objects takes collision hooks (as of the last look at the components).
    bool listens = false;
};

inline btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

/// Pairs the broadphase may form: the rules of who collides with whom.
struct PairFilter : btOverlapFilterCallback {
    PhysicsWorldImpl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

/// One side of a pair as the filter and the contact pass see it.
struct PairSide {
    BodyRecord* body = nullptr;          // the body it moves with, if any
    ColliderRecord* collider = nullptr;  // set for own objects (static geometry, triggers)
    bool trigger = false;
    bool dynamic = false;
    int layer = 0;
};

/// A pair of colliders in contact during the last step, with what their hooks need.
struct ContactPair {
    uint64_t key = 0;  // lower collider id in the high half
    Ref<Collider> a, b;
    bool trigger = false;
    // Contact data as seen from a (normals from b towards a); b's side flips them.
    std::array<ContactPoint, 4> points{};
    int pointCount = 0;
    Vec3 impulse{0, 0, 0};
};

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(EngineCore& engine);
    ~PhysicsWorldImpl();

    EngineCore& engine;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    Vec3 gravity{0, -9.81f, 0};

    std::vector<std::unique_ptr<BodyRecord>> bodies;         // in the order they were enabled
    std::vector<std::unique_ptr<ColliderRecord>> colliders;  // likewise
    std::vector<ColliderRecord*> dirtyColliders;
    std::vector<ColliderRecord*> ownObjects;  // the colliders with an object of their own in the world
    std::vector<BodyRecord*> moved;           // dynamic bodies Bullet moved in the step being taken
    // The colliders with a shape and their trigger flag as built, side by side, so the look for a
    // flag flipped at run time walks one array; made again after colliders come, go or rebuild.
    struct TriggerWatch {
        Collider* collider;
        bool built;
    };
    std::vector<TriggerWatch> triggerWatch;
    int wheelColliders = 0;  // with none, a step skips the wheel pass and its walk over every body
    bool triggerWatchStale = true;
    bool anyDirty = false;
    uint32_t nextId = 1;
    std::vector<uint64_t> ignoredPairs;  // sorted pair keys
    uint32_t layerCollides[32];          // bit j of entry i: layers i and j collide
    bool anyListeners = false;           // some collider's objects take contact hooks (as of the last pose push)
    // Who listens to contacts is worked out again only when objects or components were made or a
    // collider found a new place: the pair filter and the pose push then read a flag.
    uint64_t listenersSeen = 0;          // World::creations() at the last look
    bool listenersStale = true;
    uint64_t queries = 0;                // rays, sweeps and overlaps asked so far
    int64_t syncedFrame = -1;            // frame of the last pose push outside a step
    double syncedTime = -1;

    std::vector<ContactPair> previousPairs, currentPairs;
    struct Event {
        const ContactPair* pair;
        ContactPhase phase;
    };
    std::vector<Event> events;
    std::vector<RaycastHit> scratchHits;

    // ---- structure ----
    void flush();
    void home(ColliderRecord& rec);
    void detach(ColliderRecord& rec);
    void rebuild(BodyRecord& body);
    void applySettings(BodyRecord& body);
    bool settingsChanged(const BodyRecord& body) const;
    void addOwnObject(ColliderRecord& rec);
    void removeOwnObject(ColliderRecord& rec);
    void readd(ColliderRecord& rec);
    BodyRecord* ownerOf(const Collider& c) const;
    void eraseDirty(ColliderRecord* rec);

    // ---- the step ----
    /// Pushes the poses game code wrote. `full` also looks for trigger flags flipped on colliders
    /// that are part of a body (every fixed step does; a query between steps need not).
    void pushPoses(bool full = true);
    void readBack();
    void simulateWheels(float dt);
    void collectContacts();
    void deliverContacts();

    // ---- lookups ----
    PairSide side(const btCollisionObject* o) const;
    bool pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool ignored(const PairSide& a, const PairSide& b) const;
    ColliderRecord* resolve(const btCollisionObject* o, int child) const;
    bool accepts(const ColliderRecord& c, LayerMask mask, QueryTriggers triggers) const;
    uint32_t listeners(ColliderRecord& c) const;
    bool listensToCollisions(BodyRecord& b) const;
    void relisten();
};

/// The world pose of a collider's shape: its object's pose moved by `center` (scaled).
btTransform colliderPose(const Collider& c);
/// The body frame: the object's pose moved to the centre of mass.
btTransform bodyPose(const Rigidbody& rb);
/// Builds the Bullet shape of a collider at its object's current scale.
void buildShape(ColliderRecord& rec);
class TerrainCollider;
/// The heightfield (with its plants' solids) of a TerrainCollider, into rec.shape.
void buildTerrainShape(const TerrainCollider& c, ColliderRecord& rec);
Vec3 terrainShapeOffset(const TerrainCollider& c);

}  // namespace hunt
