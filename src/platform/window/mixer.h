#pragma once
// Mixes the playing voices into stereo float samples. The game thread hands it
// a fresh list of voices after every frame; the audio thread renders from the
// latest list, keeping each voice's own play position (so the sound does not
// jump at every frame) unless the game's position moved away (a seek or a restart).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hunt {

class AudioClip;

struct Voice {
    uint64_t key = 0;              ///< which source and slot: the same sound from frame to frame
    const AudioClip* clip = nullptr;
    double position = 0;           ///< s into the clip, as the game sees it
    float pitch = 1;
    float left = 0, right = 0;     ///< gains
    bool loop = false;
};

class Mixer {
public:
    explicit Mixer(int frequency) : m_frequency(frequency) {
        // Room for a busy scene's voices from the start: a new sound then takes no memory mid-play.
        m_playing.reserve(kVoiceRoom);
        m_next.reserve(kVoiceRoom);
    }
    static constexpr size_t kVoiceRoom = 256;
    /// The voices to play from now on (call under the device lock); `voices` gets the old list back.
    void setVoices(std::vector<Voice>& voices);
    /// Adds nothing, overwrites `out`: `frames` stereo frames, interleaved.
    void render(float* out, int frames);
    int frequency() const { return m_frequency; }
    /// A game position this far from the mixer's own is a seek (s).
    static constexpr double kResyncSeconds = 0.2;

private:
    struct Playing {
        Voice voice;
        double position = 0;  // s, the mixer's own
        float left = 0, right = 0;
        bool done = false;
    };
    int m_frequency;
    std::vector<Playing> m_playing;
    std::vector<Playing> m_next;
};

/// The clip's sample at `t` s on `channel` (0 left, 1 right): WAV samples interpolated, a tone, or silence.
float clipSample(const AudioClip& clip, double t, int channel);

}  // namespace hunt
