#pragma once
// Audio as data: clips, sources and listeners. Play position advances with real
// time × pitch, so isPlaying ends with the clip; the window mixes what plays.
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/asset.h"
#include "platform/object/component.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

template <class T> class Reflect;

/// A sound: samples from the WAV file beside the clip's asset (content/assets/<path>.wav, read
/// on first play) or a generated tone. A clip with neither plays silent for its length.
class AudioClip : public Asset {
public:
    float length = 1;           ///< s
    int frequency = 44100;      ///< samples per second
    int channels = 1;
    std::vector<float> samples; ///< interleaved, empty for a generated tone
    float toneHz = 0;           ///< > 0: a generated tone of this pitch
};
template <> struct AssetTraits<AudioClip> { static constexpr AssetType kType = AssetType::AudioClip; };

enum class AudioRolloffMode { Logarithmic, Linear, Custom };
const EnumInfo& enumInfoOf(AudioRolloffMode);

class AudioSource : public Behaviour {
public:
    static void reflect(Reflect<AudioSource>& r);

    AudioClip* clip = nullptr;
    bool mute = false;
    float volume = 1;  ///< 0..1
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    float spatialBlend = 0;  ///< 0 = 2D, 1 = fully 3D
    float dopplerLevel = 1;
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    float minDistance = 1;    ///< m
    float maxDistance = 500;  ///< m
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;

    /// Plays `clip` from the start (nothing without a clip, or when not active and enabled).
    void play();
    /// Plays `oneShot` once over whatever plays, at `volumeScale`.
    void playOneShot(AudioClip* oneShot, float volumeScale = 1);
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return m_playing && !m_paused; }
    /// Started and then paused: unPause resumes where it stopped.
    bool isPaused() const { return m_playing && m_paused; }
    /// s into the clip.
    float playPosition() const { return m_position; }

    struct OneShot {
        AudioClip* clip;
        float volume;
        float position;
    };
    const std::vector<OneShot>& oneShots() const { return m_oneShots; }
    /// Advances the play position by `realDt` s × pitch.
    void advance(float realDt);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool m_playing = false;
    bool m_paused = false;
    float m_position = 0;
    static constexpr size_t kOneShotRoom = 16;
    std::vector<OneShot> m_oneShots;
};

class AudioListener : public Behaviour {
public:
    static void reflect(Reflect<AudioListener>& r);

private:
    void onEnable() override;
    void onDisable() override;
};

/// How loud (0..1) a fully 3D source is at `distance` m: full up to minDistance, then falling
/// as minDistance / distance (logarithmic, custom) or linearly to 0 at maxDistance; beyond
/// maxDistance it stays as it was there.
float rolloffGain(AudioRolloffMode mode, float minDistance, float maxDistance, float distance);

struct StereoGain {
    float left = 0, right = 0;
};
/// What a source is heard with on each side: its volume, mute, distance roll-off and left/right
/// position relative to `listener` (blended by spatialBlend), and the master volume. No listener: silence.
StereoGain sourceGain(const AudioSource& source, const AudioListener* listener, float masterVolume);

/// Keeps every live source and listener, advances play positions, holds the master volume.
class AudioSystem : public EngineService {
public:
    explicit AudioSystem(EngineCore& engine) : m_engine(engine) {}
    float masterVolume = 1;  ///< 0..1
    bool paused = false;     ///< the application is paused: play positions hold

    void add(AudioSource* s) { m_sources.push_back(s); }
    void remove(AudioSource* s) { std::erase(m_sources, s); }
    const std::vector<AudioSource*>& sources() const { return m_sources; }
    /// The first enabled listener on an active object (what everything is heard through), or nullptr.
    AudioListener* listener() const { return m_listeners.empty() ? nullptr : m_listeners.front(); }
    /// Whether anything `source` plays, heard from `at`, reaches the mix at exactly zero: a fully
    /// 3D source with linear roll-off farther than its maxDistance from the listener. False with no
    /// listener (there is no ear to measure from) and for a roll-off that never falls to silence.
    bool silentAt(const AudioSource& source, Vec3 at) const;
    void addListener(AudioListener* l);
    void removeListener(AudioListener* l) { std::erase(m_listeners, l); }
    /// Reads the clip's WAV file the first time the clip plays; a clip with no sound at all gets one
    /// warning naming the file it looked for.
    void prepare(AudioClip* clip);
    /// Plays `clip` at a world point on a temporary source destroyed when it ends.
    void playClipAtPoint(AudioClip* clip, Vec3 position, float volume = 1);
    void lateFrame() override;

private:
    EngineCore& m_engine;
    std::vector<AudioSource*> m_sources;
    std::unordered_set<const AudioClip*> m_prepared;
    std::vector<AudioListener*> m_listeners;  // enabled, on active objects, in creation order
};

void registerAudioTypes();

}  // namespace hunt
