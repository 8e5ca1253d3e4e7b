#pragma once
// A wheel: a suspension ray from its mount point down the body's up axis, a
// spring-damper holding the body up, and tyre forces for drive, brake and side
// grip applied to the body it belongs to. It has no shape of its own: queries
// and contacts never see it.
#include "platform/math/math.h"
#include "platform/physics/collider.h"

namespace hunt {

template <class T> class Reflect;

/// What a grounded wheel stands on this step.
struct WheelHit {
    Vec3 point{0, 0, 0};   ///< world, where the tyre touches
    Vec3 normal{0, 1, 0};  ///< of the ground
    Vec3 forwardDir{0, 0, 1};
    Vec3 sidewaysDir{1, 0, 0};
    float force = 0;          ///< N of suspension pushing the body up
    float forwardSlip = 0;    ///< m/s along the tyre the contact slides
    float sidewaysSlip = 0;   ///< m/s across the tyre
    Collider* collider = nullptr;
};

class WheelCollider : public Collider {
public:
    static void reflect(Reflect<WheelCollider>& r);

    float radius = 0.4f;               ///< m
    float suspensionDistance = 0.3f;   ///< m of travel below the mount point
    float suspensionSpring = 35000;    ///< N/m
    float suspensionDamper = 4500;     ///< N·s/m
    float targetPosition = 0.5f;       ///< 0..1 of the travel where the spring is relaxed
    float mass = 20;                   ///< kg of the wheel, for its spin
    float motorTorque = 0;             ///< N·m, positive drives forward
    float brakeTorque = 0;             ///< N·m, always resists rolling
    float steerAngle = 0;              ///< degrees about the body's up axis, positive turns right
    float forwardFriction = 1;         ///< grip along the tyre, × the load
    float sidewaysFriction = 1;        ///< grip across the tyre, × the load

    bool isGrounded() const { return m_grounded; }
    /// Rotations per minute of the wheel's spin.
    float rpm() const { return m_rpm; }
    /// False when the wheel is off the ground.
    bool getGroundHit(WheelHit& hit) const;
    /// Where the wheel's visual belongs: on the suspension, steered and spun.
    void getWorldPose(Vec3& position, Quat& rotation) const;
    /// Metres of suspension travel in use: 0 fully extended, `suspensionDistance` fully compressed.
    float compression() const { return m_compression; }
    /// World centre of the wheel on its suspension, m.
    Vec3 worldCenter() const;
    /// The suspension's up direction in world space (the body's up).
    Vec3 worldUp() const;

private:
    friend struct PhysicsWorldImpl;
    bool m_grounded = false;
    float m_rpm = 0;
    float m_spin = 0;               // degrees the wheel has turned about its axle
    float m_compression = 0;        // m of travel used, 0 = fully extended
    WheelHit m_hit;
};

}  // namespace hunt
