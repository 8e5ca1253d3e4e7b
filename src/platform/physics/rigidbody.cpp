/*
 * Passes velocities, forces and sleep requests from game code to the Bullet body that the physics
 * service keeps for this component. Access to that body goes through simulated(), which first lets
 * the service apply pending changes; with no body, reads give zero or false and writes do nothing.
 * Velocity and force calls also leave kinematic bodies alone, which are moved through the
 * transform instead. Angular velocities are in degrees outside and radians in Bullet, converted at
 * this boundary.
 */
#include "platform/physics/rigidbody.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/bullet_world.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace {

/// The simulated body, brought up to date with colliders enabled since the last step; or nullptr.
btRigidBody* simulated(const Rigidbody& rb, BodyRecord* const& record) {
    if (!record) return nullptr;
    rb.core().service<PhysicsWorld>().impl().flush();
    // The record is taken by reference to the member, so a change that flush() makes to the
    // pointer is seen here; hence the second null test.
    return record ? record->body.get() : nullptr;
}

btVector3 degToRad(Vec3 v) { return bt(v * kDegToRad); }

}  // namespace

void Rigidbody::reflect(Reflect<Rigidbody>& r) {
    r.field("mass", &Rigidbody::mass).field("drag", &Rigidbody::drag).field("angularDrag", &Rigidbody::angularDrag);
    r.field("useGravity", &Rigidbody::useGravity).field("isKinematic", &Rigidbody::isKinematic);
    r.field("constraints", &Rigidbody::constraints).field("centerOfMass", &Rigidbody::centerOfMass);
    r.field("friction", &Rigidbody::friction).field("bounciness", &Rigidbody::bounciness);
}

void Rigidbody::onEnable() { core().service<PhysicsWorld>().add(*this); }
void Rigidbody::onDisable() { core().service<PhysicsWorld>().remove(*this); }

Vec3 Rigidbody::velocity() const {
    const btRigidBody* b = simulated(*this, m_record);
    return b ? fromBt(b->getLinearVelocity()) : Vec3(0);
}

void Rigidbody::setVelocity(Vec3 v) {
    if (btRigidBody* b = simulated(*this, m_record); b && !isKinematic) {
        // Bullet's setter ignores the linear factor, so it is applied here: an axis with factor 0
        // gets no velocity.
        b->setLinearVelocity(bt(v) * b->getLinearFactor());
        // Setting a velocity does not wake a sleeping body by itself.
        b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    const btRigidBody* b = simulated(*this, m_record);
    return b ? fromBt(b->getAngularVelocity()) * kRadToDeg : Vec3(0);
}

void Rigidbody::setAngularVelocity(Vec3 degreesPerSecond) {
    if (btRigidBody* b = simulated(*this, m_record); b && !isKinematic) {
        b->setAngularVelocity(degToRad(degreesPerSecond) * b->getAngularFactor());
        b->activate(true);
    }
}

Vec3 Rigidbody::pointVelocity(Vec3 worldPoint) const {
    const btRigidBody* b = simulated(*this, m_record);
    // Bullet wants the offset from the centre of mass in world axes and adds the spin's part: at 2
    // rad/s, a point 3 m from the axis gains 6 m/s.
    return b ? fromBt(b->getVelocityInLocalPoint(bt(worldPoint) - b->getCenterOfMassPosition())) : Vec3(0);
}

// Works from the transform and the field alone, so it also answers without a simulated body. The
// offset is rotated but not scaled.
Vec3 Rigidbody::worldCenterOfMass() const { return transform().position() + transform().rotation() * centerOfMass; }

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    btRigidBody* b = simulated(*this, m_record);
    if (!b || isKinematic) return;
    b->activate(true);
    switch (mode) {
        // Forces add up until the next step uses them, while the impulse and velocity cases below
        // change the velocity at once.
        case ForceMode::Force: b->applyCentralForce(bt(force)); break;
        // Multiplying by the mass cancels Bullet's division by it: 3 m/s² on 2 kg is applied as 6
        // N.
        case ForceMode::Acceleration: b->applyCentralForce(bt(force * mass)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(bt(force)); break;
        case ForceMode::VelocityChange:
            // The force and impulse calls apply the linear factor themselves; this direct write
            // has to do it by hand.
            b->setLinearVelocity(b->getLinearVelocity() + bt(force) * b->getLinearFactor());
            break;
    }
}

void Rigidbody::addRelativeForce(Vec3 force, ForceMode mode) { addForce(transform().rotation() * force, mode); }

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    btRigidBody* b = simulated(*this, m_record);
    if (!b || isKinematic) return;
    b->activate(true);
    // The lever arm from the centre of mass; its cross product with the force is what turns the
    // body.
    const btVector3 rel = bt(worldPoint) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b->applyForce(bt(force), rel); break;
        case ForceMode::Acceleration: b->applyForce(bt(force * mass), rel); break;
        case ForceMode::Impulse: b->applyImpulse(bt(force), rel); break;
        // As an impulse scaled by mass, this changes the linear velocity by the given amount,
        // while the spin it adds still depends on the inertia.
        case ForceMode::VelocityChange: b->applyImpulse(bt(force * mass), rel); break;
    }
}

void Rigidbody::addTorque(Vec3 torque, ForceMode mode) {
    btRigidBody* b = simulated(*this, m_record);
    if (!b || isKinematic) return;
    b->activate(true);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(bt(torque)); break;
        case ForceMode::Impulse: b->applyTorqueImpulse(bt(torque)); break;
        // Without the mass the change is one of angular velocity: the step's worth of it, at once.
        case ForceMode::Acceleration:
            // Inertia plays no part here: 90 degrees/s² with a fixed step of 0.02 s adds 1.8
            // degrees/s per call, so it suits one call per fixed step.
            b->setAngularVelocity(b->getAngularVelocity() +
                                  degToRad(torque * core().time().fixedDeltaTime) * b->getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + degToRad(torque) * b->getAngularFactor());
            break;
    }
}

void Rigidbody::addRelativeTorque(Vec3 torque, ForceMode mode) { addTorque(transform().rotation() * torque, mode); }

void Rigidbody::movePosition(Vec3 worldPosition) {
    transform().setPosition(worldPosition);
    // This flag is all that sets the move apart from a plain transform write; the Bullet body
    // itself is not touched here.
    m_sweptMove = true;
}

void Rigidbody::moveRotation(Quat worldRotation) {
    transform().setRotation(worldRotation);
    m_sweptMove = true;
}

bool Rigidbody::isSleeping() const {
    const btRigidBody* b = simulated(*this, m_record);
    // Only a body already put to sleep counts, not one that is merely slow enough to be a
    // candidate.
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    // Kinematic bodies are not excluded, and the true argument makes Bullet wake them as well.
    if (btRigidBody* b = simulated(*this, m_record)) b->activate(true);
}

void Rigidbody::sleep() {
    btRigidBody* b = simulated(*this, m_record);
    if (!b || isKinematic) return;
    // Without clearing both velocities the body would carry on with its old motion when woken.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    // The plain setter is ignored for a body whose deactivation is disabled; the forced one is
    // not.
    b->forceActivationState(ISLAND_SLEEPING);
}

}  // namespace hunt
