/*
 * Builds mono sounds from layers and turns them into WAV bytes. Oscillators, envelopes and filters
 * work one sample at a time, so they can be combined inside the function given to Sound::add,
 * which sums its result into the buffer. The other Sound methods then reshape the whole buffer in
 * place. Summed layers and reverb can go past 1, and encodeWav clips there, so set the level with
 * normalize after them.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

float LowPass::process(float x, float cutoff, float rate) {
    // Capping the cutoff at 0.45 of the rate keeps the coefficient below 1: 1000 Hz at 44100 gives
    // about 0.13, the cap about 0.94.
    const float a = 1.0f - std::exp(-2.0f * kPi * std::min(cutoff, rate * 0.45f) / rate);
    m_y += a * (x - m_y);
    return m_y;
}

Svf::Out Svf::process(float x, float cutoff, float q, float rate) {
    // The trapezoidal form: stable at every cutoff and resonance, unlike the classic two-integrator loop.
    const float g = std::tan(kPi * std::clamp(cutoff, 10.0f, rate * 0.45f) / rate);
    const float k = 1.0f / std::max(q, 0.5f);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = x - m_low;
    const float v1 = a1 * m_band + a2 * v3;
    const float v2 = m_low + a2 * m_band + a3 * v3;
    // The states step on only after v1 and v2 are solved from the old ones; filter state carries
    // over, so each voice needs its own Svf.
    m_band = 2.0f * v1 - m_band;
    m_low = 2.0f * v2 - m_low;
    return {v2, v1, x - k * v1 - v2};
}

float Phase::step(float hz, float rate) {
    // The phase from before the step is returned, so a new oscillator starts at 0.
    const float p = static_cast<float>(m_p);
    m_p += static_cast<double>(hz) / rate;
    m_p -= std::floor(m_p);
    return p;
}

float sine(float phase) { return std::sin(2.0f * kPi * phase); }
float saw(float phase) { return 2.0f * phase - 1.0f; }
float square(float phase, float width) { return phase < width ? 1.0f : -1.0f; }
float triangle(float phase) { return 1.0f - 4.0f * std::fabs(phase - 0.5f); }

// Peaks at 1 when t equals attack, then falls to about 0.37 one tau later. A zero attack never
// reaches the division.
float strike(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

float note(float t, float length, float attack, float release) {
    if (t < 0 || t > length) return 0;
    float e = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    // With length 1 and release 0.2, t = 0.9 gives 0.5. The factor multiplies the attack, so the
    // two may overlap in a short note.
    if (t > length - release) e *= std::max(0.0f, (length - t) / release);
    return e;
}

// fn gets time counted from the layer's own start, not from the start of the sound.
void Sound::add(float start, float length, const std::function<float(float)>& fn) {
    const size_t first = static_cast<size_t>(std::max(0.0f, start) * rate);
    const size_t count = static_cast<size_t>(length * rate);
    if (samples.size() < first + count) samples.resize(first + count, 0.0f);
    for (size_t i = 0; i < count; ++i) samples[first + i] += fn(static_cast<float>(i) / rate);
}

void Sound::normalize(float peak) {
    float m = 0;
    for (float s : samples) m = std::max(m, std::fabs(s));
    // Silence has no peak to scale by and would divide by zero.
    if (m <= 0) return;
    const float g = peak / m;
    for (float& s : samples) s *= g;
}

// The length stays the same, so an echo ringing past the last sample is cut; leave room for the
// tail beforehand.
void Sound::reverb(float mix, float size) {
    // Four combs in parallel, two all-passes in series: a small, dense room.
    const float combSeconds[4] = {0.0297f, 0.0371f, 0.0411f, 0.0437f};
    const float allSeconds[2] = {0.005f, 0.0017f};
    const size_t n = samples.size();
    std::vector<float> wet(n, 0.0f);
    for (float cs : combSeconds) {
        const size_t d = std::max<size_t>(1, static_cast<size_t>(cs * size * 2.0f * rate));
        std::vector<float> buf(d, 0.0f);
        // Feedback must stay below 1 for the echoes to die away: size 0.2 gives 0.76, size 1 gives
        // 0.92.
        const float fb = 0.72f + 0.2f * size;
        for (size_t i = 0; i < n; ++i) {
            // Each slot is read before it is overwritten, so y is what was stored d samples
            // earlier.
            const float y = buf[i % d];
            buf[i % d] = samples[i] + y * fb;
            wet[i] += y * 0.25f;
        }
    }
    for (float as : allSeconds) {
        const size_t d = std::max<size_t>(1, static_cast<size_t>(as * rate));
        std::vector<float> buf(d, 0.0f);
        for (size_t i = 0; i < n; ++i) {
            const float b = buf[i % d];
            const float y = -0.5f * wet[i] + b;
            buf[i % d] = wet[i] + 0.5f * y;
            wet[i] = y;
        }
    }
    for (size_t i = 0; i < n; ++i) samples[i] = samples[i] * (1.0f - mix * 0.5f) + wet[i] * mix;
}

void Sound::fadeEdges(float seconds) {
    // Half the length is the limit, so the two fades never overlap.
    const size_t f = std::min(samples.size() / 2, static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < f; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(f);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
}

void Sound::loopSeamless(float seconds) {
    const size_t f = std::min(samples.size() / 2, static_cast<size_t>(seconds * rate));
    if (f == 0) return;
    // The tail fades out over the head while the head fades in: equal-power, then the tail goes.
    const size_t n = samples.size() - f;
    for (size_t i = 0; i < f; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(f);
        // At i = 0 this is exactly samples[n], the sample that followed the new last one, so the
        // wrap carries on unbroken. The sound ends up f samples shorter.
        samples[i] = samples[i] * std::sqrt(g) + samples[n + i] * std::sqrt(1.0f - g);
    }
    samples.resize(n);
}

std::vector<uint8_t> encodeWav(const Sound& s) {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(t[i]));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
    tag("RIFF");
    // The RIFF size leaves out its own first 8 bytes of the 44-byte header: two samples give 36 +
    // 4 = 40.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(s.rate));
    u32(static_cast<uint32_t>(s.rate * 2));
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float x : s.samples) {
        // Without the clamp, a sample above 1 would not fit in 16 bits and would wrap to the
        // opposite sign.
        const float c = std::clamp(x, -1.0f, 1.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace synth
