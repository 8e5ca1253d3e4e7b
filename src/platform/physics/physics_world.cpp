#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/bullet_world.h"

namespace hunt {

namespace {

/// How far ahead (in half sizes of the body) the broadphase box of a kinematic body reaches in the
/// direction it last moved. A body walked a little each frame (an animal on its route) stays inside
/// that box for several frames, and until it leaves it the broadphase neither rebuilds its part of
/// the tree nor looks for new pairs. Boxes only ever grow, so no pair or ray is missed; dynamic
/// bodies keep Bullet's tight boxes.
constexpr float kKinematicLookAhead = 0.5f;

/// Contact points further apart than this (m) count as not touching.
constexpr float kTouchSlop = 0.005f;
constexpr int kDefaultSolverIterations = 10;

uint64_t pairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}

uint32_t contactHooks(const GameObject& o) {
    uint32_t h = 0;
    for (const auto& c : o.components()) h |= c->type().hooks;
    return h & (kHookCollision | kHookTrigger);
}

/// Bullet damps by a fraction per second; the body's drag removes drag × dt of the speed per step.
float dampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

btVector3 freeAxes(int constraintBits, int x, int y, int z) {
    return {constraintBits & x ? 0.0f : 1.0f, constraintBits & y ? 0.0f : 1.0f, constraintBits & z ? 0.0f : 1.0f};
}

}  // namespace

void BodyMotion::getWorldTransform(btTransform& pose) const { pose = record->body->getWorldTransform(); }

void BodyMotion::setWorldTransform(const btTransform&) { impl->moved.push_back(record); }

// ---------------------------------------------------------------- the filter

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return impl->pairAllowed(static_cast<const btCollisionObject*>(a->m_clientObject),
                             static_cast<const btCollisionObject*>(b->m_clientObject));
}

PairSide PhysicsWorldImpl::side(const btCollisionObject* o) const {
    PairSide s;
    if (o->getUserIndex() == kBodyObject) {
        s.body = static_cast<BodyRecord*>(o->getUserPointer());
        s.dynamic = !s.body->kinematic;
        s.layer = s.body->rb->gameObject().layer();
    } else if (o->getUserIndex() == kColliderObject) {
        s.collider = static_cast<ColliderRecord*>(o->getUserPointer());
        s.body = s.collider->owner;
        s.trigger = s.collider->builtTrigger;
        s.layer = s.collider->collider->gameObject().layer();
    }
    return s;
}

bool PhysicsWorldImpl::pairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    if (a->getUserIndex() == kQueryObject || b->getUserIndex() == kQueryObject) return true;
    const PairSide sa = side(a), sb = side(b);
    if (!sa.body && !sa.collider) return false;
    if (!sb.body && !sb.collider) return false;
    if (sa.body && sa.body == sb.body) return false;  // a body's own trigger never meets the body
    if (!(layerCollides[sa.layer & 31] >> (sb.layer & 31) & 1)) return false;
    if (!ignoredPairs.empty() && ignored(sa, sb)) return false;
    // Solid contacts need something that moves under forces, or two moving bodies one of which
    // listens (a kinematic car that ends the level when it touches a kinematic animal); trigger
    // overlaps need a body on one side.
    if (!sa.trigger && !sb.trigger) {
        if (sa.dynamic || sb.dynamic) return true;
        return sa.body && sb.body && (sa.body->listens || sb.body->listens);
    }
    return sa.body || sb.body;
}

bool PhysicsWorldImpl::listensToCollisions(BodyRecord& b) const {
    for (ColliderRecord* c : b.solids)
        if (listeners(*c) & kHookCollision) return true;
    return false;
}

void PhysicsWorldImpl::relisten() {
    listenersStale = false;
    listenersSeen = engine.world().creations();
    anyListeners = false;
    for (auto& b : bodies) b->listens = false;
    for (auto& cp : colliders) {
        ColliderRecord& c = *cp;
        if (c.wheel || !c.shape) continue;
        const uint32_t hooks = listeners(c);
        anyListeners = anyListeners || hooks != 0;
        if (c.owner && !c.builtTrigger && (hooks & kHookCollision)) c.owner->listens = true;
    }
}

bool PhysicsWorldImpl::ignored(const PairSide& a, const PairSide& b) const {
    auto each = [](const PairSide& s, auto&& f) {
        if (s.collider) return f(s.collider->id);
        for (const ColliderRecord* c : s.body->solids)
            if (f(c->id)) return true;
        return false;
    };
    return each(a, [&](uint32_t ida) {
        return each(b, [&](uint32_t idb) { return std::binary_search(ignoredPairs.begin(), ignoredPairs.end(), pairKey(ida, idb)); });
    });
}

ColliderRecord* PhysicsWorldImpl::resolve(const btCollisionObject* o, int child) const {
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderRecord*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    const BodyRecord* b = static_cast<const BodyRecord*>(o->getUserPointer());
    if (b->solids.empty()) return nullptr;
    if (b->compound && child >= 0 && child < static_cast<int>(b->solids.size())) return b->solids[child];
    return b->solids[0];
}

/// Components are only ever added to an object, so its component count tells when to look again.
uint32_t PhysicsWorldImpl::listeners(ColliderRecord& c) const {
    const GameObject& own = c.collider->gameObject();
    const GameObject* body = c.owner ? &c.owner->rb->gameObject() : nullptr;
    const size_t stamp = own.components().size() * 4099 + (body ? body->components().size() : 0) + (body != &own) * 7;
    if (stamp != c.listenStamp) {
        c.listenStamp = stamp;
        c.listenHooks = contactHooks(own) | (body ? contactHooks(*body) : 0);
    }
    return c.listenHooks;
}

bool PhysicsWorldImpl::accepts(const ColliderRecord& c, LayerMask mask, QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Ignore && c.builtTrigger) return false;
    return mask.contains(c.collider->gameObject().layer());
}

// ---------------------------------------------------------------- set-up

namespace {
constexpr size_t kReservedPairs = 128;
}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(EngineCore& e) : engine(e) {
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(bt(gravity));
    world.getSolverInfo().m_numIterations = kDefaultSolverIterations;
    // Static geometry rarely moves: its boxes are refreshed when it does, not every step.
    world.setForceUpdateAllAabbs(false);
    std::fill(std::begin(layerCollides), std::end(layerCollides), ~0u);
    // Room for a busy scene's contacts from the start (a highway of traffic passing through coins),
    // so the lists do not grow, and allocate, mid-play as pairs pile up.
    previousPairs.reserve(kReservedPairs);
    currentPairs.reserve(kReservedPairs);
    events.reserve(2 * kReservedPairs);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& c : colliders) {
        removeOwnObject(*c);
        c->collider->m_record = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->body.get());
        b->rb->m_record = nullptr;
    }
}

PhysicsWorld::PhysicsWorld(EngineCore& engine) : m(std::make_unique<PhysicsWorldImpl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return m->gravity; }

void PhysicsWorld::setGravity(Vec3 g) {
    m->gravity = g;
    m->world.setGravity(bt(g));
    for (auto& b : m->bodies)
        if (b->body && !b->kinematic) b->body->setGravity(b->gravity ? bt(g) : btVector3(0, 0, 0));
}

int PhysicsWorld::solverIterations() const { return m->world.getSolverInfo().m_numIterations; }
void PhysicsWorld::setSolverIterations(int n) { m->world.getSolverInfo().m_numIterations = std::max(1, n); }

int PhysicsWorld::bodyCount() const { return static_cast<int>(m->bodies.size()); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(m->colliders.size()); }
uint64_t PhysicsWorld::queryCount() const { return m->queries; }

// ---------------------------------------------------------------- registration

void PhysicsWorld::add(Rigidbody& rb) {
    if (rb.m_record) return;
    auto rec = std::make_unique<BodyRecord>();
    rec->rb = &rb;
    rec->transform = &rb.transform();
    rec->id = m->nextId++;
    rb.m_record = rec.get();
    m->bodies.push_back(std::move(rec));
    m->anyDirty = true;
    m->listenersStale = true;
    // Colliders below it that were static or belonged to a body further up now move with this one.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
        if (c->m_record && c->m_record->owner != rb.m_record) rebuild(*c);
}

void PhysicsWorld::remove(Rigidbody& rb) {
    BodyRecord* rec = rb.m_record;
    if (!rec) return;
    if (rec->inWorld) m->world.removeRigidBody(rec->body.get());
    for (auto* list : {&rec->solids, &rec->triggers, &rec->wheels})
        for (ColliderRecord* c : *list) {
            c->owner = nullptr;
            rebuild(*c->collider);
        }
    rb.m_record = nullptr;
    std::erase_if(m->bodies, [rec](const std::unique_ptr<BodyRecord>& b) { return b.get() == rec; });
    m->listenersStale = true;
}

void PhysicsWorld::add(Collider& c) {
    if (c.m_record) return;
    auto rec = std::make_unique<ColliderRecord>();
    rec->collider = &c;
    rec->id = m->nextId++;
    rec->wheel = dynamic_cast<WheelCollider*>(&c) != nullptr;
    m->wheelColliders += rec->wheel ? 1 : 0;
    c.m_record = rec.get();
    m->dirtyColliders.push_back(rec.get());
    m->colliders.push_back(std::move(rec));
    m->anyDirty = true;
    m->listenersStale = true;
}

void PhysicsWorld::remove(Collider& c) {
    ColliderRecord* rec = c.m_record;
    if (!rec) return;
    m->detach(*rec);
    m->eraseDirty(rec);
    // Ignore pairs end with the collider, as they do when it is switched off.
    std::erase_if(m->ignoredPairs, [id = rec->id](uint64_t k) { return uint32_t(k >> 32) == id || uint32_t(k) == id; });
    c.m_record = nullptr;
    m->wheelColliders -= rec->wheel ? 1 : 0;
    std::erase_if(m->colliders, [rec](const std::unique_ptr<ColliderRecord>& r) { return r.get() == rec; });
    m->listenersStale = true;
    m->triggerWatchStale = true;
}

void PhysicsWorld::rebuild(Collider& c) {
    ColliderRecord* rec = c.m_record;
    if (!rec) return;
    m->detach(*rec);
    rec->shape.reset();
    if (std::find(m->dirtyColliders.begin(), m->dirtyColliders.end(), rec) == m->dirtyColliders.end())
        m->dirtyColliders.push_back(rec);
    m->anyDirty = true;
}

void PhysicsWorld::follow(Collider& c) {
    ColliderRecord* rec = c.m_record;
    BodyRecord* b = rec ? rec->owner : nullptr;
    // A collider of its own follows its transform at every step; one not placed yet, or in a body
    // that rebuilds anyway, takes its new place then.
    if (!b || !b->inWorld || b->dirty || !b->compound) return;
    const auto it = std::find(b->solids.begin(), b->solids.end(), rec);
    if (it == b->solids.end()) return;
    b->compound->updateChildTransform(static_cast<int>(it - b->solids.begin()), bodyPose(*b->rb).inverse() * colliderPose(c), true);
    m->world.updateSingleAabb(b->body.get());
}

void PhysicsWorldImpl::eraseDirty(ColliderRecord* rec) { std::erase(dirtyColliders, rec); }

// ---------------------------------------------------------------- structure

BodyRecord* PhysicsWorldImpl::ownerOf(const Collider& c) const {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (const Rigidbody* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->m_record) return rb->m_record;
    return nullptr;
}

/// Takes a collider out of its body (which then rebuilds) and out of the world.
void PhysicsWorldImpl::detach(ColliderRecord& rec) {
    removeOwnObject(rec);
    if (BodyRecord* owner = rec.owner) {
        const bool solid = std::find(owner->solids.begin(), owner->solids.end(), &rec) != owner->solids.end();
        std::erase(owner->solids, &rec);
        std::erase(owner->triggers, &rec);
        std::erase(owner->wheels, &rec);
        if (solid) {
            // The body's shape refers to this collider's: keep the body out of the world until it is rebuilt.
            if (owner->inWorld) {
                world.removeRigidBody(owner->body.get());
                owner->inWorld = false;
            }
            owner->dirty = true;
            anyDirty = true;
        }
        rec.owner = nullptr;
    }
}

void PhysicsWorldImpl::flush() {
    if (!anyDirty) return;
    anyDirty = false;
    listenersStale = true;  // colliders are finding new places: solids, triggers and bodies change
    triggerWatchStale = true;
    // Homing a collider can dirty a body; bodies rebuild after every collider found its place.
    for (size_t i = 0; i < dirtyColliders.size(); ++i) home(*dirtyColliders[i]);
    dirtyColliders.clear();
    for (auto& b : bodies)
        if (b->dirty) rebuild(*b);
}

void PhysicsWorldImpl::home(ColliderRecord& rec) {
    detach(rec);
    rec.owner = ownerOf(*rec.collider);
    if (rec.wheel) {
        if (rec.owner) rec.owner->wheels.push_back(&rec);
        return;
    }
    buildShape(rec);
    if (!rec.shape) return;
    rec.builtTrigger = rec.collider->isTrigger;
    if (rec.owner && !rec.builtTrigger) {
        rec.owner->solids.push_back(&rec);
        rec.owner->dirty = true;
        if (rec.owner->inWorld) {
            world.removeRigidBody(rec.owner->body.get());
            rec.owner->inWorld = false;
        }
        return;
    }
    if (rec.owner) rec.owner->triggers.push_back(&rec);
    addOwnObject(rec);
}

void PhysicsWorldImpl::addOwnObject(ColliderRecord& rec) {
    rec.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *rec.object;
    o.setCollisionShape(rec.shape.get());
    o.setUserPointer(&rec);
    o.setUserIndex(kColliderObject);
    int flags = rec.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (rec.builtTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    if (rec.owner) o.setActivationState(DISABLE_DEACTIVATION);
    o.setFriction(0.6f);
    rec.lastPose = colliderPose(*rec.collider);
    rec.hasPose = true;
    o.setWorldTransform(rec.lastPose);
    world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rec.inWorld = true;
    rec.ownIndex = ownObjects.size();
    ownObjects.push_back(&rec);
}

void PhysicsWorldImpl::removeOwnObject(ColliderRecord& rec) {
    if (rec.object && rec.ownIndex < ownObjects.size() && ownObjects[rec.ownIndex] == &rec) {
        // The last takes its place: a scene of many static colliders unloads in linear time.
        ownObjects[rec.ownIndex] = ownObjects.back();
        ownObjects[rec.ownIndex]->ownIndex = rec.ownIndex;
        ownObjects.pop_back();
    }
    if (rec.object && rec.inWorld) world.removeCollisionObject(rec.object.get());
    rec.inWorld = false;
    rec.object.reset();
}

/// Takes an object out of the world and back in, so the broadphase forms its pairs afresh.
void PhysicsWorldImpl::readd(ColliderRecord& rec) {
    if (rec.object && rec.inWorld) {
        world.removeCollisionObject(rec.object.get());
        world.addCollisionObject(rec.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else if (rec.owner && rec.owner->inWorld) {
        btRigidBody* b = rec.owner->body.get();
        world.removeRigidBody(b);
        world.addRigidBody(b, btBroadphaseProxy::DefaultFilter, rec.owner->solids.empty() ? 0 : btBroadphaseProxy::AllFilter);
    }
}

void PhysicsWorldImpl::rebuild(BodyRecord& b) {
    if (b.inWorld) {
        world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    Rigidbody& rb = *b.rb;
    btCollisionShape* shape = nullptr;
    const bool comAtOrigin = glm::dot(rb.centerOfMass, rb.centerOfMass) < 1e-12f;
    b.compound.reset();
    if (b.solids.empty()) {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    } else if (b.solids.size() == 1 && &b.solids[0]->collider->gameObject() == &rb.gameObject() && comAtOrigin &&
               glm::dot(b.solids[0]->collider->center, b.solids[0]->collider->center) < 1e-12f &&
               !dynamic_cast<PlaneCollider*>(b.solids[0]->collider)) {
        shape = b.solids[0]->shape.get();  // the common case: one shape at the body's own origin
    } else {
        b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8, static_cast<int>(b.solids.size()));
        const btTransform toBody = bodyPose(rb).inverse();
        for (ColliderRecord* c : b.solids) b.compound->addChildShape(toBody * colliderPose(*c->collider), c->shape.get());
        shape = b.compound.get();
    }
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(kBodyObject);
        b.motion.record = &b;
        b.motion.impl = this;
        moved.reserve(bodies.size());  // every body may move in one step: the list never grows mid-play
    } else {
        b.body->setCollisionShape(shape);
    }
    applySettings(b);
    const btTransform pose = bodyPose(rb);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.lastPosition = rb.transform().position();
    b.lastRotation = rb.transform().rotation();
    b.listens = listensToCollisions(b);  // the broadphase asks as soon as the body is in
    world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, b.solids.empty() ? 0 : btBroadphaseProxy::AllFilter);
    b.inWorld = true;
    b.dirty = false;
}

bool PhysicsWorldImpl::settingsChanged(const BodyRecord& b) const {
    const Rigidbody& rb = *b.rb;
    return rb.isKinematic != b.kinematic || rb.mass != b.mass || rb.constraints != b.constraints ||
           rb.useGravity != b.gravity || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
           rb.friction != b.friction || rb.bounciness != b.bounciness || rb.centerOfMass != b.com;
}

void PhysicsWorldImpl::applySettings(BodyRecord& b) {
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    b.constraints = rb.constraints;
    b.gravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.friction = rb.friction;
    b.bounciness = rb.bounciness;
    b.com = rb.centerOfMass;
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.kinematic) {
        // A kinematic body has no mass in the solver: it pushes and is never pushed.
        body.setMotionState(nullptr);  // its pose comes from its transform, never back from Bullet
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags);
        body.setMotionState(&b.motion);
        const float mass = std::max(1e-6f, rb.mass);
        btVector3 inertia(mass, mass, mass);
        if (!b.solids.empty()) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.forceActivationState(ACTIVE_TAG);
    }
    body.updateInertiaTensor();
    using namespace constraints;
    body.setLinearFactor(freeAxes(rb.constraints, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
    body.setAngularFactor(freeAxes(rb.constraints, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    const float dt = engine.time().fixedDeltaTime;
    body.setDamping(dampingFor(rb.drag, dt), dampingFor(rb.angularDrag, dt));
    body.setFlags(rb.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(rb.useGravity && !b.kinematic ? bt(gravity) : btVector3(0, 0, 0));
    body.setFriction(rb.friction);
    body.setRestitution(std::clamp(rb.bounciness, 0.0f, 1.0f));
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::syncTransforms() {
    m->flush();
    m->pushPoses();
}

void PhysicsWorldImpl::pushPoses(bool full) {
    // Before anything moves: the pairs a move forms ask who listens.
    if (listenersStale || engine.world().creations() != listenersSeen) relisten();
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (!b.inWorld) continue;
        if (settingsChanged(b)) {
            if (b.rb->isKinematic != b.kinematic || b.rb->centerOfMass != b.com) {
                b.dirty = true;
                rebuild(b);  // new mass class or frame: the broadphase forms its pairs afresh
            } else {
                applySettings(b);
            }
        }
        const Transform& t = *b.transform;
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        if (b.kinematic) {
            const bool swept = b.rb->m_sweptMove;
            b.rb->m_sweptMove = false;
            if (p != b.lastPosition || q != b.lastRotation) {
                const btTransform pose(bt(q), bt(p + q * b.com));
                b.body->setWorldTransform(pose);
                if (!swept) {
                    // A transform written directly is a teleport: with the last pose moved along too,
                    // Bullet derives no velocity from the jump, and nothing in the way is flung.
                    b.body->setInterpolationWorldTransform(pose);
                    b.body->setLinearVelocity(btVector3(0, 0, 0));
                    b.body->setAngularVelocity(btVector3(0, 0, 0));
                }
                // Otherwise Bullet derives the velocity of the move from this pose and the last one.
                broadphase.setVelocityPrediction(kKinematicLookAhead);
                world.updateSingleAabb(b.body.get());
                broadphase.setVelocityPrediction(0);
                b.lastPosition = p;
                b.lastRotation = q;
            }
        } else if (p != b.lastPosition || q != b.lastRotation) {
            // Game code moved the body: it jumps there and keeps its velocity.
            const btTransform pose(bt(q), bt(p + q * b.com));
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
            world.updateSingleAabb(b.body.get());
            b.lastPosition = p;
            b.lastRotation = q;
        }
    }
    // A trigger flag flipped at run time moves the collider between its body and an object of its
    // own (it takes effect by the next step); static geometry and triggers follow their transforms.
    if (full) {
        if (triggerWatchStale) {
            triggerWatchStale = false;
            triggerWatch.clear();
            for (auto& cp : colliders)
                if (!cp->wheel && cp->shape) triggerWatch.push_back({cp->collider, cp->builtTrigger});
        }
        for (const TriggerWatch& w : triggerWatch)
            if (w.collider->isTrigger != w.built) engine.service<PhysicsWorld>().rebuild(*w.collider);
    }
    for (ColliderRecord* own : ownObjects) {
        ColliderRecord& c = *own;
        if (!c.inWorld) continue;
        const btTransform pose = colliderPose(*c.collider);
        if (!c.hasPose || !(pose == c.lastPose)) {
            c.object->setWorldTransform(pose);
            world.updateSingleAabb(c.object.get());
            c.lastPose = pose;
            c.hasPose = true;
        }
    }
    flush();
}

void PhysicsWorldImpl::readBack() {
    for (BodyRecord* moving : moved) {
        BodyRecord& b = *moving;
        if (!b.inWorld || b.kinematic) continue;
        const btTransform& w = b.body->getWorldTransform();
        const Quat q = fromBt(w.getRotation());
        const Vec3 p = fromBt(w.getOrigin()) - q * b.com;
        Transform& t = *b.transform;
        if (!t.parent()) {
            t.localPosition = p;
            t.localRotation = q;
            b.lastPosition = p;
            b.lastRotation = q;
        } else {
            t.setPosition(p);
            t.setRotation(q);
            b.lastPosition = t.position();
            b.lastRotation = t.rotation();
        }
    }
    moved.clear();
}

void PhysicsWorld::fixedStep(float dt) {
    if (dt <= 0) return;
    m->flush();
    m->pushPoses();
    if (m->wheelColliders > 0) m->simulateWheels(dt);
    // Contacts report how fast things met; with nobody listening and no contact to end there is
    // nothing to report, and a pile of props at rest costs no walk over its bodies here. A sleeping
    // body stands still (Bullet zeroes its velocity as it falls asleep).
    if (m->anyListeners || !m->previousPairs.empty())
        for (auto& b : m->bodies)
            if (b->inWorld) b->velocityBeforeStep = b->body->isActive() ? fromBt(b->body->getLinearVelocity()) : Vec3(0);
    m->moved.clear();
    m->world.stepSimulation(dt, 0, dt);  // exactly one step of dt: the engine keeps the fixed clock
    m->readBack();
    m->collectContacts();
    m->deliverContacts();
}

void PhysicsWorld::sceneLoaded() { m->flush(); }

// ---------------------------------------------------------------- contacts

void PhysicsWorldImpl::collectContacts() {
    currentPairs.clear();
    // Nobody listens and nothing was in contact: a pile of plain boxes costs nothing here.
    if (!anyListeners && previousPairs.empty()) {
        events.clear();
        return;
    }
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* pm = dispatcher.getManifoldByIndexInternal(i);
        const int np = pm->getNumContacts();
        if (np == 0) continue;
        const btManifoldPoint& first = pm->getContactPoint(0);
        ColliderRecord* ca = resolve(pm->getBody0(), first.m_index0);
        ColliderRecord* cb = resolve(pm->getBody1(), first.m_index1);
        if (!ca || !cb || ca == cb) continue;
        const bool trigger = ca->builtTrigger || cb->builtTrigger;
        // Only pairs someone listens to are tracked.
        const uint32_t hook = trigger ? kHookTrigger : kHookCollision;
        if (!((listeners(*ca) | listeners(*cb)) & hook)) continue;
        bool touching = false;
        // Bullet stops a body a hair short of the surface; a point the solver pushed on is touching too.
        for (int k = 0; k < np && !touching; ++k) {
            const btManifoldPoint& mp = pm->getContactPoint(k);
            touching = mp.getDistance() < kTouchSlop || mp.getAppliedImpulse() > 0;
        }
        if (!touching) continue;
        ContactPair& p = currentPairs.emplace_back();
        p.key = pairKey(ca->id, cb->id);
        // The lower id is `a`, so a pair reads the same however Bullet ordered the manifold.
        const bool swap = ca->id > cb->id;
        p.a = swap ? cb->collider : ca->collider;
        p.b = swap ? ca->collider : cb->collider;
        p.trigger = trigger;
        p.pointCount = 0;
        btVector3 impulse(0, 0, 0);
        for (int k = 0; k < np && p.pointCount < 4; ++k) {
            const btManifoldPoint& mp = pm->getContactPoint(k);
            // Bullet's normal points from body 1 towards body 0.
            const btVector3 normalTowardsA = swap ? -mp.m_normalWorldOnB : mp.m_normalWorldOnB;
            ContactPoint& cp = p.points[p.pointCount++];
            cp.point = fromBt(swap ? mp.getPositionWorldOnB() : mp.getPositionWorldOnA());
            cp.normal = fromBt(normalTowardsA);
            cp.separation = mp.getDistance();
            cp.thisCollider = p.a.get();
            cp.otherCollider = p.b.get();
            impulse += normalTowardsA * mp.getAppliedImpulse();
        }
        p.impulse = fromBt(impulse);
    }
    std::sort(currentPairs.begin(), currentPairs.end(), [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    // A pair may show up in more than one manifold (compound children): keep the first.
    currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end(),
                                   [](const ContactPair& x, const ContactPair& y) { return x.key == y.key; }),
                       currentPairs.end());
    events.clear();
    size_t i = 0, j = 0;
    while (i < previousPairs.size() || j < currentPairs.size()) {
        if (j == currentPairs.size() || (i < previousPairs.size() && previousPairs[i].key < currentPairs[j].key)) {
            events.push_back({&previousPairs[i++], ContactPhase::Exit});
        } else if (i == previousPairs.size() || currentPairs[j].key < previousPairs[i].key) {
            events.push_back({&currentPairs[j++], ContactPhase::Enter});
        } else {
            events.push_back({&currentPairs[j++], ContactPhase::Stay});
            ++i;
        }
    }
}

void PhysicsWorldImpl::deliverContacts() {
    World& w = engine.world();
    auto bodyOf = [](Collider* c) -> BodyRecord* { return c->m_record ? c->m_record->owner : nullptr; };
    for (const Event& e : events) {
        const ContactPair& p = *e.pair;
        // Either side may have gone in a hook delivered earlier in this pass.
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        BodyRecord* recA = bodyOf(a);
        BodyRecord* recB = bodyOf(b);
        Rigidbody* ra = recA ? recA->rb : nullptr;
        Rigidbody* rb = recB ? recB->rb : nullptr;
        GameObject* targetsA[2] = {&a->gameObject(), ra && &ra->gameObject() != &a->gameObject() ? &ra->gameObject() : nullptr};
        GameObject* targetsB[2] = {&b->gameObject(), rb && &rb->gameObject() != &b->gameObject() ? &rb->gameObject() : nullptr};
        if (p.trigger) {
            for (GameObject* o : targetsA)
                if (o && p.b) w.sendTrigger(*o, e.phase, p.b.get());
            for (GameObject* o : targetsB)
                if (o && p.a) w.sendTrigger(*o, e.phase, p.a.get());
            continue;
        }
        const Vec3 va = recA ? recA->velocityBeforeStep : Vec3(0);
        const Vec3 vb = recB ? recB->velocityBeforeStep : Vec3(0);
        const bool withPoints = e.phase != ContactPhase::Exit;
        Collision forA;
        forA.collider = b;
        forA.rigidbody = rb;
        forA.gameObject = rb ? &rb->gameObject() : &b->gameObject();
        forA.relativeVelocity = vb - va;
        forA.impulse = p.impulse;
        Collision forB;
        forB.collider = a;
        forB.rigidbody = ra;
        forB.gameObject = ra ? &ra->gameObject() : &a->gameObject();
        forB.relativeVelocity = va - vb;
        forB.impulse = -p.impulse;
        if (withPoints) {
            forA.contactCount = forB.contactCount = p.pointCount;
            for (int k = 0; k < p.pointCount; ++k) {
                forA.contacts[k] = p.points[k];
                forB.contacts[k] = {p.points[k].point, -p.points[k].normal, p.points[k].separation, b, a};
            }
        }
        for (GameObject* o : targetsA)
            if (o && p.a && p.b) w.sendCollision(*o, e.phase, forA);
        for (GameObject* o : targetsB)
            if (o && p.a && p.b) w.sendCollision(*o, e.phase, forB);
    }
    std::swap(previousPairs, currentPairs);
}

// ---------------------------------------------------------------- what collides with what

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    m->flush();
    if (!a.m_record || !b.m_record || &a == &b) return;
    const uint64_t key = pairKey(a.m_record->id, b.m_record->id);
    auto it = std::lower_bound(m->ignoredPairs.begin(), m->ignoredPairs.end(), key);
    const bool present = it != m->ignoredPairs.end() && *it == key;
    if (ignore == present) return;
    if (ignore) m->ignoredPairs.insert(it, key);
    else m->ignoredPairs.erase(it);
    m->readd(*a.m_record);
    m->readd(*b.m_record);
}

bool PhysicsWorld::isCollisionIgnored(const Collider& a, const Collider& b) const {
    if (!a.m_record || !b.m_record) return false;
    return std::binary_search(m->ignoredPairs.begin(), m->ignoredPairs.end(), pairKey(a.m_record->id, b.m_record->id));
}

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        m->engine.log().engineWarning("ignoreLayerCollision: layers are 0-31, not {} and {}", layerA, layerB);
        return;
    }
    const bool collides = !ignore;
    if (getIgnoreLayerCollision(layerA, layerB) == ignore) return;
    auto set = [&](int i, int j) { m->layerCollides[i] = collides ? m->layerCollides[i] | (1u << j) : m->layerCollides[i] & ~(1u << j); };
    set(layerA, layerB);
    set(layerB, layerA);
    m->flush();
    for (auto& c : m->colliders)
        if (c->object && c->inWorld) m->readd(*c);
    for (auto& b : m->bodies)
        if (b->inWorld && !b->solids.empty()) m->readd(*b->solids[0]);
}

bool PhysicsWorld::getIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !(m->layerCollides[layerA] >> layerB & 1);
}

}  // namespace hunt
