#pragma once
// The shooter package's gun sway on the object that holds the weapons: the
// weapons lag a little behind the look and the walk, and drop when the camera
// says the player has just landed. It also carries the values a camera rig
// reads for the view's roll while strafing and turning.
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class FPSWalker;

class FPSWeaponSway : public Behaviour {
public:
    static void reflect(Reflect<FPSWeaponSway>& r);

    Ref<FPSWalker> walker;           ///< whose look and walk the weapons follow; empty: the first walker in the scene
    float swayAmount = 0.004f;       ///< m the weapons shift per degree the view turns
    float maxSway = 0.06f;           ///< m
    float swaySpeed = 6;             ///< per second the sway settles
    // Roll of the view (degrees) that a camera rig applies.
    float sprintStrafeRoll = 2.5f;   ///< per unit of sideways input while sprinting
    float walkStrafeRoll = 1.5f;     ///< per unit of sideways input while walking
    float lookRoll = 0.3f;           ///< times 100 per metre of sideways sway
    float bulletTimeLookRoll = 0.3f; ///< the same, with the game slowed
    float swimLookRoll = 0.15f;
    float rollReturnSpeed = 4;       ///< per second the view's roll returns
    float swimRollReturnSpeed = 2;

    // ---- state ----
    float localSide = 0;   ///< m the weapons sit sideways of their rest place
    float localRaise = 0;  ///< m they sit above it
    float jumpAmt = 0;     ///< m they drop after a landing (negative), written by the camera

private:
    void start() override;
    void update() override;

    Vec3 m_rest{0, 0, 0};
};

}  // namespace hunt
