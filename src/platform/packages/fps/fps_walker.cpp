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
    r.field("sprintKey", &FPSWalker::sprintKey).field("jumpKey", &FPSWalker::jumpKey);
    r.field("view", &FPSWalker::view).field("viewOffset", &FPSWalker::viewOffset).field("groundMask", &FPSWalker::groundMask);
    r.field("grounded", &FPSWalker::grounded).field("jumping", &FPSWalker::jumping);
    r.field("sprinting", &FPSWalker::sprinting).field("moving", &FPSWalker::moving);
    r.field("fallingDistance", &FPSWalker::fallingDistance).field("dropTime", &FPSWalker::dropTime);
    r.field("pitch", &FPSWalker::pitch).field("yaw", &FPSWalker::yaw);
    r.field("recoilPitch", &FPSWalker::recoilPitch).field("recoilRecovery", &FPSWalker::recoilRecovery);
    r.op("AimAt", &FPSWalker::AimAt);
}

void FPSWalker::start() {
    yaw = transform().eulerAngles().y;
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

    yaw = repeat(yaw + axis("Mouse X") * lookSensitivity, 360);
    pitch = std::clamp(pitch - axis("Mouse Y") * lookSensitivity, -kMaxPitch, kMaxPitch);
    recoilPitch = std::max(0.0f, recoilPitch - recoilRecovery * dt);

    Vec3 wish(axis("Horizontal"), 0, axis("Vertical"));
    if (magnitude(wish) > 1) wish = normalized(wish);
    moving = magnitude(wish) > 0.01f;
    sprinting = moving && on && in.getKey(sprintKey);
    const Quat facing = angleAxis(yaw, {0, 1, 0});
    Vec3 pos = t.position();
    if (moving && dt > 0) pos = slide(pos, facing * wish * ((sprinting ? sprintSpeed : walkSpeed) * dt));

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
    const Quat turned = facing;
    if (quatAngle(turned, t.rotation()) > 1e-4f) t.setRotation(turned);
}

void FPSWalker::lateUpdate() {
    Transform* v = view.get();
    if (!v) return;
    v->setPosition(transform().position() + viewOffset);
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
    const Vec3 eye = view ? transform().position() + viewOffset : transform().position();
    const Vec3 d = point - eye;
    yaw = repeat(std::atan2(d.x, d.z) * kRadToDeg, 360);
    pitch = std::clamp(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRadToDeg, -kMaxPitch, kMaxPitch);
    recoilPitch = 0;  // the view looks right at the target
    transform().setRotation(angleAxis(yaw, {0, 1, 0}));
    lateUpdate();
}

}  // namespace hunt
