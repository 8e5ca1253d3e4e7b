#pragma once
// A rigid body simulated by the physics service. Its settings are plain fields,
// read by the service before every fixed step, so game code may simply write
// `body->isKinematic = true`. Velocities and forces go through the methods.
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/physics/physics_types.h"

namespace hunt {

template <class T> class Reflect;
class PhysicsWorld;
struct BodyRecord;

class Rigidbody : public Component {
public:
    static void reflect(Reflect<Rigidbody>& r);

    float mass = 1;           ///< kg, > 0
    float drag = 0;           ///< linear damping, 1/s (0 none, 10 heavy)
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Moved only by game code, animation or agents, never by forces. Moved through movePosition or
    /// moveRotation it sweeps there over the next step and pushes dynamic bodies it meets; moved by
    /// writing its transform it is placed there at once (a teleport) and pushes nothing.
    bool isKinematic = false;
    /// Bits of `constraints::` (freeze position x/y/z = 2/4/8, rotation x/y/z = 16/32/64), world axes.
    int constraints = 0;
    /// Local offset of the centre of mass from the object's origin, m.
    Vec3 centerOfMass{0, 0, 0};
    float friction = 0.6f;    ///< of every collider of the body
    float bounciness = 0;     ///< 0..1

    /// World velocity, m/s (kinematic bodies: the velocity of their last move).
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    /// World angular velocity, degrees/s.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 degreesPerSecond);
    /// Velocity of the body at a world point, m/s.
    Vec3 pointVelocity(Vec3 worldPoint) const;
    /// Centre of mass in world space, m.
    Vec3 worldCenterOfMass() const;

    /// Force through the centre of mass, world axes; see ForceMode for units.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// addForce with the force given in the body's local axes.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// A force at a world point: also turns the body.
    void addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    /// Torque about world axes, N·m (Acceleration / VelocityChange: degrees/s² / degrees/s).
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    /// Kinematic bodies: moves the transform, and the next step sweeps the body there with the
    /// velocity of the move (a plain transform write teleports instead).
    void movePosition(Vec3 worldPosition);
    void moveRotation(Quat worldRotation);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    void onEnable() override;
    void onDisable() override;

    BodyRecord* m_record = nullptr;  // set while the physics service simulates this body
    bool m_sweptMove = false;        // movePosition/moveRotation since the last pose push
};

}  // namespace hunt
