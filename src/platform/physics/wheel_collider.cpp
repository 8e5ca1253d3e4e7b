#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/bullet_world.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace hunt {

void WheelCollider::reflect(Reflect<WheelCollider>& r) {
    r.field("radius", &WheelCollider::radius).field("suspensionDistance", &WheelCollider::suspensionDistance);
    r.field("suspensionSpring", &WheelCollider::suspensionSpring).field("suspensionDamper", &WheelCollider::suspensionDamper);
    r.field("targetPosition", &WheelCollider::targetPosition).field("mass", &WheelCollider::mass);
    r.field("motorTorque", &WheelCollider::motorTorque).field("brakeTorque", &WheelCollider::brakeTorque);
    r.field("steerAngle", &WheelCollider::steerAngle);
    r.field("forwardFriction", &WheelCollider::forwardFriction).field("sidewaysFriction", &WheelCollider::sidewaysFriction);
}

namespace {

/// How much of the height of the contact below the centre of mass tyre forces act at (0..1).
constexpr float kRollInfluence = 0.1f;

/// The mount point: where the suspension hangs from, in world space.
Vec3 mountPoint(const WheelCollider& w) {
    const Transform& t = w.transform();
    return t.position() + t.rotation() * (w.center * t.lossyScale());
}

Vec3 bodyUp(const WheelCollider& w) {
    if (Rigidbody* rb = w.attachedRigidbody()) return rb->transform().up();
    return w.transform().up();
}

/// The suspension ray: the nearest solid below the mount point that is not the wheel's own body.
struct GroundCollector : btCollisionWorld::RayResultCallback {
    GroundCollector(const PhysicsWorldImpl& w, const BodyRecord* own) : impl(w), self(own) {
        // Bullet's default ray test against convex shapes (sub-simplex) is off by tens of cm on
        // large boxes such as a flat ground slab; the GJK cast is exact enough for a suspension.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRecord* c = impl.resolve(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
        if (!c || c->builtTrigger || (self && (c->owner == self || r.m_collisionObject == self->body.get())))
            return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            hit = c;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        }
        return m_closestHitFraction;
    }

    const PhysicsWorldImpl& impl;
    const BodyRecord* self;
    ColliderRecord* hit = nullptr;
    btVector3 normal{0, 1, 0};
};

}  // namespace

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    if (!m_grounded) return false;
    hit = m_hit;
    return true;
}

Vec3 WheelCollider::worldUp() const { return bodyUp(*this); }

Vec3 WheelCollider::worldCenter() const {
    return mountPoint(*this) - worldUp() * (suspensionDistance - m_compression);
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
    position = worldCenter();
    const Quat base = attachedRigidbody() ? attachedRigidbody()->transform().rotation() : transform().rotation();
    // Steer about the body's up, then spin about the axle (the body's right).
    rotation = base * angleAxis(steerAngle, {0, 1, 0}) * angleAxis(m_spin, {1, 0, 0});
}

// Forces are found from the state before the step and applied for it: a braked wheel cancels
// both its rolling speed and the pull of gravity along the ground, so a parked body holds still.
void PhysicsWorldImpl::simulateWheels(float dt) {
    const Vec3 g = gravity;
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (b.wheels.empty() || !b.inWorld || b.kinematic) continue;
        btRigidBody& body = *b.body;
        const btVector3 com = body.getCenterOfMassPosition();
        struct Ground {
            WheelCollider* w;
            ColliderRecord* c;
            Vec3 point, normal, up;
            float compression;
        };
        Ground ground[16];
        int grounded = 0;
        for (ColliderRecord* rec : b.wheels) {
            auto* w = static_cast<WheelCollider*>(rec->collider);
            w->m_grounded = false;
            if (!w->isActiveAndEnabled()) continue;
            const Vec3 up = fromBt(body.getWorldTransform().getBasis().getColumn(1));
            const Vec3 mount = mountPoint(*w);
            const float reachDown = std::max(0.0f, w->suspensionDistance) + std::max(0.01f, w->radius);
            GroundCollector cb(*this, &b);
            world.rayTest(bt(mount), bt(mount - up * reachDown), cb);
            if (!cb.hit) {
                w->m_compression = 0;
                continue;
            }
            const float travel = cb.m_closestHitFraction * reachDown - w->radius;
            w->m_compression = std::clamp(w->suspensionDistance - travel, 0.0f, std::max(0.0f, w->suspensionDistance));
            w->m_grounded = true;
            if (grounded < 16)
                ground[grounded++] = {w, cb.hit, mount - up * (cb.m_closestHitFraction * reachDown),
                                      fromBt(cb.normal.normalized()), up, w->m_compression};
        }
        if (grounded == 0) {
            for (ColliderRecord* rec : b.wheels) {
                auto* w = static_cast<WheelCollider*>(rec->collider);
                w->m_rpm *= 0.99f;
                w->m_spin = repeat(w->m_spin + w->m_rpm * 6 * dt, 360);
            }
            continue;
        }
        const float share = b.mass / static_cast<float>(grounded);  // mass each grounded wheel holds
        for (int i = 0; i < grounded; ++i) {
            Ground& gr = ground[i];
            WheelCollider& w = *gr.w;
            const btVector3 at = bt(gr.point) - com;
            Vec3 v = fromBt(body.getVelocityInLocalPoint(at));
            if (gr.c->owner && gr.c->owner->body)
                v -= fromBt(gr.c->owner->body->getVelocityInLocalPoint(bt(gr.point) - gr.c->owner->body->getCenterOfMassPosition()));
            // The mass a force at `point` along `dir` moves, shared with the other grounded wheels.
            auto massAlong = [&](const btVector3& point, Vec3 dir) {
                return 1.0f / std::max(1e-6f, body.computeImpulseDenominator(point + com, bt(dir))) / static_cast<float>(grounded);
            };
            // Spring from the travel used, damper from the speed of the contact along the suspension;
            // the damper never does more than stop that speed within the step, which keeps it stable.
            const float compressionSpeed = -glm::dot(v, gr.up);
            const float rest = std::clamp(w.targetPosition, 0.0f, 1.0f) * w.suspensionDistance;
            const float damperLimit = std::fabs(compressionSpeed) * massAlong(at, gr.up) / dt;
            const float damping = std::clamp(w.suspensionDamper * compressionSpeed, -damperLimit, damperLimit);
            const float load = std::max(0.0f, w.suspensionSpring * (gr.compression - rest) + damping);

            const Vec3 n = gr.normal;
            const Quat steer = angleAxis(w.steerAngle, gr.up);
            const Vec3 heading = steer * fromBt(body.getWorldTransform().getBasis().getColumn(2));
            const Vec3 fwd = normalized(projectOnPlane(heading, n));
            const Vec3 side = normalized(glm::cross(n, fwd));
            const float vf = glm::dot(v, fwd);
            const float vs = glm::dot(v, side);
            const Vec3 pull = b.gravity ? g : Vec3(0);
            // Tyre forces act at the contact point lifted towards the centre of mass, so they
            // steer the body without rolling it over.
            const btVector3 atLifted = at - bt(gr.up) * (at.dot(bt(gr.up)) * (1 - kRollInfluence));

            // Across the tyre: stop the sideways slide, within the grip the load gives.
            const float sideGrip = std::max(0.0f, w.sidewaysFriction) * load;
            const float sideForce = std::clamp(-vs / dt * massAlong(atLifted, side) - glm::dot(pull, side) * share, -sideGrip, sideGrip);
            // Along the tyre: the motor drives; the brake holds up to its torque.
            const float drive = w.radius > 0 ? w.motorTorque / w.radius : 0;
            float along = drive;
            if (w.brakeTorque > 0 && w.radius > 0) {
                const float hold = -vf / dt * massAlong(atLifted, fwd) - glm::dot(pull, fwd) * share - drive;
                const float brake = w.brakeTorque / w.radius;
                along += std::clamp(hold, -brake, brake);
            }
            const float forwardGrip = std::max(0.0f, w.forwardFriction) * load;
            along = std::clamp(along, -forwardGrip, forwardGrip);

            body.applyForce(bt(gr.up * load), at);
            body.applyForce(bt(fwd * along + side * sideForce), atLifted);
            body.activate(true);

            w.m_rpm = w.radius > 0 ? vf / (2 * 3.14159265f * w.radius) * 60 : 0;
            w.m_spin = repeat(w.m_spin + vf / std::max(0.01f, w.radius) * kRadToDeg * dt, 360);
            w.m_hit.point = gr.point;
            w.m_hit.normal = n;
            w.m_hit.forwardDir = fwd;
            w.m_hit.sidewaysDir = side;
            w.m_hit.force = load;
            w.m_hit.forwardSlip = vf - w.m_rpm / 60 * 2 * 3.14159265f * w.radius;
            w.m_hit.sidewaysSlip = vs;
            w.m_hit.collider = gr.c->collider;
        }
    }
}

}  // namespace hunt
