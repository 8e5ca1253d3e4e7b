#pragma once
// The vehicle package's helicopter, on the same controls as the cars: throttle climbs and
// tilts the nose down to fly forwards, brake sinks and flies backwards, steering yaws and
// banks into the turn, the handbrake holds a hover. It stands on wheel colliders under its
// skids (the game's skid behaviour keeps them braked) and settles on them when it lands.
#include <string>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/packages/vehicle/vehicle_input.h"

namespace hunt {

template <class T> class Reflect;
class AudioSource;
class Rigidbody;

class ChopperController : public Behaviour {
public:
    static void reflect(Reflect<ChopperController>& r);

    // ---- settings ----
    float climbAcceleration = 6;   ///< m/s² beyond hovering at full throttle (and sinking at full brake)
    float forwardSpeed = 30;       ///< m/s of forward flight at full throttle
    float backwardSpeed = 8;       ///< m/s of backward flight at full brake
    float yawSpeed = 70;           ///< degrees/s at full steering
    float maxPitch = 14;           ///< degrees the nose tilts in forward flight
    float maxRoll = 18;            ///< degrees of bank in a full turn
    float maxAltitude = 150;       ///< m above the ground the rotor still lifts
    float groundClearance = 1.2f;  ///< m under the skids below which it counts as landed
    Ref<AudioSource> rotorSound;   ///< looped; pitch follows the collective
    Ref<Transform> rotor;          ///< spun about its up axis
    Ref<Transform> tailRotor;      ///< spun about its right axis
    bool canControl = true;
    bool useAccelerometer = false;

    // ---- state ----
    float altitude = 0;   ///< m from the body's origin down to the ground below
    bool landed = true;
    float rotorSpeed = 0; ///< 0..1 of full rotor speed

    // ---- messages ----
    void DisableController();
    void EnableController();
    void Horn();
    void EnableNightMode();
    void EnableAccelerometer();
    void DisableAccelerometer();

    const DriveInput& input() const { return m_input; }
    std::string validate() const;

private:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

    DriveInput m_input;
    float m_yaw = 0;      // degrees, the heading the controls hold
    float m_spin = 0;     // degrees the rotor has turned
    Ref<Rigidbody> m_body;
};

}  // namespace hunt
