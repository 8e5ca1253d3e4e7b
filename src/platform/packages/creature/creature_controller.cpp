/*
 * Runs one creature frame by frame. update applies the public scale and skin values, lets either
 * the AI or the keys pick an action and move the object, then adds the jump height; lateUpdate
 * picks the detail level and turns the head. Every action goes through startAction, which sets the
 * activity and actionTime that runAi and runKeys branch on. One process-wide slot holds the
 * creature that the keys drive. awake has to collect the renderers, animations and heads first,
 * because start and the frame methods work on those lists.
 */
#include "platform/packages/creature/creature_controller.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "platform/anim/animation.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

namespace {

// The slot is shared by all creatures, so giving the keys to one takes them from whichever had
// them before.
Ref<CreatureController>& drivenSlot() {
    static Ref<CreatureController> slot;
    return slot;
}

// The second modulo brings negative indices into range: with 3 entries, -1 % 3 is -1 and (-1 + 3)
// % 3 is 2. An empty list gives 0, so callers must still check for emptiness before they index.
int wrapIndex(int i, size_t count) {
    const int n = static_cast<int>(count);
    return n <= 0 ? 0 : ((i % n) + n) % n;
}

bool contains(const std::vector<Material*>& list, const Material* m) {
    return m && std::find(list.begin(), list.end(), m) != list.end();
}

// The numbered keys and the clip each plays; the activity shown is the clip's own name.
struct NumberedAction {
    const char* clip;
    const char* activity;
    float seconds;  // how long the AI-less creature holds it before it stands again; 0 = until told
};
// Row i belongs to number key i + 1, in the same order as kTop and kPad in runKeys. Each activity
// held for 0 seconds is also listed in resting(); otherwise runKeys would replace it with idle on
// the next frame.
constexpr NumberedAction kNumbered[9] = {
    {"idle1", "Idle", 3}, {"idle2", "Look", 3}, {"idle3", "Shake", 2.5f}, {"eat", "Eat", 0}, {"drink", "Drink", 0},
    {"sit", "Sit", 0},    {"sleep", "Sleep", 0}, {"die", "Dead", 0},       {"die2", "Dead", 0},
};

// With the default jumpSpeed of 10 the peak is 10² / (2 * 30), about 1.67 model units, and the
// flight lasts about 0.67 s.
constexpr float kGravity = 30;  // model units per second², so a jump scales with the creature

}  // namespace

void CreatureController::reflect(Reflect<CreatureController>& r) {
    r.field("infos", &CreatureController::infos).field("AI", &CreatureController::AI);
    r.field("body", &CreatureController::body).field("eyes", &CreatureController::eyes);
    r.field("lod", &CreatureController::lod).field("scale", &CreatureController::scale);
    r.field("species", &CreatureController::species).field("bodySkins", &CreatureController::bodySkins);
    r.field("bellySkins", &CreatureController::bellySkins).field("eyeSkins", &CreatureController::eyeSkins);
    r.field("lods", &CreatureController::lods);
    r.field("lodDistance1", &CreatureController::lodDistance1).field("lodDistance2", &CreatureController::lodDistance2);
    r.field("walkSpeed", &CreatureController::walkSpeed).field("runSpeed", &CreatureController::runSpeed);
    r.field("turnSpeed", &CreatureController::turnSpeed).field("jumpSpeed", &CreatureController::jumpSpeed);
    r.field("roamRadius", &CreatureController::roamRadius);
    r.field("growl", &CreatureController::growl).field("bite", &CreatureController::bite);
    r.field("activity", &CreatureController::activity).field("appliedLod", &CreatureController::appliedLod);
    r.field("home", &CreatureController::home).field("wanderTarget", &CreatureController::wanderTarget);
    r.field("actionTime", &CreatureController::actionTime);
    r.field("headYaw", &CreatureController::headYaw).field("headPitch", &CreatureController::headPitch);
}

CreatureController* CreatureController::driven() { return drivenSlot().get(); }

void CreatureController::awake() {
    infos.reserve(kInfoRoom);  // the panel's text is rewritten in place as the creature changes what it does
    collectParts();
    m_audio = getComponent<AudioSource>();
    m_animations.clear();
    m_heads.clear();
    if (Transform* model = transform().child(0)) {
        // Each level of detail poses its own copy of the skeleton with the same clips.
        for (Animation* a : model->gameObject().getComponentsInChildren<Animation>(true)) {
            m_animations.emplace_back(a);
            // The path is relative to the object that carries the Animation. A model without it
            // still plays its clips but gets no head turn.
            if (Transform* head = a->transform().find("Hips/Torso/Neck/Look")) m_heads.emplace_back(head);
        }
    }
    if (m_animations.empty() && !m_warnedNoModel) {
        m_warnedNoModel = true;
        core().log().engineWarning("{}: the creature has no model with clips; it stands still", gameObject().path());
    }
}

void CreatureController::start() {
    // This becomes both the centre of the roaming circle and the ground height that update puts
    // the creature on.
    home = transform().position();
    // Without this, a creature that starts with its AI off would look freshly switched in the
    // first update and take the keys from the current holder.
    m_wasAI = AI;
    if (!AI && !drivenSlot()) drivenSlot() = this;
    pickWanderTarget();
    applyScale();
    applySkins();
    applyLod();
    // Comes after applyLod because play skips animations on inactive objects, so the right level
    // has to be active first.
    startAction("idle1", "Idle", 2);
}

void CreatureController::onDestroy() {
    if (drivenSlot().get() == this) drivenSlot() = nullptr;
}

// A part's kind is decided once, from the material it wears now, so applySkins can swap materials
// later without losing track of it. Eyes are tested first, so a material found in several lists
// counts as an eye.
void CreatureController::collectParts() {
    m_parts.clear();
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true)) {
        Part p;
        p.renderer = r;
        if (contains(eyeSkins, r->material)) p.kind = 3;
        else if (contains(bellySkins, r->material)) p.kind = 2;
        else if (contains(bodySkins, r->material)) p.kind = 1;
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        p.detail = r->gameObject().name.rfind("Detail", 0) == 0;
        m_parts.push_back(p);
    }
}

void CreatureController::applySkins() {
    const int b = wrapIndex(body, bodySkins.size()), e = wrapIndex(eyes, eyeSkins.size());
    // The wrapped indices are compared, so a change from 0 to the list's size rewrites nothing.
    // The applied values begin at -1, which wrapIndex never returns, so the first call always goes
    // through.
    if (b == m_appliedBody && e == m_appliedEyes) return;
    m_appliedBody = b;
    m_appliedEyes = e;
    for (Part& p : m_parts) {
        MeshRenderer* r = p.renderer.get();
        if (!r) continue;
        if (p.kind == 1 && !bodySkins.empty()) r->material = bodySkins[static_cast<size_t>(b)];
        // The body index is wrapped again for a shorter belly list: with 4 body skins and 2 belly
        // skins, body 3 wears belly 1.
        if (p.kind == 2 && !bellySkins.empty()) r->material = bellySkins[static_cast<size_t>(wrapIndex(b, bellySkins.size()))];
        if (p.kind == 3 && !eyeSkins.empty()) r->material = eyeSkins[static_cast<size_t>(e)];
    }
}

void CreatureController::applyLod() {
    // Any negative value means automatic, and one above the coarsest level is held at it.
    int level = std::clamp(lod, -1, kMeshDetailLevels - 1);
    if (level < 0) {
        // Automatic: by how far the camera is, measured in the creature's own size.
        level = 0;
        GameObject* cam = core().findWithTag("MainCamera");
        if (cam) {
            // The lower bound keeps the division finite. At scale 0.25 a camera 10 m away counts
            // as 40, which lies between the default 30 and 80 and gives level 1.
            const float size = std::max(1e-3f, std::abs(transform().localScale.x));
            const float d = distance(cam->transform().position(), transform().position()) / size;
            level = d >= lodDistance2 ? 2 : d >= lodDistance1 ? 1 : 0;
        }
    }
    appliedLod = level;
    if (!lods.empty()) {
        // With fewer objects than levels the last one stands in for the coarser levels, while
        // appliedLod still reports the level asked for.
        const int shown = std::min(level, static_cast<int>(lods.size()) - 1);
        // lateUpdate calls this each frame; without the early return the objects would be switched
        // and the clip played again every time.
        if (shown == m_shownLod) return;
        m_shownLod = shown;
        for (size_t i = 0; i < lods.size(); ++i)
            if (GameObject* o = lods[i].get()) o->setActive(static_cast<int>(i) == shown);
        // A level that comes into view picks up the clip the others play.
        if (!m_clip.empty())
            if (GameObject* o = lods[static_cast<size_t>(shown)].get())
                if (Animation* a = o->getComponent<Animation>()) a->play(m_clip);
        return;
    }
    for (Part& p : m_parts)
        if (MeshRenderer* r = p.renderer.get()) {
            r->detail = level;
            if (p.detail) r->setEnabled(level < kMeshDetailLevels - 1);
        }
}

void CreatureController::applyScale() {
    // The lower bound keeps a zero or negative scale from collapsing or mirroring the model.
    const float s = std::max(0.001f, scale);
    transform().localScale = {s, s, s};
}

void CreatureController::update() {
    const float dt = core().time().deltaTime;
    // The AI switched off hands the keys to this creature; switched on, it takes them back.
    if (AI != m_wasAI) {
        if (!AI) drivenSlot() = this;
        else if (drivenSlot().get() == this) drivenSlot() = nullptr;
        if (AI) pickWanderTarget();
        m_wasAI = AI;
    }
    applyScale();
    applySkins();
    // Zero means both that an action has run out and that it has no time limit, so the code that
    // reads it also looks at the activity.
    if (actionTime > 0) actionTime = std::max(0.0f, actionTime - dt);
    // A creature with neither AI nor keys falls back to idle when its action ends, but a resting
    // one stays as it is, so it sleeps on after the keys pass to another.
    if (AI) runAi(dt);
    else if (driven() == this) runKeys(dt);
    else if (actionTime <= 0 && !resting()) startAction("idle1", "Idle", 3);

    // In the air: a plain ballistic arc back to the ground.
    if (m_height > 0 || m_vertical > 0) {
        // Upward speed alone is enough to enter here, since the height is still 0 on the take-off
        // frame. Speed changes before height: with 10 units/s and a 0.02 s frame, speed becomes
        // 9.4 and height 0.188.
        m_vertical -= kGravity * dt;
        m_height = std::max(0.0f, m_height + m_vertical * dt);
        if (m_height <= 0) {
            m_vertical = 0;
            // The jump was given 2 s, longer than the default flight; clearing the rest lets
            // runKeys choose walk or idle on the next frame.
            if (activity == "Jump") actionTime = 0;
        }
    }
    Vec3 p = transform().position();
    // Height is rebuilt from home each frame, so the y that move leaves behind has no effect. The
    // jump is in model units and is scaled here to metres.
    p.y = home.y + m_height * transform().localScale.y;
    transform().setPosition(p);
    // Rebuilt only when something in it changed: a steady frame allocates nothing.
    if (activity != m_infoActivity || appliedLod != m_infoLod || (lod < 0) != m_infoAuto) {
        m_infoActivity = activity;
        m_infoLod = appliedLod;
        m_infoAuto = lod < 0;
        infos.clear();
        // Walking at an automatic level 1 gives "Walk" and, on the second line, "LOD 1 auto". The
        // level comes from the previous lateUpdate, so the text can trail a change by one frame.
        fmt::format_to(std::back_inserter(infos), "{}\nLOD {}{}", activity, appliedLod, m_infoAuto ? " auto" : "");
    }
}

void CreatureController::lateUpdate() {
    // After the clips: the head turn is laid over whatever they pose.
    applyLod();
    for (const Ref<Transform>& h : m_heads)
        if (Transform* head = h.get()) head->setLocalEulerAngles({headPitch, headYaw, 0});
}

// In these activities runKeys accepts nothing but the rise inputs, and an undriven creature is not
// sent back to idle.
bool CreatureController::resting() const {
    return activity == "Sit" || activity == "Sleep" || activity == "Dead" || activity == "Eat" || activity == "Drink";
}

void CreatureController::play(std::string_view clip, float fade) {
    // Remembered even if no animation is active now, because applyLod starts this clip on the
    // level it brings into view.
    m_clip.assign(clip);
    for (const Ref<Animation>& r : m_animations)
        if (Animation* a = r.get(); a && a->gameObject().activeInHierarchy()) a->crossFade(clip, fade);
}

void CreatureController::sound(AudioClip* clip) {
    if (AudioSource* s = m_audio.get(); s && clip) s->playOneShot(clip);
}

// The ground speed is left alone, so a caller that wants the creature to stop must zero m_speed
// itself.
void CreatureController::startAction(std::string_view clip, std::string_view name, float seconds) {
    play(clip);
    activity.assign(name);
    actionTime = seconds;
}

void CreatureController::pickWanderTarget() {
    Random& rnd = core().random();
    const float angle = rnd.range(0.0f, 360.0f) * kDegToRad;
    // The lower bound of 0.2 avoids targets right beside home: with the default radius they lie
    // 2.4 to 12 m away.
    const float r = rnd.range(0.2f, 1.0f) * roamRadius;
    wanderTarget = home + Vec3(std::sin(angle) * r, 0, std::cos(angle) * r);
}

void CreatureController::move(float forward, float turn, float speedUnits, float dt) {
    transform().rotate({0, turn * turnSpeed * dt, 0}, true);
    const float target = forward * speedUnits;
    // Closes a share of the gap each frame, a tenth at 60 frames per second. The cap at 1 makes a
    // long frame land on the target speed instead of overshooting it.
    m_speed += (target - m_speed) * std::min(1.0f, dt * 6);
    // The local scale turns model units into metres: a walk of 4 at scale 0.25 covers 1 m/s.
    Vec3 p = transform().position() + transform().forward() * (m_speed * transform().localScale.z * dt);
    // The stage is round: the creature slides along its edge instead of leaving it.
    Vec3 off = p - home;
    off.y = 0;
    // At 15 m out with a radius of 12, the offset is multiplied by 0.8 and lands on the circle.
    // The height is added back because off.y was cleared.
    if (const float d = magnitude(off); d > roamRadius && d > 0) p = home + off * (roamRadius / d) + Vec3(0, p.y - home.y, 0);
    transform().setPosition(p);
}

// Walk and Run end on arrival, the other activities when actionTime runs out. Sit then leads to
// Sleep, and everything else to a new target and a new trip.
void CreatureController::runAi(float dt) {
    Random& rnd = core().random();
    if (activity == "Walk" || activity == "Run") {
        Vec3 to = wanderTarget - transform().position();
        to.y = 0;
        const float d = magnitude(to);
        // The arrival distance grows with the creature, 0.55 m at scale 0.25.
        if (d < 0.3f + scale) {
            // There: an idle, a meal or a nap, then off again.
            const int pick = rnd.range(0, 10);
            // Picks 0 and 1 play idle2, 2 and 3 idle1, 4 idle3, 5 to 7 a meal; from 8 on it sits.
            if (pick < 5) startAction(pick < 2 ? "idle2" : pick < 4 ? "idle1" : "idle3", "Idle", rnd.range(2.0f, 4.0f));
            else if (pick < 8) startAction("eat", "Eat", rnd.range(4.0f, 7.0f));
            else startAction("sit", "Sit", 2.5f);
            // move is not called while it stands, so a leftover speed would carry straight into
            // the next trip.
            m_speed = 0;
            return;
        }
        const float want = std::atan2(to.x, to.z) * kRadToDeg;
        // Turning is at full rate from 45 degrees off and softens as the heading closes: 9 degrees
        // off gives 0.2, or 24 degrees per second by default.
        const float turn = std::clamp(deltaAngle(transform().eulerAngles().y, want) / 45.0f, -1.0f, 1.0f);
        move(1, turn, activity == "Run" ? runSpeed : walkSpeed, dt);
        return;
    }
    if (actionTime > 0) return;
    if (activity == "Sit") {
        startAction("sleep", "Sleep", rnd.range(6.0f, 10.0f));
        return;
    }
    pickWanderTarget();
    const bool run = rnd.range(0, 4) == 0;
    startAction(run ? "run" : "walk", run ? "Run" : "Walk", 0);
}

void CreatureController::runKeys(float dt) {
    Input& in = core().input();
    // Left mouse over the viewer's panel is a click on a button, not an attack.
    const bool click = in.getMouseButtonDown(0) && !in.pointerOverUi();
    // Returning here keeps the click that rouses the creature from also starting an attack, and
    // skips head and body movement.
    if (resting()) {
        if (click || in.getKey("W") || in.getKey("S")) {
            startAction("rise", "Rise", 1.0f);
        }
        return;
    }
    static constexpr const char* kTop[9] = {"Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    static constexpr const char* kPad[9] = {"Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5",
                                            "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
    for (int i = 0; i < 9; ++i) {
        if (in.getKeyDown(kTop[i]) || in.getKeyDown(kPad[i])) {
            const NumberedAction& a = kNumbered[i];
            startAction(a.clip, a.activity, a.seconds);
            // The return skips move, so the old speed would otherwise be kept and show up again
            // when the creature rises.
            m_speed = 0;
            return;
        }
    }
    if (in.getKeyDown("E")) {
        startAction("growl", "Growl", 1.6f);
        sound(growl);
    }
    if (click) {
        startAction("attack", "Attack", 0.8f);
        sound(bite);
    }
    // The height test blocks a second jump in the air. Only the speed is set here; update lifts
    // the creature later in the same frame.
    if (in.getKeyDown("Space") && m_height <= 0) {
        m_vertical = jumpSpeed;
        startAction("jump", "Jump", 2);
    }
    if (in.getMouseButton(1)) {
        headYaw = std::clamp(headYaw + in.getAxis("Mouse X") * 8, -60.0f, 60.0f);
        headPitch = std::clamp(headPitch - in.getAxis("Mouse Y") * 8, -35.0f, 35.0f);
    } else {
        // With the button released the head eases back to the centre, by about 5 % of the
        // remaining angle per frame at 60 frames per second.
        headYaw += (0 - headYaw) * std::min(1.0f, dt * 3);
        headPitch += (0 - headPitch) * std::min(1.0f, dt * 3);
    }

    const float forward = (in.getKey("W") ? 1.0f : 0.0f) - (in.getKey("S") ? 1.0f : 0.0f);
    const float turn = (in.getKey("D") ? 1.0f : 0.0f) - (in.getKey("A") ? 1.0f : 0.0f);
    const bool run = in.getKey("LeftShift") && forward > 0;
    // Backing up uses 0.6 of the walking speed, 2.4 model units per second by default, and Shift
    // has no effect on it.
    move(forward, turn, run ? runSpeed : walkSpeed * (forward < 0 ? 0.6f : 1.0f), dt);
    // A growl, an attack, a jump or getting up plays out over the walk; an idle gives way to it.
    const bool oneShot = activity == "Growl" || activity == "Attack" || activity == "Jump" || activity == "Rise";
    // While W is held a growl keeps its clip for its 1.6 s as the creature moves, but a 3 s look
    // is dropped at once.
    if (actionTime > 0 && (oneShot || (forward == 0 && turn == 0))) return;
    if (forward != 0) {
        if (run) {
            // The activity is checked first so that holding the key does not restart the clip each
            // frame.
            if (activity != "Run") startAction("run", "Run", 0);
        } else if (activity != "Walk") {
            startAction("walk", "Walk", 0);
        }
    } else if (turn != 0) {
        if (activity != "Walk") startAction("walk", "Walk", 0);
    } else if (activity != "Idle" && activity != "Look" && activity != "Shake") {
        startAction("idle1", "Idle", 0);
    }
}

void registerCreatureTypes() { registerType<CreatureController>("CreatureController"); }

}  // namespace hunt
