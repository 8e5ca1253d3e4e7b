/*
 * Runs a list of clips on one object and blends them onto its transforms. Setup makes the states
 * and ties their curves to bindings, so that clips moving the same property of the same transform
 * meet in one place. Play, cross-fade and stop calls set weights, fade targets and flags in the
 * states; advance turns these into motion by stepping fades and time, firing the events passed,
 * then blending layer by layer and writing the result. The states and the curve map share one
 * index and must be filled together.
 */
#include "platform/anim/clip_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/runtime/engine_core.h"
#include "platform/object/reflect.h"

namespace hunt {

namespace {

/// The event's argument in the kind the operation takes (numbers convert between int and float).
OpArg argFor(const OpInfo& op, const OpArg& a) {
    switch (op.arg) {
        case ArgKind::Float:
            if (const int* i = std::get_if<int>(&a)) return static_cast<float>(*i);
            return a;
        case ArgKind::Int:
            // The cast cuts toward zero: an argument of 2.7 reaches an int operation as 2.
            if (const float* f = std::get_if<float>(&a)) return static_cast<int>(*f);
            return a;
        default: return a;
    }
}

/// The rotation of Euler angles (degrees, applied Z, X, then Y, as eulerToQuat) in float: a clip's
/// angles are sampled every frame for every animal, and wrapped into one turn first they lose
/// nothing that shows.
Quat eulerToQuatFloat(Vec3 degrees) {
    // glm::mod follows the divisor's sign, so -90 becomes 270; the half is there because a
    // quaternion holds the sine and cosine of half the angle.
    const Vec3 h = glm::radians(glm::mod(degrees, Vec3(360))) * 0.5f;
    const float cx = std::cos(h.x), sx = std::sin(h.x);
    const float cy = std::cos(h.y), sy = std::sin(h.y);
    const float cz = std::cos(h.z), sz = std::sin(h.z);
    // qy * qx * qz
    const Quat qyx(cy * cx, cy * sx, sy * cx, -sy * sx);
    return qyx * Quat(cz, 0, 0, sz);
}

Vec3 read(const Transform& t, AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::LocalPosition: return t.localPosition;
        case AnimatedProperty::LocalEulerAngles: return t.localEulerAngles();
        case AnimatedProperty::LocalScale: return t.localScale;
    }
    return Vec3(0);
}

void write(Transform& t, AnimatedProperty p, Vec3 v) {
    switch (p) {
        case AnimatedProperty::LocalPosition: t.localPosition = v; break;
        case AnimatedProperty::LocalEulerAngles: t.localRotation = eulerToQuatFloat(v); break;
        case AnimatedProperty::LocalScale: t.localScale = v; break;
    }
}

}  // namespace

void ClipMixer::setup(GameObject& owner, const std::vector<AnimationClip*>& clips, WrapMode fallback) {
    m_owner = &owner;
    // The pointer leads into the state vector that is about to be replaced.
    m_lastFade = nullptr;
    // States that survive a new clip list keep where they were.
    std::vector<AnimationState> previous = std::move(m_states);
    m_states.clear();
    m_bindings.clear();
    m_curveBinding.clear();
    for (AnimationClip* clip : clips) {
        // The first clip of a name wins; null clips and repeats are skipped before either vector
        // grows, which keeps m_states and m_curveBinding aligned.
        if (!clip || find(clip->name)) continue;
        AnimationState s;
        s.name = clip->name;
        s.clip = clip;
        s.wrapMode = clip->wrapMode == WrapMode::Default ? fallback : clip->wrapMode;
        m_states.push_back(std::move(s));
        std::vector<int> map;
        for (const ClipCurve& c : clip->curves) {
            Transform* t = c.path.empty() ? &owner.transform() : owner.transform().find(c.path);
            int index = -1;
            if (t) {
                // A curve reuses the binding an earlier curve made for the same transform and
                // property; with two bindings the later write would replace the earlier one
                // instead of blending with it.
                for (size_t b = 0; b < m_bindings.size() && index < 0; ++b)
                    if (m_bindings[b].target == t && m_bindings[b].property == c.property) index = static_cast<int>(b);
                if (index < 0) {
                    index = static_cast<int>(m_bindings.size());
                    m_bindings.push_back({t, c.property});
                }
            }
            map.push_back(index);  // a path the object lacks animates nothing
        }
        m_curveBinding.push_back(std::move(map));
    }
    // Both the name and the clip pointer must match. The whole state is copied back, so its layer,
    // speed, wrap mode and running fade replace the fresh defaults too.
    for (const AnimationState& old : previous)
        if (AnimationState* s = find(old.name); s && s->clip == old.clip) *s = old;
}

AnimationState* ClipMixer::find(std::string_view name) {
    m_lastFade = nullptr;  // the caller may change the state it gets
    for (AnimationState& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimationState* ClipMixer::find(std::string_view name) const {
    for (const AnimationState& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

// Rewinds the state and ends its fade, but leaves m_sampleAt and m_contribution alone; advance
// relies on that to show a last frame.
void ClipMixer::stopState(AnimationState& s) {
    s.enabled = false;
    s.weight = 0;
    s.time = 0;
    s.m_fadeRate = 0;
    s.m_fadeTarget = 0;
}

// Takes effect at once and cancels a fade on the target. Since stopping rewinds, a stopped clip
// starts from 0 while a running one goes on from where it is; other layers are not touched.
bool ClipMixer::play(std::string_view name) {
    AnimationState* target = find(name);
    if (!target) return false;
    for (AnimationState& s : m_states)
        if (&s != target && s.layer == target->layer) stopState(s);
    target->enabled = true;
    target->weight = 1;
    target->m_fadeTarget = 1;
    target->m_fadeRate = 0;
    return true;
}

bool ClipMixer::crossFade(std::string_view name, float seconds) {
    // A fade of no length would divide by zero below.
    if (seconds <= 0) return play(name);
    // Still enabled: the clip has not ended and no fade has taken it out since.
    if (m_lastFade && m_lastFade->enabled && m_lastFadeSeconds == seconds && m_lastFade->name == name) return true;
    AnimationState* target = find(name);
    if (!target) return false;
    for (AnimationState& s : m_states) {
        if (&s == target || s.layer != target->layer || !s.enabled) continue;
        s.m_fadeTarget = 0;
        // The rate is that of a full fade, so a state at weight 0.5 faded over 0.5 s drops by 2
        // per second and is gone after 0.25 s.
        s.m_fadeRate = 1 / seconds;
    }
    // A target that is still playing, even one on its way out, keeps its weight and turns back
    // from there without a jump.
    if (!target->enabled) {
        target->enabled = true;
        target->time = 0;
        target->weight = 0;
    }
    target->m_fadeTarget = 1;
    target->m_fadeRate = 1 / seconds;
    // Has to come after find, which clears it.
    m_lastFade = target;
    m_lastFadeSeconds = seconds;
    return true;
}

void ClipMixer::stop(std::string_view name) {
    if (AnimationState* s = find(name)) stopState(*s);
}

void ClipMixer::stopAll() {
    for (AnimationState& s : m_states) stopState(s);
}

bool ClipMixer::isPlaying(std::string_view name) const {
    const AnimationState* s = find(name);
    return s && s->enabled;
}

bool ClipMixer::isPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const AnimationState& s) { return s.enabled; });
}

void ClipMixer::fire(const AnimationState& s, float from, float to) {
    for (const ClipEvent& e : s.clip->events) {
        // The span is open at `from` and closed at `to`, so an event on a frame boundary belongs
        // to the frame that reaches it. An event at 0 would then be missed on a start from 0,
        // hence the second test. A span with `to` at or below `from` fires nothing.
        if (!(e.time > from && e.time <= to) && !(from == 0 && e.time == 0 && to > 0)) continue;
        // Components are walked by index: an event may add one to the object.
        for (size_t i = 0; i < m_owner->components().size(); ++i) {
            Component* c = m_owner->components()[i].get();
            if (!c->type().isBehaviour || !c->isActiveAndEnabled()) continue;
            if (const OpInfo* op = c->type().op(e.op)) op->call(c, argFor(*op, e.arg));
        }
    }
}

// Works in two passes: the first steps each state and notes what it contributes and at which time,
// the second blends those notes into the bindings. Without `pose` the first still runs in full, so
// time and events keep going while the transforms rest.
void ClipMixer::advance(float dt, bool pose) {
    if (!m_owner) return;
    int topLayer = 0;
    for (AnimationState& s : m_states) {
        // Cleared for stopped states as well, or one that ended last frame would go on showing its
        // last pose.
        s.m_contribution = 0;
        if (!s.enabled) continue;
        if (s.m_fadeRate > 0) {
            // At a rate of 2 and a dt of 0.02 the weight moves by 0.04. The equality below needs
            // moveTowards to land exactly on the target.
            s.weight = moveTowards(s.weight, s.m_fadeTarget, s.m_fadeRate * dt);
            if (s.weight == s.m_fadeTarget) s.m_fadeRate = 0;
            if (s.weight <= 0 && s.m_fadeTarget <= 0) {
                stopState(s);
                // The state no longer contributes, so the transforms must be posed once more
                // without it.
                pose = true;
                continue;
            }
        }
        const float len = s.length();
        const float before = s.time;
        s.time += dt * s.speed;
        if (!std::isfinite(s.time)) {
            // A speed or a step beyond float range: the clip shows its start instead of reading
            // outside its keys.
            if (!s.m_badTimeReported && m_owner)
                m_owner->core().log().engineWarning("{}: Animation state {} reached a time that is not a number (speed {}); it plays from its start",
                                                    m_owner->path(), s.name, s.speed);
            // Survives stopState, so a state with a bad speed is reported once rather than each
            // frame.
            s.m_badTimeReported = true;
            s.time = 0;
        }
        // The plain time stands for a clip without length; the wrap modes below replace it with
        // their own.
        s.m_sampleAt = s.time;
        s.m_contribution = s.weight;
        topLayer = std::max(topLayer, s.layer);
        // Without a length there is nothing to wrap and fmod would give NaN. Such a state fires no
        // events and stays enabled until it is stopped or faded out.
        if (len <= 0) continue;
        switch (s.wrapMode) {
            case WrapMode::Loop:
                if (s.time >= len) {
                    // A wrap fires in two parts: in a clip of 1 s, going from 0.9 to 1.1 fires
                    // what lies after 0.9 up to 1, then from -1 to 0.1, where the -1 lets an event
                    // at 0 in.
                    fire(s, before, len);
                    s.time = std::fmod(s.time, len);
                    fire(s, -1, s.time);
                } else {
                    fire(s, before, s.time);
                }
                s.m_sampleAt = s.time;
                break;
            case WrapMode::PingPong: {
                // Folds the running time into there and back: with a length of 2, time 3 shows 1.
                // The state's own time is not folded, so the direction can be told from it.
                auto bounce = [len](float t) {
                    const float m = std::fmod(t, 2 * len);
                    return m > len ? 2 * len - m : m;
                };
                const float a = bounce(before), b = bounce(s.time);
                // On the way back the later time is the smaller one, and fire wants its span in
                // rising order.
                fire(s, std::min(a, b), std::max(a, b));
                s.m_sampleAt = b;
                break;
            }
            case WrapMode::ClampForever:
                fire(s, before, std::min(s.time, len));
                s.m_sampleAt = std::min(s.time, len);
                break;
            case WrapMode::Once:
            // Setup replaces a clip's Default by the fallback, which may be Default itself; it
            // then plays once.
            case WrapMode::Default:
                fire(s, before, std::min(s.time, len));
                if (s.time >= len) {
                    // The end: the last frame shows once more, then the state stops and rewinds.
                    const float w = s.weight;
                    // The weight is saved first because stopState zeroes it. The sample time and
                    // contribution are set afterwards, so the blend below still sees a state that
                    // is already disabled.
                    stopState(s);
                    s.m_sampleAt = len;
                    s.m_contribution = w;
                    pose = true;
                }
                break;
        }
    }
    // A mixer whose clips have no curves stops here; the contributions and sample times are set by
    // now for others to read.
    if (m_bindings.empty() || !pose) return;
    for (Binding& b : m_bindings) b.touched = false;
    // Layer by layer, lowest first: each blends over what the layers below left.
    for (int layer = 0; layer <= topLayer; ++layer) {
        for (Binding& b : m_bindings) {
            b.layerSum = Vec3(0);
            b.layerWeight = 0;
        }
        for (size_t si = 0; si < m_states.size(); ++si) {
            const AnimationState& s = m_states[si];
            if (s.m_contribution <= 0 || s.layer != layer) continue;
            for (size_t c = 0; c < s.clip->curves.size(); ++c)
                if (const int b = m_curveBinding[si][c]; b >= 0) {
                    m_bindings[b].layerSum += s.clip->curves[c].sample(s.m_sampleAt) * s.m_contribution;
                    m_bindings[b].layerWeight += s.m_contribution;
                }
        }
        for (Binding& b : m_bindings) {
            if (b.layerWeight <= 0) continue;
            // Dividing makes this a weighted mean: values 0 and 3 at weights 0.25 and 0.5 sum to
            // 1.5 over 0.75, which is 2. Two clips at full weight therefore average instead of
            // adding up.
            const Vec3 animated = b.layerSum / b.layerWeight;
            if (b.layerWeight >= 1) {
                b.value = animated;
            } else {
                // Blended over what lies below: the lower layers' result, else what the transform holds.
                Vec3 under = b.touched ? b.value : read(*b.target, b.property);
                // Angles blend the short way round: what the transform reads back lies in [0, 360).
                if (b.property == AnimatedProperty::LocalEulerAngles)
                    for (int k = 0; k < 3; ++k) under[k] = animated[k] + deltaAngle(animated[k], under[k]);
                // For angles, an animated 10 against 350 read back has made `under` -10, so half
                // weight gives 0 rather than 180.
                b.value = under + (animated - under) * b.layerWeight;
            }
            b.touched = true;
        }
    }
    for (Binding& b : m_bindings)
        if (b.touched) apply(b);
}

void ClipMixer::apply(Binding& b) {
    Transform& t = *b.target;
    // The whole transform is compared because other code, or another binding on the same
    // transform, may have changed it. Two bindings on one transform settle after one more write,
    // once both have recorded the final state.
    if (b.written && b.value == b.writtenValue && t.localPosition == b.writtenPosition && t.localRotation == b.writtenRotation &&
        t.localScale == b.writtenScale)
        return;  // the same pose on an untouched transform
    write(t, b.property, b.value);
    b.written = true;
    b.writtenValue = b.value;
    b.writtenPosition = t.localPosition;
    b.writtenRotation = t.localRotation;
    b.writtenScale = t.localScale;
}

}  // namespace hunt
