/*
 * Lends the weapon holder to a third-person body while that body is enabled. onEnable() puts this
 * body, its camera and its shot origin into the holder, and onDisable() takes them out again. In
 * between, lateUpdate() applies zoom and pitch limits, places the camera from the walker's angles
 * and then runs the muzzle flash off the weapon's shot counter. The holder found on enabling is
 * kept in m_holder for the other steps.
 */
#include "platform/packages/fps/fps_third_person_shooter.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/object/transform.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace {
constexpr float kViewSphere = 0.2f;  // m, radius of the camera's wall probe
}  // namespace

void FPSThirdPersonShooter::reflect(Reflect<FPSThirdPersonShooter>& r) {
    r.field("weapons", &FPSThirdPersonShooter::weapons).field("view", &FPSThirdPersonShooter::view);
    r.field("shoulder", &FPSThirdPersonShooter::shoulder);
    r.field("muzzleFlash", &FPSThirdPersonShooter::muzzleFlash).field("muzzleFlashTime", &FPSThirdPersonShooter::muzzleFlashTime);
    r.field("pivot", &FPSThirdPersonShooter::pivot).field("viewOffset", &FPSThirdPersonShooter::viewOffset);
    r.field("distance", &FPSThirdPersonShooter::distance);
    r.field("minDistance", &FPSThirdPersonShooter::minDistance).field("maxDistance", &FPSThirdPersonShooter::maxDistance);
    r.field("zoomPerWheel", &FPSThirdPersonShooter::zoomPerWheel);
    r.field("minPitch", &FPSThirdPersonShooter::minPitch).field("maxPitch", &FPSThirdPersonShooter::maxPitch);
    r.field("wallPadding", &FPSThirdPersonShooter::wallPadding).field("clipMask", &FPSThirdPersonShooter::clipMask);
    r.field("shownDistance", &FPSThirdPersonShooter::shownDistance);
}

PlayerWeapons* FPSThirdPersonShooter::holder() {
    // Looked up only while m_holder is empty, so a later change of `weapons` is not followed as
    // long as the first holder stands.
    if (!m_holder) m_holder = weapons ? weapons.get() : core().findFirst<PlayerWeapons>();
    return m_holder.get();
}

void FPSThirdPersonShooter::onEnable() {
    PlayerWeapons* h = holder();
    if (!h) {
        core().log().engineWarning("{}: FPSThirdPersonShooter finds no weapon holder; the body cannot shoot", gameObject().path());
        return;
    }
    h->wielder = &gameObject();
    h->aimView = view;
    h->shotOrigin = shoulder ? shoulder : Ref<Transform>(&transform());
    const FPSWeapon* w = h->weaponInHand();
    // Starting from the present count keeps shots fired before this body took over from flashing
    // here; -1 means no weapon in hand.
    m_seenShots = w ? w->shotsFired : -1;
    if (GameObject* f = muzzleFlash.get()) f->setActive(false);
    placeView();  // the first frame already looks over the shoulder
}

void FPSThirdPersonShooter::onDisable() {
    PlayerWeapons* h = m_holder.get();
    // Clears the holder only if this body still wields it: another body enabled first may have put
    // itself in, and its entries must stay.
    if (!h || h->wielder.get() != &gameObject()) return;
    h->wielder = nullptr;
    h->aimView = nullptr;
    h->shotOrigin = nullptr;
}

void FPSThirdPersonShooter::lateUpdate() {
    if (fps::inputOn(gameObject()) && core().time().timeScale > 0) {
        // A positive wheel value brings the camera closer: from 3.6 m, 0.1 on the axis at 5 m per
        // unit gives 3.1 m.
        distance = std::clamp(distance - zoomPerWheel * core().input().getAxis("Mouse ScrollWheel"), minDistance, maxDistance);
        // The walker itself allows steeper angles. Without this its pitch would run on past the
        // view's limit, and the mouse would have to undo that before the view moved again.
        if (FPSWalker* w = getComponent<FPSWalker>()) w->pitch = std::clamp(w->pitch, minPitch, maxPitch);
    }
    placeView();
    flash();
}

void FPSThirdPersonShooter::placeView() {
    Transform* v = view.get();
    if (!v) return;
    const FPSWalker* w = getComponent<FPSWalker>();
    const float yaw = w ? w->yaw : transform().eulerAngles().y;
    // Negative pitch looks up, so recoil lifts the view: pitch 10 with recoil 4 shows 6. The clamp
    // comes after it, so a kick cannot pass minPitch either.
    const float pitch = w ? std::clamp(w->pitch - w->recoilPitch, minPitch, maxPitch) : 0.0f;
    // Pitch applies first and yaw then turns the result about the world's up axis, which keeps the
    // horizon level.
    const Quat look = angleAxis(yaw, {0, 1, 0}) * angleAxis(pitch, {1, 0, 0});
    // The camera hangs behind a point beside the head; a wall behind the body pulls it in.
    const Vec3 centre = transform().position() + pivot + look * Vec3(viewOffset.x, viewOffset.y, 0);
    const Vec3 back = look * Vec3(0, 0, -1);
    // The cast reaches wallPadding further than the camera, so a wall just behind it counts too:
    // at 3.6 m with 0.25 m padding, a hit at 3.7 m gives 3.45 m. Walls may bring it nearer than
    // minDistance, down to 0.
    float d = distance;
    RaycastHit hit;
    // The body's own capsule overlaps the probe where it starts, so it is never hit.
    if (core().service<PhysicsWorld>().sphereCast(centre, kViewSphere, back, &hit, distance + wallPadding, clipMask, QueryTriggers::Ignore))
        d = std::max(0.0f, std::min(distance, hit.distance - wallPadding));
    shownDistance = d;
    v->setPosition(centre + back * d);
    v->setRotation(look);
}

void FPSThirdPersonShooter::flash() {
    GameObject* f = muzzleFlash.get();
    PlayerWeapons* h = m_holder.get();
    const FPSWeapon* w = h ? h->weaponInHand() : nullptr;
    const float now = static_cast<float>(core().time().time);
    const int shots = w ? w->shotsFired : -1;
    if (shots != m_seenShots) {
        // A new shot of a firearm (not a change of weapon in hand, nor a blade or a bow).
        if (f && w && w->muzzleFlash && shots > m_seenShots && m_seenShots >= 0) {
            f->setActive(true);
            m_flashUntil = now + muzzleFlashTime;
        }
        // Taken over even when no flash is shown, so each change of the count is judged once.
        m_seenShots = shots;
    }
    if (f && f->activeSelf() && now >= m_flashUntil) f->setActive(false);
}

}  // namespace hunt
