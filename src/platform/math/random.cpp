#include "platform/math/random.h"

#include <algorithm>

namespace hunt {

namespace {

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// SplitMix64 spreads even neighbouring seeds (0, 1, 2...) into unrelated, non-zero states.
uint64_t splitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// 24 bits fill a float mantissa exactly, so every step of the grid is representable.
constexpr uint32_t kFloatSteps = (1u << 24) - 1;

}  // namespace

Random::Random(uint64_t s) { seed(s); }

void Random::seed(uint64_t s) {
    for (uint64_t& word : m_state) word = splitMix64(s);
}

uint64_t Random::next() {
    const uint64_t result = rotl(m_state[1] * 5, 7) * 9;
    const uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejecting the short top slice of the 64-bit range removes the bias a bare modulo would add.
    const uint64_t threshold = (0 - span) % span;
    uint64_t r = next();
    while (r < threshold) r = next();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::range(float min, float max) {
    const float t = value();
    // Weighted sum rather than min + (max - min) * t: it lands exactly on both ends and cannot
    // overflow for bounds of opposite sign near the float limits.
    const float v = min * (1.0f - t) + max * t;
    return std::clamp(v, std::min(min, max), std::max(min, max));
}

float Random::value() {
    return static_cast<float>(static_cast<uint32_t>(next() >> 40)) / static_cast<float>(kFloatSteps);
}

Vec3 Random::insideUnitSphere() {
    // Rejection from the cube keeps the density uniform (about 52% of draws are kept).
    // Each draw is its own statement: argument evaluation order is unspecified and would
    // make the same seed give different points on different compilers.
    for (;;) {
        const float x = range(-1.0f, 1.0f);
        const float y = range(-1.0f, 1.0f);
        const float z = range(-1.0f, 1.0f);
        const Vec3 p(x, y, z);
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        const float x = range(-1.0f, 1.0f);
        const float y = range(-1.0f, 1.0f);
        const Vec2 p(x, y);
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace hunt
