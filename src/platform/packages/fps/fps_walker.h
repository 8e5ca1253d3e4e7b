#pragma once
// The shooter package's walking player: the "Horizontal" and "Vertical" axes
// move it along the ground relative to where it faces, "Mouse X" turns it and
// "Mouse Y" tilts the view it carries; it sprints, jumps, falls under gravity
// and stops short of what it walks into. It moves its transform itself (its
// body, if any, should be kinematic).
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
    float pitch = 0;            ///< degrees the view looks down (negative: up)
    float yaw = 0;              ///< degrees the body faces about +Y
    float recoilPitch = 0;      ///< degrees a shot's kick lifts the view; settles back to 0 on its own
    float recoilRecovery = 12;  ///< degrees per second the kick settles

    /// Turns the body and the view to look at `target` (the middle of its colliders, else its position).
    void AimAt(GameObject* target);
    /// Lifts the view by `degrees` (a weapon's recoil); it settles back over the next moments.
    void kick(float degrees);

private:
    void start() override;
    void update() override;
    void lateUpdate() override;
    Vec3 slide(Vec3 from, Vec3 move) const;

    float m_verticalSpeed = 0;
    float m_fallTop = 0;
};

}  // namespace hunt
