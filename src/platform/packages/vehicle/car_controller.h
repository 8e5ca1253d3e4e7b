#pragma once
// The vehicle package's car: a Bullet rigid body on the engine's wheel colliders. Each frame
// it reads the driver's controls; each physics step it turns them into motor torque (along a
// torque curve, cut at the top speed), brake and handbrake torque, steering that narrows with
// speed, anti-roll forces between the wheels of an axle and downforce. It also runs the
// engine and skid sounds, the brake and reversing lights and the visible wheels.
//
// Messages it answers: DisableController (a display copy: no driving, handbrake held),
// EnableController, Horn, EnableNightMode (tail lights glow), EnableAccelerometer and
// DisableAccelerometer (the steering control; "ControllerType" chooses it at start).
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/packages/vehicle/vehicle_input.h"

namespace hunt {

template <class T> class Reflect;
class WheelCollider;
class AudioSource;
class Light;
class Rigidbody;

class CarController : public Behaviour {
public:
    static void reflect(Reflect<CarController>& r);

    // ---- settings ----
    std::vector<Ref<WheelCollider>> frontWheels;  ///< steered; [0] left, [1] right for anti-roll
    std::vector<Ref<WheelCollider>> rearWheels;   ///< take the handbrake; [0] left, [1] right
    /// Visible wheels, front wheels first then rear, each placed on its collider's pose.
    std::vector<Ref<Transform>> wheelModels;
    bool driveFront = false;
    bool driveRear = true;
    float engineTorque = 2400;            ///< N·m at the peak of the curve, shared by the driven wheels
    /// Share of the peak torque across the speed range, from standstill (first) to top speed (last).
    std::vector<float> torqueCurve{0.75f, 0.95f, 1, 0.95f, 0.8f, 0.6f};
    float reverseTorque = 1500;           ///< N·m backwards
    float maxSpeed = 160;                 ///< km/h; no drive above it
    float maxReverseSpeed = 30;           ///< km/h
    float brakeTorque = 2200;             ///< N·m per wheel at full brake
    float handbrakeTorque = 5000;         ///< N·m per rear wheel
    float steerAngle = 34;                ///< degrees at standstill
    float highSpeedSteerAngle = 9;        ///< degrees at `highSpeedSteerAngleAtSpeed` and above
    float highSpeedSteerAngleAtSpeed = 110;  ///< km/h
    float steerSpeed = 3;                 ///< 1/s: how fast the wheels follow the steering input
    float antiRoll = 9000;                ///< N per unit of compression difference across an axle
    float downforce = 2.5f;               ///< N per (m/s)², pressing the body down with speed
    float minEngineRPM = 900;
    float maxEngineRPM = 6500;
    int gears = 5;                        ///< the engine note climbs through this many gears
    Ref<AudioSource> engineSound;         ///< looped; pitch follows the engine's rpm
    Ref<AudioSource> skidSound;           ///< looped; volume follows the tyres' slide
    Ref<AudioSource> hornSound;
    std::vector<Ref<Light>> brakeLights;  ///< bright while braking
    std::vector<Ref<Light>> reverseLights;
    float brakeLightIntensity = 2;
    bool canControl = true;
    bool useAccelerometer = false;        ///< tilt steering; set from "ControllerType" at start

    // ---- state ----
    float speed = 0;       ///< km/h along the body's forward axis, negative backwards
    float engineRPM = 0;
    bool reversing = false;
    bool braking = false;
    bool nightMode = false;

    // ---- messages ----
    void DisableController();
    void EnableController();
    void Horn();
    void EnableNightMode();
    void EnableAccelerometer();
    void DisableAccelerometer();

    /// Share of the peak torque at `kmh` (0 at and above the top speed).
    float torqueShare(float kmh) const;
    /// Largest steering angle at `kmh`, degrees.
    float steerLimit(float kmh) const;
    /// What the controls asked for in the last frame.
    const DriveInput& input() const { return m_input; }
    std::string validate() const;

private:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    void applyAntiRoll(Rigidbody& body, const std::vector<Ref<WheelCollider>>& axle);
    void updateSounds();
    void updateLights();

    DriveInput m_input;
    float m_steer = 0;  // smoothed -1..1
    Ref<Rigidbody> m_body;
};

}  // namespace hunt
