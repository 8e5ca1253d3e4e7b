#pragma once
// A third-person body that takes the player's weapons while it is played: its
// camera circles behind its shoulder with the look input (the wheel zooms, walls
// pull the camera in), the crosshair sits on that camera, and the weapon in hand
// fires from the body's shoulder towards what the crosshair lies on, by the same
// hit step as in first person. While it is off the weapons go back to the player.
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/physics/physics_types.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class PlayerWeapons;
class Transform;

class FPSThirdPersonShooter : public Behaviour {
public:
    static void reflect(Reflect<FPSThirdPersonShooter>& r);

    Ref<PlayerWeapons> weapons;  ///< empty: the scene's first weapon holder
    Ref<Transform> view;         ///< the camera over the shoulder
    Ref<Transform> shoulder;     ///< where shots leave the body; empty: the body's origin
    Ref<GameObject> muzzleFlash; ///< shown for muzzleFlashTime after each shot; may be empty
    float muzzleFlashTime = 0.05f;  ///< s
    Vec3 pivot{0, 0.65f, 0};     ///< m above the body's origin the camera circles
    Vec3 viewOffset{0.55f, 0.35f, 0};  ///< m to the right and above the pivot, before the distance back
    float distance = 3.6f;       ///< m behind the pivot
    float minDistance = 1.45f;
    float maxDistance = 8;
    float zoomPerWheel = 5;      ///< m per unit of the wheel axis
    float minPitch = -40;        ///< degrees the view may look up (negative) ..
    float maxPitch = 60;         ///< .. and down
    float wallPadding = 0.25f;   ///< m the camera keeps in front of a wall behind the body
    LayerMask clipMask = kDefaultRaycastLayers;  ///< layers that push the camera in

    // ---- state ----
    float shownDistance = 0;     ///< m the camera sits behind the pivot now (after walls)

private:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    PlayerWeapons* holder();
    void placeView();
    void flash();

    Ref<PlayerWeapons> m_holder;
    int m_seenShots = -1;
    float m_flashUntil = -1;
};

}  // namespace hunt
