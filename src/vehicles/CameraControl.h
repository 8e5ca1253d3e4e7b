#pragma once
// The on-foot camera of the first-person hunter, on the main camera. Each frame
// it places the view at the hunter's eyes (smoothed, with lean, strafe and look
// roll, head bob and a dip on landing) or over the hunter's shoulder, where it
// orbits with the look input, zooms, pulls in front of walls and blends back to
// the eyes. A tap of the camera key switches between the two; holding it in
// third person turns the view round the hunter without turning the hunter.
// The walker's look angles are the view's; the walker stops placing the view
// itself while this drives it.
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/physics/physics_types.h"
#include "vehicles/OnFootView.h"

namespace hunt {

template <class T> class Reflect;
class FPSInputControl;
class FPSPlayer;
class FPSVisibleBody;
class FPSWalker;
class FPSWeapon;
class FPSWeaponSway;
class GameObject;
class PlayerWeapons;
class Transform;

class CameraControl : public Behaviour {
public:
    static void reflect(Reflect<CameraControl>& r);

    Ref<GameObject> playerObj;   // the hunter
    Ref<GameObject> weaponObj;   // holds the hunter's weapons
    bool allowThirdPerson = true;
    float camSmoothSpeed = 0.075f;  // s, smoothing time of the first-person follow
    float landTime = 0.35f;         // s
    float landAmt = 20;             // per second
    Vec2 offset{0, 0};              // third-person side (x) and height (y), m
    float minZoom = 1.45f;
    float maxZoom = 10;
    float verticalMin = -25;        // degrees the orbit may look up (negative) ..
    float verticalMax = 85;         // .. and down
    float horizontalRotateSpeed = 5;
    float verticalRotateSpeed = 5;
    float sphereSizeTpCol = 0.3f;   // m
    float rayTestPadding = -0.5f;   // m added to the wall distance
    float fpZoomHeadHeight = 1.27f;
    float tpModeSwitchZoomDist = 0.65f;
    LayerMask clipMask{0};          // layers that block the third-person view
    Ref<GameObject> gun;            // kept with the camera; not read

    // ---- written by the hunter's other parts ----
    float CameraYawAmt = 0;
    float CameraPitchAmt = 0;
    float CameraRollAmt = 0;
    Vec3 bobAngles{0, 0, 0};  // degrees per frame of head bob
    float dampOriginX = 0;    // m, sideways eye offset
    float dampOriginY = 0;    // m, vertical eye offset
    float movingTime = 0;     // game time the hunter was last moved by force (placed, not walked), s
    bool viewUnderwater = false;

    // ---- state ----
    Vec3 targetPos{1, 1, 1};
    Vec3 tempLerpPos{1, 1, 1};
    Vec3 dampVel{0, 0, 0};
    float lerpSpeedAmt = 0;
    Vec3 camPos{0, 0, 0};
    Vec3 targetPos2{0, 0, 0};
    Vec3 direction{0, 0, -1};
    Quat camRotation{1, 0, 0, 0};
    Quat tempCamAngles{1, 0, 0, 0};
    float returnSpeedAmt = 4;
    float rollAmt = 0;
    float lookRollAmt = 0;
    float horizontal = 0;
    float vertical = 0;  // degrees the view looks down
    float zoomDistance = 0;
    float smoothedDistance = 0;
    float targetDistance = 0;
    float currentDistance = 0;
    float distanceVelocity = 0;
    Vec2 offsetAmt{0, 0};
    bool thirdPersonActive = false;
    bool tpState = false;
    bool tpSwitching = false;
    bool rotating = false;
    bool idleRotating = false;
    bool rotated = false;
    bool angleState = false;
    bool tpPressState = true;
    float tpPressTime = 0;
    onfoot::LandingDip land;
    float gunDown = 0;

private:
    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void cameraKey(float now);
    void follow(float now, float dt, float sdt);
    void firstPerson(float dt);
    void thirdPerson(float now, float sdt);
    void landing(float now, float dt);
    bool zoomed() const;
    Quat look() const;
    void handWeapons();

    Ref<Transform> m_player;
    Ref<FPSWalker> m_walker;
    Ref<FPSInputControl> m_input;
    Ref<FPSWeaponSway> m_sway;
    Ref<FPSVisibleBody> m_body;
    Ref<PlayerWeapons> m_holder;
    std::vector<Ref<FPSWeapon>> m_weapons;  // every weapon the hunter carries, in hand or not
    Vec3 m_lastTarget{0, 0, 0};
    bool m_followed = false;
};

}  // namespace hunt
