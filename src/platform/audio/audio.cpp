#include "platform/audio/audio.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"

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

void AudioSource::awake() { engine().audio().add(this); }
void AudioSource::onDestroy() { engine().audio().remove(this); }

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
    m_oneShots.clear();
}

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    m_playing = true;
    m_paused = false;
    m_position = 0;
}

void AudioSource::playOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    m_oneShots.push_back({oneShot, volumeScale, 0});
}

void AudioSource::stop() {
    m_playing = false;
    m_paused = false;
    m_position = 0;
}

void AudioSource::pause() {
    if (m_playing) m_paused = true;
}

void AudioSource::unPause() { m_paused = false; }

void AudioSource::advance(float realDt) {
    const float step = realDt * (pitch > 0 ? pitch : 0);
    if (m_playing && !m_paused && clip) {
        m_position += step;
        if (m_position >= clip->length) {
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

void AudioSystem::playClipAtPoint(AudioClip* clip, Vec3 position, float volume) {
    if (!clip) return;
    GameObject* o = m_engine.world().createObject("One shot audio");
    o->transform().setPosition(position);
    auto* s = o->addComponent<AudioSource>();
    s->clip = clip;
    s->volume = volume;
    s->spatialBlend = 1;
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
}

}  // namespace hunt
