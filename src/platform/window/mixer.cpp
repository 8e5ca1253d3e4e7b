/*
 * Sums the playing voices into interleaved stereo, reading each clip at a position that the mixer
 * advances itself. setVoices replaces the list and carries position and gains over for sounds that
 * continue; render then moves both along sample by sample. The two share m_playing and take no
 * lock themselves, so the caller must keep them from overlapping.
 */
#include "platform/window/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"

namespace hunt {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kToneLevel = 0.25f;     // generated tones sit well below full scale
constexpr double kToneEdge = 0.01;      // s of fade at a tone's ends, so it starts and stops without a click
constexpr float kGainGlide = 0.002f;    // per sample: gain changes glide instead of stepping
}  // namespace

float clipSample(const AudioClip& clip, double t, int channel) {
    if (t < 0 || t >= clip.length) return 0;
    if (!clip.samples.empty() && clip.channels > 0 && clip.frequency > 0) {
        const size_t frames = clip.samples.size() / static_cast<size_t>(clip.channels);
        if (frames == 0) return 0;
        const int ch = std::min(channel, clip.channels - 1);
        const double x = t * clip.frequency;
        // Both neighbours are held to the last frame, so a time near the end repeats it instead of
        // reading past the samples.
        const size_t i = std::min(static_cast<size_t>(x), frames - 1);
        const size_t j = std::min(i + 1, frames - 1);
        const float f = static_cast<float>(x - static_cast<double>(i));
        const float a = clip.samples[i * static_cast<size_t>(clip.channels) + static_cast<size_t>(ch)];
        const float b = clip.samples[j * static_cast<size_t>(clip.channels) + static_cast<size_t>(ch)];
        return a + (b - a) * f;
    }
    if (clip.toneHz > 0) {
        // The smallest of the three wins: 5 ms after the start or before the end the tone is at
        // half level.
        const double edge = std::min({1.0, t / kToneEdge, (clip.length - t) / kToneEdge});
        return kToneLevel * static_cast<float>(edge * std::sin(kTwoPi * clip.toneHz * t));
    }
    return 0;
}

void Mixer::setVoices(std::vector<Voice>& voices) {
    m_next.clear();
    for (const Voice& v : voices) {
        Playing p{v, v.position, v.left, v.right, false};
        for (const Playing& old : m_playing) {
            // A finished voice is not matched, so a sound listed again under its key starts from
            // the game's position.
            if (old.voice.key != v.key || old.voice.clip != v.clip || old.done) continue;
            double gap = std::abs(old.position - v.position);
            // Measures the gap around the loop point too. In a 2 s loop, 1.95 against 0.05 is 1.9
            // s apart directly but only 0.1 s across the seam, so it is no seek.
            if (v.loop && v.clip) gap = std::min(gap, std::abs(gap - v.clip->length));
            // The same sound still playing: keep the mixer's position and glide to the new gains.
            if (gap < kResyncSeconds) {
                p.position = old.position;
                p.left = old.left;
                p.right = old.right;
            }
            break;
        }
        m_next.push_back(p);
    }
    // Swapping and clearing keep the lists' memory for the next call.
    std::swap(m_playing, m_next);
    voices.clear();
}

void Mixer::render(float* out, int frames) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * 2, 0.0f);
    const double step = 1.0 / m_frequency;
    for (Playing& p : m_playing) {
        const AudioClip* clip = p.voice.clip;
        if (!clip || p.done) continue;
        // A negative pitch counts as 0, which holds the position still instead of playing
        // backwards.
        const double advance = step * std::max(0.0f, p.voice.pitch);
        for (int i = 0; i < frames; ++i) {
            // Checked before reading, so a loop wraps in time: 2.01 s in a 2 s clip becomes 0.01.
            // A clip without length ends here even when looping, as fmod by zero gives no number.
            if (p.position >= clip->length) {
                if (!p.voice.loop || clip->length <= 0) {
                    p.done = true;
                    break;
                }
                p.position = std::fmod(p.position, static_cast<double>(clip->length));
            }
            // Closes 0.2% of the remaining difference per sample, so about 63% of a change is
            // reached after 500 samples.
            p.left += (p.voice.left - p.left) * kGainGlide;
            p.right += (p.voice.right - p.right) * kGainGlide;
            const float l = clipSample(*clip, p.position, 0);
            const float r = clip->channels > 1 ? clipSample(*clip, p.position, 1) : l;
            out[2 * i] += l * p.left;
            out[2 * i + 1] += r * p.right;
            p.position += advance;
        }
    }
    // Clamped only after all voices are summed, since together they can pass full scale.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace hunt
