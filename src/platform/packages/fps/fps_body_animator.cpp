/*
 * Measures how fast the object really moves across the ground and picks the idle, walk or run clip
 * from that, with the walker's sprint flag deciding between walk and run when there is a walker.
 * The clip's playback speed is then matched to the pace, which limits foot sliding.
 */
#include "platform/packages/fps/fps_body_animator.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/anim/clip_mixer.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace {
constexpr float kStill = 0.3f;  // m/s below which the body stands
}  // namespace

void FPSBodyAnimator::reflect(Reflect<FPSBodyAnimator>& r) {
    r.field("walker", &FPSBodyAnimator::walker).field("animation", &FPSBodyAnimator::animation);
    r.field("idleClip", &FPSBodyAnimator::idleClip).field("walkClip", &FPSBodyAnimator::walkClip).field("runClip", &FPSBodyAnimator::runClip);
    r.field("walkClipSpeed", &FPSBodyAnimator::walkClipSpeed).field("runClipSpeed", &FPSBodyAnimator::runClipSpeed);
    r.field("fadeLength", &FPSBodyAnimator::fadeLength);
    r.field("groundSpeed", &FPSBodyAnimator::groundSpeed).field("playing", &FPSBodyAnimator::playing);
}

void FPSBodyAnimator::start() {
    if (!walker) walker = gameObject().getComponentInParent<FPSWalker>();
    if (!animation) animation = gameObject().getComponentInChildren<Animation>(true);
    m_last = transform().position();
}

void FPSBodyAnimator::update() {
    const float dt = core().time().deltaTime;
    // A frame without time would divide by zero below.
    if (dt <= 0) return;
    const Vec3 at = transform().position();
    const float raw = magnitude(Vec3(at.x - m_last.x, 0, at.z - m_last.z)) / dt;
    // Stored even when the jump is ignored below, so the next frame measures from the new place.
    m_last = at;
    // A placement (getting out, a restart) is no sprint: a jump this big is ignored.
    if (raw < 20) groundSpeed += (raw - groundSpeed) * std::min(1.0f, 10 * dt);
    Animation* anim = animation.get();
    if (!anim) return;
    const FPSWalker* w = walker.get();
    // Without a walker, running starts halfway between the two clip speeds, 3.3 m/s by default.
    const bool run = w ? w->sprinting : groundSpeed > (walkClipSpeed + runClipSpeed) * 0.5f;
    const std::string& want = groundSpeed < kStill ? idleClip : run ? runClip : walkClip;
    if (want != playing) {
        anim->crossFade(want, fadeLength);
        playing = want;
    }
    if (AnimationState* s = anim->state(playing)) {
        // Comparing addresses tells which field was chosen, even if two fields hold the same clip
        // name. At 2.4 m/s the walk clip plays at 1.5; the limits keep the stride from looking
        // frozen or frantic.
        if (&want == &walkClip) s->speed = std::clamp(groundSpeed / walkClipSpeed, 0.5f, 2.0f);
        else if (&want == &runClip) s->speed = std::clamp(groundSpeed / runClipSpeed, 0.6f, 1.6f);
        else s->speed = 1;
    }
}

}  // namespace hunt
