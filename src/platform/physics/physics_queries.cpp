// Ray casts, sphere casts, line tests and overlaps. Each query first brings the
// simulation up to date with transforms written since the last step (once per
// frame), so what game code just moved is where the query looks.
#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_world.h"

namespace hunt {

namespace {

/// Rays longer than this (m) are cut here: Bullet needs an end point.
constexpr float kLongestRay = 100000;

float reach(float maxDistance) { return std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay; }

/// Bullet reports which compound child was hit through the triangle index of its shape info.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorldImpl& w, LayerMask m, QueryTriggers t, std::vector<RaycastHit>* all)
        : impl(w), mask(m), triggers(t), hits(all) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = impl.resolve(r.m_collisionObject, childOf(r.m_localShapeInfo));
        if (!c || !impl.accepts(*c, mask, triggers)) return m_closestHitFraction;
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (hits) {
            RaycastHit h;
            h.collider = c->collider;
            h.normal = fromBt(n.normalized());
            h.distance = r.m_hitFraction;  // turned into metres by the caller
            hits->push_back(h);
            return m_closestHitFraction;  // keep looking past this one
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = c;
            normal = n;
        }
        return m_closestHitFraction;
    }

    const PhysicsWorldImpl& impl;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<RaycastHit>* hits;
    ColliderRecord* best = nullptr;
    btVector3 normal{0, 1, 0};
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorldImpl& w, LayerMask m, QueryTriggers t) : impl(w), mask(m), triggers(t) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A shape the sphere starts inside is not hit, as a ray starting inside one is not.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        ColliderRecord* c = impl.resolve(r.m_hitCollisionObject, childOf(r.m_localShapeInfo));
        if (!c || !impl.accepts(*c, mask, triggers)) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            best = c;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            point = r.m_hitPointLocal;  // Bullet gives this one in world space
        }
        return m_closestHitFraction;
    }

    const PhysicsWorldImpl& impl;
    LayerMask mask;
    QueryTriggers triggers;
    ColliderRecord* best = nullptr;
    btVector3 normal{0, 1, 0};
    btVector3 point{0, 0, 0};
};

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorldImpl& w, const btCollisionObject* self, LayerMask m, QueryTriggers t,
                     std::vector<Collider*>& o)
        : impl(w), probe(self), mask(m), triggers(t), out(o) {}

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        const bool probeIsA = a->getCollisionObject() == probe;
        const btCollisionObject* other = probeIsA ? b->getCollisionObject() : a->getCollisionObject();
        ColliderRecord* c = impl.resolve(other, probeIsA ? indexB : indexA);
        if (c && cp.getDistance() <= 0 && impl.accepts(*c, mask, triggers) &&
            std::find(out.begin(), out.end(), c->collider) == out.end())
            out.push_back(c->collider);
        return 0;
    }

    const PhysicsWorldImpl& impl;
    const btCollisionObject* probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*>& out;
};

}  // namespace

namespace {
/// Poses are pushed once per frame for queries; a fixed step pushes them again anyway.
void syncForQuery(PhysicsWorld& pw, PhysicsWorldImpl& m) {
    const Time& t = m.engine.time();
    if (m.syncedFrame == t.frameCount && m.syncedTime == t.time && !m.anyDirty) return;
    pw.syncTransforms();
    m.syncedFrame = t.frameCount;
    m.syncedTime = t.time;
}
}  // namespace

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, RaycastHit* hit, float maxDistance, LayerMask mask,
                           QueryTriggers triggers) {
    const Vec3 dir = normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0)) return false;
    syncForQuery(*this, *m);
    const float length = reach(maxDistance);
    const btVector3 from = bt(origin), to = bt(origin + dir * length);
    RayCollector cb(*m, mask, triggers, nullptr);
    m->world.rayTest(from, to, cb);
    if (!cb.best) return false;
    if (hit) {
        hit->collider = cb.best->collider;
        hit->distance = cb.m_closestHitFraction * length;
        hit->point = origin + dir * hit->distance;
        hit->normal = fromBt(cb.normal.normalized());
    }
    return true;
}

int PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& out, float maxDistance, LayerMask mask,
                             QueryTriggers triggers) {
    out.clear();
    const Vec3 dir = normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0)) return 0;
    syncForQuery(*this, *m);
    const float length = reach(maxDistance);
    RayCollector cb(*m, mask, triggers, &out);
    m->world.rayTest(bt(origin), bt(origin + dir * length), cb);
    for (RaycastHit& h : out) {
        h.distance *= length;
        h.point = origin + dir * h.distance;
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit, float maxDistance, LayerMask mask,
                              QueryTriggers triggers) {
    const Vec3 dir = normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0) || !(radius > 0)) return false;
    syncForQuery(*this, *m);
    const float length = reach(maxDistance);
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), bt(origin));
    const btTransform to(btQuaternion::getIdentity(), bt(origin + dir * length));
    SweepCollector cb(*m, mask, triggers);
    m->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.best) return false;
    if (hit) {
        hit->collider = cb.best->collider;
        hit->distance = cb.m_closestHitFraction * length;
        hit->point = fromBt(cb.point);
        hit->normal = fromBt(cb.normal.normalized());
    }
    return true;
}

bool PhysicsWorld::linecast(Vec3 start, Vec3 end, RaycastHit* hit, LayerMask mask, QueryTriggers triggers) {
    const float length = distance(start, end);
    if (length <= 0) return false;
    return raycast(start, end - start, hit, length, mask, triggers);
}

int PhysicsWorld::overlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, LayerMask mask, QueryTriggers triggers) {
    out.clear();
    if (!(radius > 0)) return 0;
    syncForQuery(*this, *m);
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    probe.setUserIndex(kQueryObject);
    OverlapCollector cb(*m, &probe, mask, triggers, out);
    m->world.contactTest(&probe, cb);
    return static_cast<int>(out.size());
}

}  // namespace hunt
