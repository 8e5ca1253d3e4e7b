// Ray casts, sphere and capsule casts, line tests and overlaps. Each query first brings the
// simulation up to date with transforms written since the last step (once per frame), so what
// game code just moved is where the query looks.
//
// Rays find their candidates through Bullet's broadphase but meet boxes, spheres and capsules in
// closed form: Bullet's own convex ray test is iterative and lands up to a centimetre off on a
// large box (a 400 m ground), which an eye height standing on it would show. A ray that starts
// inside a shape does not hit that shape, whatever its kind.
#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/object/game_object.h"
#include "platform/physics/bullet_world.h"

namespace hunt {

namespace {

/// Rays longer than this (m) are cut here: Bullet needs an end point.
constexpr float kLongestRay = 100000;
/// A mesh or hull hit this close to the start (m) is the ray leaving a shape it started in.
constexpr float kStartsInside = 1e-5f;

float reach(float maxDistance) { return std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay; }

/// Bullet reports which compound child was hit through the triangle index of its shape info.
int childOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

BodyRecord* ownerOfRecord(const ColliderRecord* c) { return c ? c->owner : nullptr; }

// ---------------------------------------------------------------- closed-form ray tests
// Each takes the ray in the shape's own frame (unit direction) and returns the entry distance in
// metres and the outward normal there; false when the ray misses, or starts inside.

bool rayBox(const btVector3& o, const btVector3& d, const btVector3& half, float maxT, float& t, btVector3& n) {
    float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 0;
    for (int k = 0; k < 3; ++k) {
        if (std::fabs(d[k]) < 1e-12f) {
            if (o[k] < -half[k] || o[k] > half[k]) return false;
            continue;
        }
        const float inv = 1.0f / d[k];
        float a = (-half[k] - o[k]) * inv, b = (half[k] - o[k]) * inv;
        float s = -1;  // entering through the -k face
        if (a > b) {
            std::swap(a, b);
            s = 1;
        }
        if (a > enter) {
            enter = a;
            axis = k;
            sign = s;
        }
        leave = std::min(leave, b);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > maxT) return false;  // enter < 0: the start is inside (or past it)
    t = enter;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return true;
}

bool raySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float maxT, float& t, btVector3& n) {
    const btVector3 m = o - c;
    const float cc = m.dot(m) - r * r;
    if (cc < 0) return false;  // starts inside
    const float b = m.dot(d);
    if (b > 0) return false;   // outside and heading away
    const float disc = b * b - cc;
    if (disc < 0) return false;
    const float hit = -b - std::sqrt(disc);
    if (hit > maxT) return false;
    t = std::max(0.0f, hit);
    n = (m + d * t) / r;
    return true;
}

/// A capsule of `radius` round the segment from -half to +half along `axis`.
bool rayCapsule(const btVector3& o, const btVector3& d, int axis, float half, float radius, float maxT, float& t, btVector3& n) {
    btVector3 a(0, 0, 0), b(0, 0, 0);
    a[axis] = -half;
    b[axis] = half;
    // Starts inside: nearer the segment than the radius.
    const float along = std::clamp(o[axis], -half, half);
    btVector3 nearest(0, 0, 0);
    nearest[axis] = along;
    if ((o - nearest).length2() < radius * radius) return false;
    float best = std::numeric_limits<float>::infinity();
    btVector3 bestN(0, 0, 0);
    // The side: the infinite cylinder, within the segment.
    {
        const int i = (axis + 1) % 3, j = (axis + 2) % 3;
        const float qa = d[i] * d[i] + d[j] * d[j];
        const float qb = o[i] * d[i] + o[j] * d[j];
        const float qc = o[i] * o[i] + o[j] * o[j] - radius * radius;
        if (qa > 1e-12f) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float hit = (-qb - std::sqrt(disc)) / qa;
                const float h = o[axis] + d[axis] * hit;
                if (hit >= 0 && h >= -half && h <= half) {
                    best = hit;
                    bestN = btVector3(0, 0, 0);
                    bestN[i] = o[i] + d[i] * hit;
                    bestN[j] = o[j] + d[j] * hit;
                    bestN /= radius;
                }
            }
        }
    }
    // The caps.
    for (const btVector3& c : {a, b}) {
        float tc;
        btVector3 nc;
        if (raySphere(o, d, c, radius, maxT, tc, nc) && tc < best) {
            best = tc;
            bestN = nc;
        }
    }
    if (!(best <= maxT)) return false;
    t = best;
    n = bestN;
    return true;
}

/// Bullet's own test, for meshes and hulls: meshes are hit only on their front faces, so a ray from
/// inside a closed mesh leaves it unhit as it leaves a box.
struct SingleHit : btCollisionWorld::RayResultCallback {
    SingleHit() { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        }
        return m_closestHitFraction;
    }
    btVector3 normal{0, 1, 0};
};

/// Walks the broadphase's candidates along the ray and meets each shape itself.
struct RayProbe : btBroadphaseRayCallback {
    RayProbe(const PhysicsWorldImpl& w, Vec3 origin, Vec3 dir, float length, LayerMask m, QueryTriggers tr,
             std::vector<RaycastHit>* all)
        : impl(w), from(bt(origin)), dirW(bt(dir)), maxT(length), mask(m), triggers(tr), hits(all) {
        for (int k = 0; k < 3; ++k) {
            m_rayDirectionInverse[k] = dir[k] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
            m_signs[k] = m_rayDirectionInverse[k] < 0;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == kColliderObject) {
            const auto* rec = static_cast<const ColliderRecord*>(o->getUserPointer());
            if (rec->shape && impl.accepts(*rec, mask, triggers)) test(*rec, *o, rec->shape.get(), o->getWorldTransform());
        } else if (o->getUserIndex() == kBodyObject) {
            const auto* b = static_cast<const BodyRecord*>(o->getUserPointer());
            if (b->solids.empty()) return true;
            if (b->compound) {
                const btTransform& w = o->getWorldTransform();
                const int n = std::min<int>(b->compound->getNumChildShapes(), static_cast<int>(b->solids.size()));
                for (int i = 0; i < n; ++i) {
                    const ColliderRecord& rec = *b->solids[i];
                    if (impl.accepts(rec, mask, triggers))
                        test(rec, *o, b->compound->getChildShape(i), w * b->compound->getChildTransform(i));
                }
            } else if (impl.accepts(*b->solids[0], mask, triggers)) {
                test(*b->solids[0], *o, o->getCollisionShape(), o->getWorldTransform());
            }
        }
        return true;
    }

    void test(const ColliderRecord& rec, const btCollisionObject& o, const btCollisionShape* shape, const btTransform& xf) {
        // The closest query needs only what lies nearer than its best so far.
        const float limit = hits ? maxT : std::min(maxT, best);
        const btTransform inv = xf.inverse();
        const btVector3 lo = inv * from;
        const btVector3 ld = inv.getBasis() * dirW;
        float t = 0;
        btVector3 n;
        bool hit = false;
        switch (shape->getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                hit = rayBox(lo, ld, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), limit, t, n);
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                hit = raySphere(lo, ld, btVector3(0, 0, 0), static_cast<const btSphereShape*>(shape)->getRadius(), limit, t, n);
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto* c = static_cast<const btCapsuleShape*>(shape);
                hit = rayCapsule(lo, ld, c->getUpAxis(), c->getHalfHeight(), c->getRadius(), limit, t, n);
                break;
            }
            case EMPTY_SHAPE_PROXYTYPE: return;
            default: {
                SingleHit single;
                const btVector3 to = from + dirW * limit;
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                                const_cast<btCollisionObject*>(&o), shape, xf, single);
                if (single.m_collisionObject && single.m_closestHitFraction * limit > kStartsInside) {
                    hit = true;
                    t = single.m_closestHitFraction * limit;
                    n = xf.getBasis().transpose() * single.normal;  // back to the shape's frame, as the others give it
                }
                break;
            }
        }
        if (!hit) return;
        const btVector3 worldNormal = (xf.getBasis() * n).normalized();
        if (hits) {
            RaycastHit h;
            h.collider = rec.collider;
            h.body = rec.owner ? rec.owner->rb : nullptr;
            h.distance = t;
            h.normal = fromBt(worldNormal);
            hits->push_back(h);
        } else if (t < best) {
            best = t;
            bestRec = &rec;
            bestNormal = worldNormal;
        }
    }

    const PhysicsWorldImpl& impl;
    btVector3 from, dirW;
    float maxT;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<RaycastHit>* hits;
    float best = std::numeric_limits<float>::infinity();
    const ColliderRecord* bestRec = nullptr;
    btVector3 bestNormal{0, 1, 0};
};

struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorldImpl& w, LayerMask m, QueryTriggers t, const Transform* skip)
        : impl(w), mask(m), triggers(t), ignore(skip) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A shape the sweep starts inside is not hit, as a ray starting inside one is not.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        ColliderRecord* c = impl.resolve(r.m_hitCollisionObject, childOf(r.m_localShapeInfo));
        if (!c || !impl.accepts(*c, mask, triggers)) return m_closestHitFraction;
        if (ignore && c->collider->transform().isChildOf(*ignore)) return m_closestHitFraction;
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
    const Transform* ignore;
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

/// Poses are pushed once per frame for queries; a fixed step pushes them again anyway.
void syncForQuery(PhysicsWorld&, PhysicsWorldImpl& m) {
    ++m.queries;
    const Time& t = m.engine.time();
    if (m.syncedFrame == t.frameCount && m.syncedTime == t.time && !m.anyDirty) return;
    m.flush();
    m.pushPoses(false);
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
    RayProbe probe(*m, origin, dir, length, mask, triggers, nullptr);
    m->broadphase.rayTest(bt(origin), bt(origin + dir * length), probe);
    if (!probe.bestRec) return false;
    if (hit) {
        hit->collider = probe.bestRec->collider;
        hit->body = ownerOfRecord(probe.bestRec) ? probe.bestRec->owner->rb : nullptr;
        hit->distance = probe.best;
        hit->point = origin + dir * probe.best;
        hit->normal = fromBt(probe.bestNormal);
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
    RayProbe probe(*m, origin, dir, length, mask, triggers, &out);
    m->broadphase.rayTest(bt(origin), bt(origin + dir * length), probe);
    for (RaycastHit& h : out) h.point = origin + dir * h.distance;
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return static_cast<int>(out.size());
}

namespace {

bool sweep(PhysicsWorld& pw, PhysicsWorldImpl& m, const btConvexShape& shape, Vec3 origin, Quat rotation, Vec3 direction,
           RaycastHit* hit, float maxDistance, LayerMask mask, QueryTriggers triggers, const Transform* ignore) {
    const Vec3 dir = normalized(direction);
    if (dir == Vec3(0) || !(maxDistance > 0)) return false;
    syncForQuery(pw, m);
    const float length = reach(maxDistance);
    const btTransform from(bt(rotation), bt(origin));
    const btTransform to(bt(rotation), bt(origin + dir * length));
    SweepCollector cb(m, mask, triggers, ignore);
    m.world.convexSweepTest(&shape, from, to, cb);
    if (!cb.best) return false;
    if (hit) {
        hit->collider = cb.best->collider;
        hit->body = cb.best->owner ? cb.best->owner->rb : nullptr;
        hit->distance = cb.m_closestHitFraction * length;
        hit->point = fromBt(cb.point);
        hit->normal = fromBt(cb.normal.normalized());
    }
    return true;
}

}  // namespace

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit* hit, float maxDistance, LayerMask mask,
                              QueryTriggers triggers) {
    if (!(radius > 0)) return false;
    btSphereShape sphere(radius);
    return sweep(*this, *m, sphere, origin, kQuatIdentity, direction, hit, maxDistance, mask, triggers, nullptr);
}

bool PhysicsWorld::capsuleCast(Vec3 point1, Vec3 point2, float radius, Vec3 direction, RaycastHit* hit, float maxDistance,
                               LayerMask mask, QueryTriggers triggers, const Transform* ignore) {
    if (!(radius > 0)) return false;
    const Vec3 axis = point2 - point1;
    const float len = magnitude(axis);
    // Bullet's capsule stands along its Y axis: the shortest turn of Y onto the segment.
    Quat turn = kQuatIdentity;
    if (len > 1e-6f) {
        const Vec3 a = axis / len;
        turn = a.y < -0.9999f ? Quat(0, 1, 0, 0) : glm::normalize(Quat(1 + a.y, glm::cross(Vec3(0, 1, 0), a)));
    }
    btCapsuleShape capsule(radius, len);
    return sweep(*this, *m, capsule, (point1 + point2) * 0.5f, turn, direction, hit, maxDistance, mask, triggers, ignore);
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
