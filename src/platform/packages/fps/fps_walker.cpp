#include "platform/packages/fps/fps_walker.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace {
constexpr float kSkin = 0.02f;      // m kept between the capsule and what it walks into
constexpr float kSnapDown = 0.3f;   // m a walker on the ground follows the ground down (steps, slopes)
constexpr float kStepHeight = 0.3f; // m of step or bump the walker's sweep passes over
constexpr float kMaxPitch = 85;
}  // namespace

void FPSWalker::reflect(Reflect<FPSWalker>& r) {
    r.field("walkSpeed", &FPSWalker::walkSpeed).field("sprintSpeed", &FPSWalker::sprintSpeed);
    r.field("jumpSpeed", &FPSWalker::jumpSpeed).field("gravity", &FPSWalker::gravity);
    r.field("capsuleHeight", &FPSWalker::capsuleHeight).field("capsuleRadius", &FPSWalker::capsuleRadius);
    r.field("lookSensitivity", &FPSWalker::lookSensitivity);
    r.field("sprintKey", &FPSWalker::sprintKey).field("jumpKey", &FPSWalker::jumpKey).field("crouchKey", &FPSWalker::crouchKey);
    r.field("leanLeftKey", &FPSWalker::leanLeftKey).field("leanRightKey", &FPSWalker::leanRightKey);
    r.field("crouchSpeed", &FPSWalker::crouchSpeed).field("crouchEyeDrop", &FPSWalker::crouchEyeDrop);
    r.field("leanDistance", &FPSWalker::leanDistance).field("leanSpeed", &FPSWalker::leanSpeed);
    r.field("leanColliderRadius", &FPSWalker::leanColliderRadius).field("leanObj", &FPSWalker::leanObj);
    r.field("bobRate", &FPSWalker::bobRate).field("bobPitch", &FPSWalker::bobPitch);
    r.field("bobRoll", &FPSWalker::bobRoll).field("bobHeight", &FPSWalker::bobHeight);
    r.field("view", &FPSWalker::view).field("viewOffset", &FPSWalker::viewOffset).field("groundMask", &FPSWalker::groundMask);
    r.field("grounded", &FPSWalker::grounded).field("jumping", &FPSWalker::jumping);
    r.field("sprinting", &FPSWalker::sprinting).field("moving", &FPSWalker::moving);
    r.field("fallingDistance", &FPSWalker::fallingDistance).field("dropTime", &FPSWalker::dropTime);
    r.field("pitch", &FPSWalker::pitch).field("yaw", &FPSWalker::yaw);
    r.field("recoilPitch", &FPSWalker::recoilPitch).field("recoilRecovery", &FPSWalker::recoilRecovery);
    r.field("crouching", &FPSWalker::crouching).field("leanAmt", &FPSWalker::leanAmt).field("leanPos", &FPSWalker::leanPos);
    r.field("sideInput", &FPSWalker::sideInput).field("lookDelta", &FPSWalker::lookDelta);
    r.field("bobAngles", &FPSWalker::bobAngles).field("eyeDrop", &FPSWalker::eyeDrop).field("bodyYaw", &FPSWalker::bodyYaw);
    r.field("viewPlacedElsewhere", &FPSWalker::viewPlacedElsewhere).field("freeLook", &FPSWalker::freeLook);
    r.op("AimAt", &FPSWalker::AimAt);
}

void FPSWalker::start() {
    yaw = transform().eulerAngles().y;
    bodyYaw = yaw;
    m_fallTop = transform().position().y;
}

/// Moves as far as the capsule goes along `move`, then slides along what stopped it.
Vec3 FPSWalker::slide(Vec3 from, Vec3 move) const {
    PhysicsWorld& physics = core().service<PhysicsWorld>();
    const float half = capsuleHeight / 2;
    // The whole capsule sweeps, from knee height up: a beam at head height stops it as a wall does,
    // while low ground and steps below the knee do not.
    const float bottom = -half + capsuleRadius + kStepHeight;
    const float top = std::max(bottom, half - capsuleRadius);
    for (int pass = 0; pass < 2; ++pass) {
        const float length = magnitude(move);
        if (length < 1e-5f) break;
        RaycastHit hit;
        if (!physics.capsuleCast(from + Vec3(0, bottom, 0), from + Vec3(0, top, 0), capsuleRadius, move, &hit, length + kSkin, groundMask,
                                 QueryTriggers::Ignore, &transform())) {
            from += move;
            break;
        }
        const float travel = std::max(0.0f, hit.distance - kSkin);
        from += move * (travel / length);
        const Vec3 rest = move * (1 - travel / length);
        move = projectOnPlane(Vec3(rest.x, 0, rest.z), Vec3(hit.normal.x, 0, hit.normal.z));
    }
    return from;
}

void FPSWalker::update() {
    const float dt = core().time().deltaTime;
    const Input& in = core().input();
    Transform& t = transform();
    // With its input switched off the body still falls and lands; it only stops listening.
    const bool on = fps::inputOn(gameObject());
    const auto axis = [&](const char* name) { return on ? in.getAxis(name) : 0.0f; };

    const float turn = axis("Mouse X") * lookSensitivity;
    lookDelta = turn;
    yaw = repeat(yaw + turn, 360);
    pitch = std::clamp(pitch - axis("Mouse Y") * lookSensitivity, -kMaxPitch, kMaxPitch);
    recoilPitch = std::max(0.0f, recoilPitch - recoilRecovery * dt);
    if (!freeLook) bodyYaw = yaw;

    Vec3 wish(axis("Horizontal"), 0, axis("Vertical"));
    if (magnitude(wish) > 1) wish = normalized(wish);
    sideInput = wish.x;
    moving = magnitude(wish) > 0.01f;
    crouching = on && in.getKey(crouchKey);
    sprinting = moving && on && !crouching && in.getKey(sprintKey);
    const float speed = crouching ? crouchSpeed : sprinting ? sprintSpeed : walkSpeed;
    const Quat facing = angleAxis(bodyYaw, {0, 1, 0});
    Vec3 pos = t.position();
    const Vec3 before = pos;
    if (moving && dt > 0) pos = slide(pos, facing * wish * (speed * dt));
    // The head bobs with the distance actually covered: pushing against a wall is no stride.
    const float covered = dt > 0 ? magnitude(Vec3(pos.x - before.x, 0, pos.z - before.z)) / dt : 0.0f;

    // Vertical: jump, fall, land.
    if (grounded && on && in.getKeyDown(jumpKey)) {
        m_verticalSpeed = jumpSpeed;
        grounded = false;
        jumping = true;
        dropTime = static_cast<float>(core().time().time);
        m_fallTop = pos.y;
    }
    if (!grounded) m_verticalSpeed -= gravity * dt;
    const float half = capsuleHeight / 2;
    const float down = grounded ? kSnapDown : std::max(0.0f, -m_verticalSpeed * dt);
    RaycastHit ground;
    const bool wasGrounded = grounded;
    if (m_verticalSpeed <= 0 &&
        core().service<PhysicsWorld>().raycast(pos, {0, -1, 0}, &ground, half + down, groundMask, QueryTriggers::Ignore)) {
        pos.y = ground.point.y + half;
        m_verticalSpeed = 0;
        grounded = true;
        jumping = false;
        fallingDistance = 0;
    } else {
        pos.y += m_verticalSpeed * dt;
        if (wasGrounded) {
            dropTime = static_cast<float>(core().time().time);
            m_fallTop = pos.y;
        }
        grounded = false;
        m_fallTop = std::max(m_fallTop, pos.y);
        fallingDistance = m_fallTop - pos.y;
    }

    if (pos != t.position()) t.setPosition(pos);
    m_crouchDrop = moveTowards(m_crouchDrop, crouching ? crouchEyeDrop : 0.0f, crouchEyeDrop * 4 * dt);
    bob(dt, grounded && covered > 0.2f ? covered : 0.0f);
    if (quatAngle(facing, t.rotation()) > 1e-4f) t.setRotation(facing);
    lean(dt, on);  // after the turn: the lean goes to the body's side as it faces now
}

void FPSWalker::lean(float dt, bool on) {
    const float want = on ? (core().input().getKey(leanRightKey) ? 1.0f : 0.0f) - (core().input().getKey(leanLeftKey) ? 1.0f : 0.0f) : 0.0f;
    leanAmt = moveTowards(leanAmt, want, leanSpeed * dt);
    // The head's collider stops the lean short of a wall: the eye never goes through one.
    float reach = leanDistance * std::abs(leanAmt);
    const Transform& t = transform();
    const Vec3 side = t.right() * (leanAmt < 0 ? -1.0f : 1.0f);
    const Vec3 head = t.position() + Vec3(0, viewOffset.y - eyeDrop, 0);
    RaycastHit hit;
    if (reach > 0 && core().service<PhysicsWorld>().sphereCast(head, leanColliderRadius, side, &hit, reach, groundMask, QueryTriggers::Ignore))
        reach = std::max(0.0f, hit.distance);
    leanPos = leanAmt < 0 ? -reach : reach;
    if (Transform* l = leanObj.get()) l->localPosition = Vec3(leanPos, viewOffset.y - eyeDrop, 0);
}

void FPSWalker::bob(float dt, float speed) {
    // The stride quickens with speed; the bob fades in and out rather than snapping.
    m_bobWeight = moveTowards(m_bobWeight, speed > 0 ? 1.0f : 0.0f, 4 * dt);
    m_bobPhase = repeat(m_bobPhase + dt * bobRate * (speed > 0 ? speed / walkSpeed : 1.0f), 1);
    const float s = std::sin(m_bobPhase * 6.2831853f);
    const float step = std::abs(s);  // two steps per cycle
    bobAngles = Vec3(bobPitch * step, 0, bobRoll * s) * m_bobWeight;
    eyeDrop = m_crouchDrop + bobHeight * step * m_bobWeight;
}

Vec3 FPSWalker::eyePosition() const {
    return transform().position() + transform().right() * leanPos + Vec3(viewOffset.x, viewOffset.y - eyeDrop, viewOffset.z);
}

void FPSWalker::lateUpdate() {
    if (!viewPlacedElsewhere) placeView();
}

void FPSWalker::placeView() {
    Transform* v = view.get();
    if (!v) return;
    v->setPosition(eyePosition());
    const float shown = std::max(-kMaxPitch, pitch - recoilPitch);
    v->setRotation(angleAxis(yaw, {0, 1, 0}) * angleAxis(shown, {1, 0, 0}));
}

void FPSWalker::kick(float degrees) {
    // Kicks pile up while the trigger is held, within what the neck allows.
    recoilPitch = std::min(recoilPitch + degrees, 2 * kMaxPitch);
}

void FPSWalker::AimAt(GameObject* target) {
    if (!target) return;
    Vec3 point = target->transform().position();
    bool any = false;
    Bounds all;
    for (Collider* c : target->getComponentsInChildren<Collider>()) {
        const Bounds b = c->bounds();
        if (b.extents == Vec3(0)) continue;
        const Vec3 lo = any ? glm::min(all.min(), b.min()) : b.min();
        const Vec3 hi = any ? glm::max(all.max(), b.max()) : b.max();
        all = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        any = true;
    }
    if (any) point = all.center;
    const Vec3 eye = view ? eyePosition() : transform().position();
    const Vec3 d = point - eye;
    yaw = repeat(std::atan2(d.x, d.z) * kRadToDeg, 360);
    pitch = std::clamp(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRadToDeg, -kMaxPitch, kMaxPitch);
    recoilPitch = 0;  // the view looks right at the target
    bodyYaw = yaw;
    transform().setRotation(angleAxis(yaw, {0, 1, 0}));
    placeView();  // also under a camera rig: the next shot goes where it was aimed
}

}  // namespace hunt
