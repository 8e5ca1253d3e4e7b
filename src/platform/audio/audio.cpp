/*
 * Tracks what each source is playing, works out how loudly it is heard, and loads clip samples on
 * demand. Sources join AudioSystem in awake and leave in onDestroy, while listeners are listed
 * only between enable and disable. Both play and playOneShot pass the clip through prepare first,
 * then lateFrame moves the positions on by real time. sourceGain and silentAt only read the
 * current settings and transforms.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/audio/footsteps.h"
#include "platform/audio/wav.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/resources.h"

namespace hunt {

const EnumInfo& enumInfoOf(AudioRolloffMode) {
    static const EnumInfo e{"AudioRolloffMode", {"Logarithmic", "Linear", "Custom"}};
    return e;
}

void AudioSource::reflect(Reflect<AudioSource>& r) {
    r.field("clip", &AudioSource::clip).field("mute", &AudioSource::mute).field("volume", &AudioSource::volume);
    r.field("pitch", &AudioSource::pitch).field("loop", &AudioSource::loop).field("playOnAwake", &AudioSource::playOnAwake);
    r.field("spatialBlend", &AudioSource::spatialBlend).field("dopplerLevel", &AudioSource::dopplerLevel);
    r.field("bypassEffects", &AudioSource::bypassEffects).field("bypassListenerEffects", &AudioSource::bypassListenerEffects);
    r.field("bypassReverbZones", &AudioSource::bypassReverbZones).field("minDistance", &AudioSource::minDistance);
    r.field("maxDistance", &AudioSource::maxDistance).field("rolloffMode", &AudioSource::rolloffMode);
    r.op("Play", &AudioSource::play).op("Stop", &AudioSource::stop);
}

void AudioSource::awake() {
    // Registration lasts from awake to onDestroy, so a disabled source stays in the list and is
    // still advanced.
    core().service<AudioSystem>().add(this);
    // Room for a few overlapping one-shots up front, so steps and calls in play allocate nothing.
    m_oneShots.reserve(4);
}
void AudioSource::onDestroy() { core().service<AudioSystem>().remove(this); }

void AudioSource::onEnable() {
    // Room for the one-shots that overlap (steps, calls, shots), so playing one mid-game allocates nothing.
    m_oneShots.reserve(kOneShotRoom);
    // Runs at each enable, so a source switched off and on again starts its clip from 0.
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    // stop leaves the one-shots alone, and advance would go on moving them on a disabled source.
    m_oneShots.clear();
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    // prepare may replace the clip's length with the file's, and advance ends playback by that
    // length.
    core().service<AudioSystem>().prepare(clip);
    m_playing = true;
    m_paused = false;
    m_position = 0;
}

void AudioSource::playOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    core().service<AudioSystem>().prepare(oneShot);
    // The entry holds a bare pointer that advance reads for the length, so the clip must outlive
    // the one-shot.
    m_oneShots.push_back({oneShot, volumeScale, 0});
}

void AudioSource::stop() {
    m_playing = false;
    m_paused = false;
    m_position = 0;
}

void AudioSource::pause() {
    // Pausing a stopped source does nothing, so a later play is never held back; one-shots run on
    // through a pause.
    if (m_playing) m_paused = true;
}

void AudioSource::unPause() { m_paused = false; }

void AudioSource::advance(float realDt) {
    // A zero or negative pitch holds the position; 0.02 s at pitch 1.5 moves it 0.03 s.
    const float step = realDt * (pitch > 0 ? pitch : 0);
    if (m_playing && !m_paused && clip) {
        m_position += step;
        if (m_position >= clip->length) {
            // Wrapping keeps the overshoot, so a 2 s loop at 2.03 goes on from 0.03; the length
            // check keeps zero out of the modulo.
            if (loop && clip->length > 0)
                m_position = floatMod(m_position, clip->length);
            else
                stop();
        }
    }
    for (OneShot& s : m_oneShots) s.position += step;
    std::erase_if(m_oneShots, [](const OneShot& s) { return s.position >= s.clip->length; });
}

void AudioListener::reflect(Reflect<AudioListener>&) {}
void AudioListener::onEnable() { core().service<AudioSystem>().addListener(this); }
void AudioListener::onDisable() { core().service<AudioSystem>().removeListener(this); }

float rolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance) {
    const float lo = std::max(minDistance, 0.0001f);
    // With lo above zero and hi no less than lo, the clamp has a valid range and lo / d never
    // divides by zero.
    const float hi = std::max(maxDistance, lo);
    const float d = std::clamp(distance, lo, hi);
    // With distances 1 to 5, a source 3 m away gets 1 - 2/4 = 0.5 here, against 1/3 from the
    // logarithmic formula below.
    if (mode == AudioRolloffMode::Linear) return hi > lo ? 1 - (d - lo) / (hi - lo) : 1;
    return lo / d;
}

StereoGain sourceGain(const AudioSource& s, const AudioListener* listener, float masterVolume) {
    if (!listener || s.mute) return {};
    const float volume = std::clamp(s.volume, 0.0f, 1.0f) * std::clamp(masterVolume, 0.0f, 1.0f);
    const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    float gain = volume, pan = 0;
    if (blend > 0) {
        const Transform& ear = listener->transform();
        const Vec3 toSource = s.transform().position() - ear.position();
        const float d = magnitude(toSource);
        // The blend moves the factor from 1 towards the roll-off: a roll-off of 0.2 at blend 0.5
        // gives 0.6.
        gain *= 1 + (rolloffGain(s.rolloffMode, s.minDistance, s.maxDistance, d) - 1) * blend;
        // A source at the listener's own position has no direction, so it stays centred and
        // nothing is divided by zero.
        if (d > 1e-4f) pan = std::clamp(glm::dot(toSource / d, ear.right()), -1.0f, 1.0f) * blend;
    }
    // Equal power across the sides, scaled so a centred source plays at `gain` on both.
    const float a = (pan + 1) * 0.78539816f;
    // Fully right, the left side gets 0 and the right about 1.41 × gain, so one side can exceed 1.
    return {gain * std::cos(a) * 1.41421356f, gain * std::sin(a) * 1.41421356f};
}

void AudioSystem::addListener(AudioListener* l) {
    // Sorting by creation order makes listener() return the oldest enabled one, whatever order
    // they were enabled in.
    const auto at = std::upper_bound(m_listeners.begin(), m_listeners.end(), l, [](const AudioListener* a, const AudioListener* b) {
        return a->creationOrder() < b->creationOrder();
    });
    m_listeners.insert(at, l);
}

bool AudioSystem::silentAt(const AudioSource& s, Vec3 at) const {
    // Only a linear roll-off reaches zero (and only over a range: with maxDistance at or below
    // minDistance it is flat), and only a fully 3D source keeps none of its 2D part.
    if (m_listeners.empty() || s.rolloffMode != AudioRolloffMode::Linear || s.spatialBlend < 1 ||
        s.maxDistance <= std::max(s.minDistance, 0.0001f))
        return false;
    const float range = s.maxDistance;
    const Vec3 d = at - m_listeners.front()->transform().position();
    // Comparing squares saves the root and is valid because the check above leaves only a positive
    // range.
    return glm::dot(d, d) > range * range;
}

void AudioSystem::prepare(AudioClip* clip) {
    // The clip is marked before loading, so a failed load is neither retried nor warned about
    // again.
    if (!clip || !m_prepared.insert(clip).second) return;
    if (!clip->samples.empty() || clip->path.empty()) return;
    const auto file = m_engine.resources().resolve("assets/" + clip->path + ".wav");
    std::error_code ec;
    if (!file || !std::filesystem::exists(*file, ec)) {
        if (clip->toneHz <= 0)
            m_engine.log().engineWarning("{}: no such clip file; {} plays silent",
                                         (m_engine.resources().contentDir() / "assets" / (clip->path + ".wav")).string(), clip->path);
        return;
    }
    DecodedAudio wav;
    std::string error;
    if (!loadWav(*file, wav, error)) {
        m_engine.log().engineWarning("{}: {}; {} plays silent", file->string(), error, clip->path);
        return;
    }
    clip->frequency = wav.frequency;
    clip->channels = wav.channels;
    // The floor keeps the length positive even when the file holds no samples. seconds() counts
    // wav.samples, so this must run before they are moved out.
    clip->length = std::max(wav.seconds(), 0.001f);
    clip->samples = std::move(wav.samples);
}

void AudioSystem::playClipAtPoint(AudioClip* clip, Vec3 position, float volume) {
    if (!clip) return;
    GameObject* o = m_engine.world().createObject("One shot audio");
    o->transform().setPosition(position);
    auto* s = o->addComponent<AudioSource>();
    s->clip = clip;
    s->volume = volume;
    s->spatialBlend = 1;
    // play runs prepare, which may change clip->length, so it has to come before the length is
    // read for the destroy delay.
    s->play();
    m_engine.destroy(o, clip->length / std::max(0.01f, m_engine.time().timeScale));
}

void AudioSystem::lateFrame() {
    if (paused) return;
    const float dt = m_engine.time().unscaledDeltaTime;
    for (size_t i = 0; i < m_sources.size(); ++i) m_sources[i]->advance(dt);
}

void registerAudioTypes() {
    registerType<AudioSource>("AudioSource");
    registerType<AudioListener>("AudioListener");
    registerFootstepTypes();
}

}  // namespace hunt
