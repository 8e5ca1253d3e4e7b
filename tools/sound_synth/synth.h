#pragma once
// A small synthesizer for the game's shipped sounds: oscillators, noise, envelopes, filters and a
// room, all in plain floats and seeded, so the same recipe renders the same samples on every
// machine. Sounds are mono; loops are written so their last sample runs into their first.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace synth {

constexpr float kPi = 3.14159265358979f;

/// A deterministic generator (xorshift64*): the same seed gives the same noise everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed) : m_s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next() {
        m_s ^= m_s >> 12;
        m_s ^= m_s << 25;
        m_s ^= m_s >> 27;
        return m_s * 2685821657736338717ull;
    }
    /// Uniform in [-1, 1].
    float bipolar() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 23) - 1.0f; }
    /// Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }

private:
    uint64_t m_s;
};

/// One-pole low-pass; `cutoff` in Hz.
class LowPass {
public:
    float process(float x, float cutoff, float rate);

private:
    float m_y = 0;
};

/// State-variable filter: low, band and high outputs of one input, resonance 0.5 (soft) to ~20.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out process(float x, float cutoff, float q, float rate);

private:
    float m_low = 0, m_band = 0;  // the two integrators' states
};

/// A phase accumulator for oscillators whose pitch moves.
class Phase {
public:
    /// Advances by `hz` and returns the phase in [0, 1).
    float step(float hz, float rate);

private:
    double m_p = 0;
};

float sine(float phase);
float saw(float phase);
float square(float phase, float width = 0.5f);
float triangle(float phase);

/// exp(-t / tau) with a short linear attack, the shape of a struck or fired sound.
float strike(float t, float attack, float tau);
/// Attack, hold at 1, then release to 0 over `release` s (a held note of `length` s).
float note(float t, float length, float attack, float release);

/// A mono sound in floats at `rate` samples per second.
struct Sound {
    int rate = 44100;
    std::vector<float> samples;

    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(rate); }
    /// Adds `fn(t)` over [start, start + length) s, growing the sound as needed.
    void add(float start, float length, const std::function<float(float)>& fn);
    /// Scales so the loudest sample reads `peak`.
    void normalize(float peak);
    /// A small room (comb and all-pass filters): `mix` 0..1 of the wet signal, `size` 0.2..1.
    void reverb(float mix, float size);
    /// Fades the first and last `seconds` so a one-shot starts and ends without a click.
    void fadeEdges(float seconds);
    /// Makes the end run into the start: the last `seconds` are cross-faded over the first.
    void loopSeamless(float seconds);
};

/// 16-bit PCM mono WAV bytes.
std::vector<uint8_t> encodeWav(const Sound& s);

}  // namespace synth
