/*
 * Plays named clips on an object by handing its calls to a ClipMixer that is set up on demand.
 * Playing, stopping and sampling go through mixer(), so a change in the number of clips is picked
 * up before the call acts. Between onEnable and onDisable the AnimationSystem, if there is one,
 * drives sample each frame.
 */
#include "platform/anim/animation.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void Animation::reflect(Reflect<Animation>& r) {
    r.field("clip", &Animation::clip).field("clips", &Animation::clips);
    r.field("playAutomatically", &Animation::playAutomatically).field("wrapMode", &Animation::wrapMode);
}

ClipMixer& Animation::mixer() {
    const size_t want = clips.size() + (clip ? 1 : 0);
    // Only the number of clips is compared: a default clip plus two in clips gives 3, and addClip
    // raises it to 4, which sets the mixer up again.
    if (!m_mixer.ready() || m_setupFor != want) {
        std::vector<AnimationClip*> all = clips;
        if (clip) all.insert(all.begin(), clip);
        m_mixer.setup(gameObject(), all, wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode);
        m_setupFor = want;
    }
    return m_mixer;
}

void Animation::awake() { mixer(); }

void Animation::start() {
    if (playAutomatically && clip) play(clip->name);
}

void Animation::onEnable() {
    if (auto* system = core().findService<AnimationSystem>()) system->add(*this);
}

void Animation::onDisable() {
    if (auto* system = core().findService<AnimationSystem>()) system->remove(*this);
}

void Animation::sample(float dt, bool pose) { mixer().advance(dt, pose); }

Vec3 Animation::samplerPosition() const { return transform().position(); }

bool Animation::play() { return clip && play(clip->name); }

bool Animation::play(std::string_view name) {
    if (mixer().play(name)) return true;
    // The flag is shared with crossFade, so a component logs one unknown name and stays quiet
    // about later ones.
    if (!m_warnedUnknown) {
        m_warnedUnknown = true;
        core().log().engineWarning("{}: Animation has no clip {}", gameObject().path(), name);
    }
    return false;
}

void Animation::crossFade(std::string_view name, float fadeLength) {
    if (mixer().crossFade(name, fadeLength)) return;
    if (!m_warnedUnknown) {
        m_warnedUnknown = true;
        core().log().engineWarning("{}: Animation has no clip {}", gameObject().path(), name);
    }
}

void Animation::stop() { mixer().stopAll(); }
void Animation::stop(std::string_view name) { mixer().stop(name); }
// A const method cannot call mixer(), so this answers from the last setup.
bool Animation::isPlaying() const { return m_mixer.isPlaying(); }
bool Animation::isPlaying(std::string_view name) const { return m_mixer.isPlaying(name); }
AnimationState* Animation::state(std::string_view name) { return mixer().find(name); }

void Animation::addClip(AnimationClip* c) {
    if (!c) return;
    clips.push_back(c);
    mixer();
}

}  // namespace hunt
