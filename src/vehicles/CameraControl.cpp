/*
 * Places the camera each frame, at the hunter's eye or on an orbit behind the hunter, and passes
 * view-dependent state on to the weapons. lateUpdate() reads the camera key, smooths a follow
 * point into tempLerpPos, then hands it to firstPerson() or thirdPerson(). thirdPersonActive is
 * the wanted view and tpState the one last set up: where they differ, the branch that runs does
 * its one-time switch and brings tpState into line. movingTime is shared too: setting it to the
 * present makes follow() snap and keeps the landing dip off the weapon for a short while.
 */
#include "vehicles/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/fps_visible_body.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/fps_weapon_sway.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace {
constexpr float kHoldToRotate = 0.2f;    // s the camera key is held before the view turns instead of switching
constexpr float kForcedMoveGrace = 0.75f;  // s after a forced move the follow does not lag
constexpr float kRidingSmooth = 0.01f;   // s of follow lag while the hunter rides on something
constexpr float kLoadRollReturn = 32;    // roll return rate during the first second of a level
// A jump of the follow target this far (m) in one frame is a placement, not a walk.
constexpr float kForcedMoveJump = 2.0f;
}  // namespace

void CameraControl::reflect(Reflect<CameraControl>& r) {
    r.field("playerObj", &CameraControl::playerObj).field("weaponObj", &CameraControl::weaponObj);
    r.field("allowThirdPerson", &CameraControl::allowThirdPerson).field("camSmoothSpeed", &CameraControl::camSmoothSpeed);
    r.field("landTime", &CameraControl::landTime).field("landAmt", &CameraControl::landAmt);
    r.field("offset", &CameraControl::offset).field("minZoom", &CameraControl::minZoom).field("maxZoom", &CameraControl::maxZoom);
    r.field("verticalMin", &CameraControl::verticalMin).field("verticalMax", &CameraControl::verticalMax);
    r.field("horizontalRotateSpeed", &CameraControl::horizontalRotateSpeed);
    r.field("verticalRotateSpeed", &CameraControl::verticalRotateSpeed);
    r.field("sphereSizeTpCol", &CameraControl::sphereSizeTpCol).field("rayTestPadding", &CameraControl::rayTestPadding);
    r.field("fpZoomHeadHeight", &CameraControl::fpZoomHeadHeight);
    r.field("tpModeSwitchZoomDist", &CameraControl::tpModeSwitchZoomDist);
    r.field("clipMask", &CameraControl::clipMask).field("gun", &CameraControl::gun);
    r.field("CameraYawAmt", &CameraControl::CameraYawAmt).field("CameraPitchAmt", &CameraControl::CameraPitchAmt);
    r.field("CameraRollAmt", &CameraControl::CameraRollAmt).field("bobAngles", &CameraControl::bobAngles);
    r.field("dampOriginX", &CameraControl::dampOriginX).field("dampOriginY", &CameraControl::dampOriginY);
    r.field("movingTime", &CameraControl::movingTime).field("viewUnderwater", &CameraControl::viewUnderwater);
    r.field("camPos", &CameraControl::camPos).field("tempLerpPos", &CameraControl::tempLerpPos);
    r.field("lerpSpeedAmt", &CameraControl::lerpSpeedAmt).field("returnSpeedAmt", &CameraControl::returnSpeedAmt);
    r.field("horizontal", &CameraControl::horizontal).field("vertical", &CameraControl::vertical);
    r.field("zoomDistance", &CameraControl::zoomDistance).field("smoothedDistance", &CameraControl::smoothedDistance);
    r.field("targetDistance", &CameraControl::targetDistance).field("currentDistance", &CameraControl::currentDistance);
    r.field("offsetAmt", &CameraControl::offsetAmt);
    r.field("thirdPersonActive", &CameraControl::thirdPersonActive).field("tpState", &CameraControl::tpState);
    r.field("tpSwitching", &CameraControl::tpSwitching).field("rotating", &CameraControl::rotating);
    r.field("idleRotating", &CameraControl::idleRotating).field("rotated", &CameraControl::rotated);
    r.field("gunDown", &CameraControl::gunDown);
}

void CameraControl::start() {
    // The hunter is the one the main camera's control names (usually this one's own).
    if (GameObject* main = core().findWithTag("MainCamera"))
        if (CameraControl* c = main->getComponent<CameraControl>(); c && c->playerObj) playerObj = c->playerObj;
    GameObject* player = playerObj.get();
    if (!player) {
        core().log().engineWarning("{}: CameraControl has no playerObj; the camera stays where it is", gameObject().path());
        return;
    }
    // lateUpdate() returns while m_player is empty, so the early return above leaves the whole
    // control idle.
    m_player = &player->transform();
    m_walker = player->getComponent<FPSWalker>();
    m_input = player->getComponent<FPSInputControl>();
    m_body = player->getComponent<FPSVisibleBody>();
    if (GameObject* w = weaponObj.get()) {
        m_sway = w->getComponentInChildren<FPSWeaponSway>(true);
        m_holder = w->getComponentInChildren<PlayerWeapons>(true);
        // Gathered here so that zoomed() can run through a list instead of searching the hierarchy
        // at each call.
        for (FPSWeapon* weapon : w->getComponentsInChildren<FPSWeapon>(true)) m_weapons.push_back(weapon);
    }
    // Claims the view from the walker, so that the two do not both place it; onDisable() gives it
    // back.
    if (FPSWalker* walker = m_walker.get()) walker->viewPlacedElsewhere = true;
    land.duration = landTime;
    land.amount = landAmt;
    zoomDistance = 0;
    currentDistance = 0;
    // offsetAmt is the working copy that thirdPerson() bends during a switch; offset keeps the
    // value it eases back to.
    offsetAmt = offset;
}

void CameraControl::onDisable() {
    // The walker takes its view back while nothing else places it.
    if (FPSWalker* walker = m_walker.get()) walker->viewPlacedElsewhere = false;
}

// Yaw turns about the vertical and pitch about the already turned side axis, so the horizon stays
// level. Negative pitch looks up, which is why recoil is subtracted: pitch -80 with a recoil of 10
// would give -90 and is held at -85.
Quat CameraControl::look() const {
    const FPSWalker* w = m_walker.get();
    if (!w) return transform().rotation();
    return angleAxis(w->yaw, {0, 1, 0}) * angleAxis(std::max(-85.0f, w->pitch - w->recoilPitch), {1, 0, 0});
}

bool CameraControl::zoomed() const {
    for (const Ref<FPSWeapon>& w : m_weapons)
        if (const FPSWeapon* weapon = w.get(); weapon && weapon->aiming) return true;
    return false;
}

void CameraControl::lateUpdate() {
    Transform* player = m_player.get();
    if (!player) return;
    const Time& time = core().time();
    const float now = static_cast<float>(time.time);
    const float dt = time.deltaTime;
    const float sdt = time.smoothDeltaTime;
    // A paused game leaves the view exactly where it was; only the landing clock below runs.
    if (time.timeScale > 0 && dt > 0 && sdt > 0 && now > 0) {
        // The key comes before the follow and the view, so a press that enters third person takes
        // effect in the same frame.
        if (allowThirdPerson) cameraKey(now);
        CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;  // no camera animation plays here
        follow(now, dt, sdt);
        if (!thirdPersonActive) firstPerson(dt);
        else thirdPerson(now, sdt);
    }
    landing(now, dt);
    // Comes after thirdPerson(), which can end third person, so the weapons are told the mode that
    // the next frame starts with.
    handWeapons();
}

void CameraControl::handWeapons() {
    PlayerWeapons* holder = m_holder.get();
    if (!holder) return;
    // Over the shoulder the wheel is the zoom, and shots leave from the hunter's head towards
    // what the crosshair lies on; a third-person body playing meanwhile holds the weapons itself.
    holder->wheelSelects = !thirdPersonActive;
    if (holder->wielder) return;
    const FPSWalker* w = m_walker.get();
    // The lean object stands for the head when the walker has one; otherwise the hunter's own
    // transform does.
    Transform* head = w && w->leanObj ? w->leanObj.get() : m_player.get();
    holder->shotOrigin = thirdPersonActive ? head : nullptr;
}

// One key has three uses. In first person a press enters third person at once. In third person a
// release within 0.2 s sets tpSwitching, which lets thirdPerson() glide back to the eye, while a
// longer hold sets rotating until the release. Pressed at 10.0 s and released at 10.1 s is a tap;
// still held at 10.3 s, it turns the view. tpPressState is true once a press is used up.
void CameraControl::cameraKey(float now) {
    const FPSInputControl* in = m_input.get();
    const bool pressed = in ? in->cameraPressed() : false;
    const bool held = in ? in->cameraHeld() : false;
    if (pressed) {
        tpPressTime = now;
        tpPressState = false;
        if (!thirdPersonActive) {
            thirdPersonActive = true;
            tpPressState = true;  // this press has done its work: its release is no tap
        }
    }
    if (!held) {
        if (now < tpPressTime + kHoldToRotate && !tpPressState) {
            if (thirdPersonActive) tpSwitching = true;
            else thirdPersonActive = true;
        }
        rotating = false;
        if (idleRotating) rotated = false;
        // This branch runs on every frame with the key up, so without the mark the frames left in
        // the 0.2 s window would count as further taps.
        tpPressState = true;
    } else if (now > tpPressTime + kHoldToRotate) {
        rotating = true;
    }
}

void CameraControl::follow(float now, float dt, float sdt) {
    Transform& player = *m_player.get();
    const FPSWalker* w = m_walker.get();
    // Leaning shifts the follow point in first person only; the orbit stays centred on the body.
    targetPos = thirdPersonActive || !w ? player.position() : player.position() + player.right() * w->leanPos;
    // The hunter was put somewhere (got out of the vehicle, was parked): the view goes with it
    // at once instead of sweeping across the level.
    if (m_followed && distance(targetPos, m_lastTarget) > kForcedMoveJump) movingTime = now;
    m_lastTarget = targetPos;
    // Before a first target is stored there is nothing to compare with, so the jump test waits for
    // this flag.
    m_followed = true;

    float smooth = lerpSpeedAmt;
    if (now < movingTime + kForcedMoveGrace) {
        // Changes between first and third person set movingTime as well, so the follow also snaps
        // for 0.75 s after each of them.
        smooth = 0;
    } else {
        const bool normalPlace = player.parent() == nullptr;
        // The lag changes by at most 1 per second, so going from 0 to 0.1 takes a tenth of a
        // second and the view does not lurch when the grace ends. A hunter with a parent object
        // counts as riding.
        smooth = moveTowards(smooth, normalPlace ? camSmoothSpeed : kRidingSmooth, dt);
    }
    lerpSpeedAmt = smooth;
    if (smooth <= 0) {
        tempLerpPos = targetPos;
        // Speed gathered before the snap is dropped; otherwise smoothDamp() would start from it
        // when the lag returns.
        dampVel = Vec3(0);
    } else {
        tempLerpPos = smoothDamp(tempLerpPos, targetPos, dampVel, smooth, kNoSpeedLimit, sdt);
    }
}

void CameraControl::firstPerson(float dt) {
    Transform& cam = transform();
    Transform& player = *m_player.get();
    FPSWalker* w = m_walker.get();
    FPSWeaponSway* sway = m_sway.get();
    // The walker's crouch and bob set where the eye sits above the body's centre.
    if (w) {
        dampOriginY = w->viewOffset.y - w->eyeDrop;
        bobAngles = w->bobAngles * (dt * returnSpeedAmt);
    }
    camPos = tempLerpPos + player.right() * dampOriginX + Vec3(0, dampOriginY, 0);

    if (tpState) {
        // Back from third person: the look carries on from where the orbit looked.
        movingTime = static_cast<float>(core().time().time);
        if (w) {
            // The orbit's angle can be negative, so it is brought into one turn first. The body
            // gets the same yaw, so hunter and view face the same way from the first frame.
            w->yaw = repeat(horizontal, 360);
            w->bodyYaw = w->yaw;
            w->pitch = std::clamp(vertical, -85.0f, 85.0f);
            // `vertical` already has the recoil taken off, so leaving recoilPitch as it was would
            // make look() subtract it twice.
            w->recoilPitch = 0;
            w->freeLook = false;
        }
        if (sway) {
            sway->setEnabled(true);
            sway->localRaise = sway->localSide = 0;
        }
        if (FPSVisibleBody* body = m_body.get()) body->showThirdPerson(false);
        tempCamAngles = Quat(1, 0, 0, 0);
        tpState = false;
    }
    if (w) w->freeLook = false;

    returnSpeedAmt = core().time().timeSinceLevelLoad < 1 ? kLoadRollReturn
                     : sway ? (viewUnderwater ? sway->swimRollReturnSpeed : sway->rollReturnSpeed)
                            : 4.0f;
    const float scale = core().time().timeScale;
    const bool sprinting = w && w->sprinting;
    if (sway) {
        if (sprinting) {
            rollAmt = sway->sprintStrafeRoll;
            // At normal speed (1 - scale) is 0 and sprinting adds no look roll; at half speed the
            // amount is -500 times bulletTimeLookRoll.
            lookRollAmt = (1 - scale) * -1000 * sway->bulletTimeLookRoll;
        } else {
            rollAmt = sway->walkStrafeRoll;
            // Half speed gives -250 times bulletTimeLookRoll here, half the sprinting amount.
            // Under water the slow-motion roll is skipped and the swimming value applies.
            if (!viewUnderwater && scale < 1) lookRollAmt = (1 - scale) * -500 * sway->bulletTimeLookRoll;
            else lookRollAmt = -100 * (viewUnderwater ? sway->swimLookRoll : sway->lookRoll);
        }
    }

    // The roll eases back to level, then this frame's lean, strafe, look and bob push it again.
    const float r = returnSpeedAmt;
    // Return and pushes share the factor dt * r, so a steady push settles at a fixed angle. With
    // dt 0.02 and a rate of 4 the factor is 0.08: a leanAmt of 1 adds -0.24 degrees a frame while
    // 8 % is taken away, which balances at -3 degrees. The cap at 1 keeps a long frame from
    // overshooting level.
    const Quat settled = slerp(tempCamAngles, Quat(1, 0, 0, 0), std::min(1.0f, dt * r));
    Vec3 e = quatToEuler(settled);
    const auto signedDeg = [](float a) { return a > 180 ? a - 360 : a; };
    e = Vec3(signedDeg(e.x), signedDeg(e.y), signedDeg(e.z));
    const float lean = w ? w->leanAmt : 0.0f;
    const float side = w ? w->sideInput : 0.0f;
    const float aimSide = sway ? sway->localSide : 0.0f;
    e.x = e.x - bobAngles.x + CameraPitchAmt * dt * 75;
    e.y = e.y + bobAngles.y + CameraYawAmt * dt * 75;
    e.z = e.z - bobAngles.z + CameraRollAmt * dt * 75 - 3 * lean * dt * r - side * rollAmt * dt * r - aimSide * lookRollAmt * dt * r;
    tempCamAngles = eulerToQuat(e);

    cam.setPosition(camPos);
    // Multiplied on the right, the roll and bob act about the camera's own axes after the look; in
    // the other order they would tilt it about the world's axes.
    cam.setRotation(look() * tempCamAngles);
}

void CameraControl::thirdPerson(float now, float sdt) {
    Transform& cam = transform();
    Transform& player = *m_player.get();
    FPSWalker* w = m_walker.get();
    FPSWeaponSway* sway = m_sway.get();
    const float scale = core().time().timeScale;
    camPos = tempLerpPos;

    // Runs once on entering third person. The zoom starts 0.2 short of tpModeSwitchZoomDist, or
    // 1.0 short when sprinting, and the easing below carries it out to half of maxZoom.
    if (!tpState) {
        movingTime = now;
        camRotation = look();
        currentDistance = 0;
        zoomDistance = maxZoom * 0.5f;
        smoothedDistance = tpModeSwitchZoomDist - (w && w->sprinting ? 1.0f : 0.2f);
        if (sway) sway->setEnabled(false);
        if (FPSVisibleBody* body = m_body.get()) body->showThirdPerson(true);
        tpState = true;
    }

    // firstPerson() takes the look back from these two on the way out, so they have to follow the
    // walker on every third-person frame.
    horizontal = w ? w->yaw : 0;
    vertical = w ? w->pitch - w->recoilPitch : 0;
    vertical = onfoot::clampAngle(vertical, verticalMin, verticalMax);
    horizontal = onfoot::clampAngle(horizontal, -360, 360);
    // The look itself stays inside the orbit's limits, so turning back answers at once.
    if (w) w->pitch = std::clamp(w->pitch, verticalMin, verticalMax);

    smoothedDistance = lerp(smoothedDistance, zoomDistance, sdt * 9);
    // The point above the hunter from which the line of sight is tested back along the orbit.
    targetPos2 = camPos + player.up() * (offsetAmt.y * 1.25f);
    const Quat aim = angleAxis(horizontal, {0, 1, 0}) * angleAxis(vertical, {1, 0, 0});
    // Dividing by the time scale keeps the turn rate up in slow motion: a step of 1/60 s at scale
    // 1 covers 35 % of the gap, and so does 1/120 s at scale 0.5. lateUpdate() lets no scale of 0
    // through to this division.
    camRotation = slerp(camRotation, aim, std::min(1.0f, sdt * 0.35f * 60 / scale));
    // Backwards plus a sideways share for the shoulder offset: with offsetAmt.x 0.5 and a distance
    // of 2 the share is 0.25, and over that distance it makes 0.5 again. At distance 0 the last
    // direction is kept, which avoids the division.
    if (smoothedDistance != 0) direction = camRotation * (Vec3(0, 0, -1) - Vec3(1, 0, 0) * (offsetAmt.x / smoothedDistance));

    // The way back glides in first: the zoom is aimed at tpModeSwitchZoomDist and the offset at
    // head height, and the view changes over only when the eased distance is less than 0.2 above
    // that mark.
    if (tpSwitching) {
        const float k = std::min(1.0f, sdt * 6);
        offsetAmt.x = lerp(offsetAmt.x, 0.0f, k);
        offsetAmt.y = lerp(offsetAmt.y, fpZoomHeadHeight, k);
        zoomDistance = tpModeSwitchZoomDist;
        currentDistance = smoothDamp(currentDistance, 0.0f, distanceVelocity, 0.075f, kNoSpeedLimit, sdt);
        if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
            // With these at 0, the placement at the end of this call puts the camera straight
            // above the follow point, at offsetAmt.y.
            zoomDistance = smoothedDistance = targetDistance = currentDistance = 0;
            const float capsule = w ? w->capsuleHeight : 2.0f;
            targetPos2 = camPos + player.up() * (offsetAmt.y * capsule * 0.5f);
            thirdPersonActive = false;
            tpSwitching = false;  // the next frame is first person, still marked as just back
        }
    } else {
        // The sideways share makes direction longer than 1, so it is normalised for the test; a
        // length near 0 skips the test and gives 0.
        const float len = magnitude(direction);
        targetDistance = len > 1e-5f ? onfoot::lineOfSightCorrection(core().service<PhysicsWorld>(), targetPos2, direction / len, zoomDistance,
                                                                     sphereSizeTpCol, rayTestPadding, clipMask)
                                     : 0.0f;
        // The eased value may be at most 0.5 above its target. If the target drops from 0 to -3,
        // the result is -2.5 or less in that same frame, so a sudden pull-in is mostly immediate,
        // while moving out again keeps its full easing.
        currentDistance = std::min(targetDistance + 0.5f,
                                   smoothDamp(currentDistance, targetDistance, distanceVelocity, 0.15f, kNoSpeedLimit, sdt));
        const float k = std::min(1.0f, sdt * 6);
        offsetAmt = Vec2(lerp(offsetAmt.x, offset.x, k), lerp(offsetAmt.y, offset.y, k));
        // A wheel reading of 0.1 brings the camera 0.5 nearer, within the zoom limits.
        zoomDistance = std::clamp(zoomDistance - 5 * core().input().getAxis("Mouse ScrollWheel"), minZoom, maxZoom);
    }

    // Moving, shooting or aiming turns the hunter with the view; standing still, the view circles it.
    const Input& in = core().input();
    // With no input component the raw axes count; one that is present but disabled silences moving
    // and firing here.
    const bool onInput = !m_input || m_input->enabled();
    const bool moveInput = onInput && (in.getAxis("Horizontal") != 0 || in.getAxis("Vertical") != 0);
    const bool fire = onInput && (in.getKey("Fire1") || (in.getMouseButton(0) && !in.pointerOverUi()));
    const bool acting = !rotating && (moveInput || fire || zoomed());
    if (acting) {
        if (!angleState) {
            // Reached on the first acting frame only, thanks to angleState. After a turn of the
            // view made while walking, the look goes back to the body's heading, so the hunter
            // keeps course.
            if (rotated && w) {
                w->yaw = w->bodyYaw;
                rotated = false;
            }
            if (FPSVisibleBody* body = m_body.get()) body->camModeSwitchTime = now;
            angleState = true;
        }
        idleRotating = false;
        if (w) w->freeLook = false;
    } else {
        angleState = false;
        // Separates turning while moving from turning at rest: once idleRotating is set, releasing
        // the key makes cameraKey() drop rotated, and the look is then not pulled back to the
        // body.
        if (rotating && moveInput) rotated = true;
        else idleRotating = true;
        if (w) w->freeLook = true;
    }
    cam.setRotation(camRotation);
    cam.setPosition(camPos + direction * (currentDistance + smoothedDistance) + player.up() * offsetAmt.y);

    if (sway && !(w && w->moving)) sway->localSide = sway->localRaise = 0;
}

void CameraControl::landing(float now, float dt) {
    const FPSWalker* w = m_walker.get();
    // Copied each frame, so a change to landTime or landAmt works while the game runs.
    land.duration = landTime;
    land.amount = landAmt;
    gunDown = land.step(now, dt, w ? w->fallingDistance : 0.0f, w && w->jumping, zoomed());
    // During the 0.75 s grace the weapon gets 0, so being placed somewhere does not dip it like a
    // landing; gunDown itself still holds the real value.
    if (FPSWeaponSway* sway = m_sway.get()) sway->jumpAmt = now >= movingTime + kForcedMoveGrace ? gunDown : 0.0f;
}

}  // namespace hunt
