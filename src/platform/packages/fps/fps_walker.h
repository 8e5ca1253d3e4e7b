#pragma once
// The shooter package's walking player: the "Horizontal" and "Vertical" axes
// move it along the ground relative to where it faces, "Mouse X" turns it and
// "Mouse Y" tilts the view it carries; it sprints, jumps, falls under gravity
// and stops short of what it walks into. It moves its transform itself (its
// body, if any, should be kinematic). It crouches, leans round corners (its
// lean object carries a small collider that stops the lean at a wall) and
// gives the head a bob while walking.
#include <string>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/physics/physics_types.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class Transform;

class FPSWalker : public Behaviour {
public:
    static void reflect(Reflect<FPSWalker>& r);

    float walkSpeed = 4;        ///< m/s
    float sprintSpeed = 7;      ///< m/s while the sprint key is held
    float jumpSpeed = 5;        ///< m/s upwards at take-off
    float gravity = 20;         ///< m/s² while in the air
    float capsuleHeight = 2;    ///< m; the object's origin is the capsule's centre
    float capsuleRadius = 0.4f; ///< m
    float lookSensitivity = 3;  ///< degrees per unit of the mouse axes
    std::string sprintKey = "Left Shift";
    std::string jumpKey = "Space";
    std::string crouchKey = "V";  ///< held to crouch (the left Ctrl is a fire key)
    std::string leanLeftKey = "Z";   // E is the use key
    std::string leanRightKey = "X";
    float crouchSpeed = 2;      ///< m/s while crouching
    float crouchEyeDrop = 0.6f; ///< m the eye sinks while crouching
    float leanDistance = 0.4f;  ///< m the eye moves sideways at full lean
    float leanSpeed = 5;        ///< full leans per second
    float leanColliderRadius = 0.25f;  ///< m; the lean stops this far short of a wall
    Ref<Transform> leanObj;     ///< moves sideways with the lean at eye height (a head with its collider); may be empty
    float bobRate = 1.8f;       ///< head-bob cycles per second at walking speed
    float bobPitch = 0.6f;      ///< degrees the head nods at the bottom of a step
    float bobRoll = 0.4f;       ///< degrees the head rolls from side to side
    float bobHeight = 0.05f;    ///< m the eye dips at the bottom of a step
    Ref<Transform> view;         ///< the camera it carries and tilts; empty leaves the camera alone
    Vec3 viewOffset{0, 0.7f, 0}; ///< m from the object's origin to the eye
    LayerMask groundMask = kDefaultRaycastLayers;

    // ---- state ----
    bool grounded = false;
    bool jumping = false;
    bool sprinting = false;
    bool moving = false;
    bool crouched = false;      ///< NPCs notice a crouching player from nearer
    bool prone = false;         ///< lying down: noticed from nearer still
    float fallingDistance = 0;  ///< m fallen since the highest point of the current fall
    float dropTime = 0;         ///< game time it last left the ground, s
    bool crouching = false;
    float leanAmt = 0;          ///< -1 full left .. 1 full right
    float leanPos = 0;          ///< m the eye sits to the right of the body (negative: left)
    float sideInput = 0;        ///< this frame's sideways input, -1..1
    float lookDelta = 0;        ///< degrees the view turned sideways this frame
    Vec3 bobAngles{0, 0, 0};    ///< degrees of head bob now (x nod, y turn, z roll)
    float eyeDrop = 0;          ///< m the eye sits below viewOffset now (crouch and bob)
    float bodyYaw = 0;          ///< degrees the body faces; follows yaw unless freeLook
    /// Set by a camera rig that places the view itself: the walker then leaves `view` alone.
    bool viewPlacedElsewhere = false;
    /// While set, the look input turns the view only and the body keeps facing where it did
    /// (a third-person view turning round the character).
    bool freeLook = false;
    float pitch = 0;            ///< degrees the view looks down (negative: up)
    float yaw = 0;              ///< degrees the body faces about +Y
    float recoilPitch = 0;      ///< degrees a shot's kick lifts the view; settles back to 0 on its own
    float recoilRecovery = 12;  ///< degrees per second the kick settles

    /// Turns the body and the view to look at `target` (the middle of its colliders, else its position).
    void AimAt(GameObject* target);
    /// Lifts the view by `degrees` (a weapon's recoil); it settles back over the next moments.
    void kick(float degrees);
    /// The eye's position now: above the body's centre by viewOffset, less crouch and bob, moved by the lean.
    Vec3 eyePosition() const;

private:
    void start() override;
    void update() override;
    void lateUpdate() override;
    Vec3 slide(Vec3 from, Vec3 move) const;
    void placeView();
    void lean(float dt, bool on);
    void bob(float dt, float speed);

    float m_verticalSpeed = 0;
    float m_fallTop = 0;
    float m_crouchDrop = 0;  // m, eases towards crouchEyeDrop or 0
    float m_bobPhase = 0;    // cycles
    float m_bobWeight = 0;   // 0 standing still .. 1 walking
};

}  // namespace hunt
