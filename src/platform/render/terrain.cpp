/*
 * Turns a seed and a few shape fields into a square grid of heights and answers height and normal
 * queries on it. Gradient noise is summed into octaves, and rebuild mixes those into gentle play
 * ground, hills and a raised rim. The grid is built lazily: a changed field only marks it dirty,
 * and the next query through heights() rebuilds it. Grid heights are relative to the object, whose
 * position is added at query time, so moving it needs no rebuild.
 */
#include "platform/render/terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/rain_fall.h"
#include "platform/render/vegetation.h"

namespace hunt {

namespace {

// Works in unsigned arithmetic, where overflow wraps by definition, so negative cells and any seed
// give the same result on every machine.
uint32_t hash2(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA77u ^ static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Dot product of the lattice corner's pseudo-random gradient with the offset (dx, dy) from that
// corner to the sample.
float gradDot(int32_t ix, int32_t iy, float dx, float dy, uint32_t seed) {
    // Eight gradient directions are enough for ground and avoid any trigonometry.
    static const float kG[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    const float* g = kG[hash2(ix, iy, seed) & 7u];
    return g[0] * dx + g[1] * dy;
}

// Has zero slope and curvature at 0 and 1, so neighbouring noise cells join without visible
// creases.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Clamped S-curve from 0 at a to 1 at b; a and b must differ.
float smooth(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace

float terrainNoise(float x, float y, uint32_t seed) {
    // floor rather than a plain cast, which would round negative coordinates towards zero and fold
    // the cells around the origin.
    const float fx = std::floor(x), fy = std::floor(y);
    const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = fade(dx), v = fade(dy);
    const float a = gradDot(ix, iy, dx, dy, seed), b = gradDot(ix + 1, iy, dx - 1, dy, seed);
    const float c = gradDot(ix, iy + 1, dx, dy - 1, seed), d = gradDot(ix + 1, iy + 1, dx - 1, dy - 1, seed);
    // Blends the four corners bilinearly. At a cell's centre a corner contributes at most 0.707,
    // so 1.4 stretches the peak to about 0.99.
    return 1.4f * (a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v);
}

// Dividing by the summed amplitudes keeps the range of a single octave whatever their number,
// which must be at least 1.
float terrainFbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += terrainNoise(x, y, seed + static_cast<uint32_t>(i) * 1013u) * amp;
        norm += amp;
        amp *= 0.5f;
        // The noise is zero at lattice points; the uneven scale and the shift stop those zeros
        // from lining up across octaves.
        x = x * 2.03f + 17.1f;
        y = y * 2.03f - 9.7f;
    }
    return sum / norm;
}

// Fields that rebuild reads carry the dirty callback; colours and layer thresholds do not shape
// the heights and go without. Code that assigns a shaping field directly must call changed()
// itself.
void Terrain::reflect(Reflect<Terrain>& r) {
    auto dirty = [](Terrain& t) { t.changed(); };
    r.field("seed", &Terrain::seed, dirty).field("size", &Terrain::size, dirty).field("resolution", &Terrain::resolution, dirty);
    r.field("height", &Terrain::height, dirty).field("featureSize", &Terrain::featureSize, dirty).field("ridges", &Terrain::ridges, dirty);
    r.field("rim", &Terrain::rim, dirty).field("playCenter", &Terrain::playCenter, dirty);
    r.field("playRadius", &Terrain::playRadius, dirty).field("playRelief", &Terrain::playRelief, dirty);
    r.field("sand", &Terrain::sand).field("grass", &Terrain::grass).field("dirt", &Terrain::dirt);
    r.field("rock", &Terrain::rock).field("snow", &Terrain::snow);
    r.field("grassHeight", &Terrain::grassHeight).field("snowHeight", &Terrain::snowHeight).field("dirtAmount", &Terrain::dirtAmount);
}

// At least 2 samples, so there is always one cell and spacing() never divides by zero.
int Terrain::samples() const { return std::clamp(resolution, 2, 1025); }

void Terrain::rebuild() const {
    const int n = samples();
    const float side = std::max(size, 1.0f), step = side / static_cast<float>(n - 1);
    const auto s = static_cast<uint32_t>(seed);
    const float feature = std::max(featureSize, 1.0f);
    const float playR = std::max(playRadius, 0.0f);
    m_heights.assign(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0f);
    m_min = 1e30f;
    m_max = -1e30f;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = -side / 2 + static_cast<float>(i) * step, z = -side / 2 + static_cast<float>(j) * step;
            const float rolling = terrainFbm(x / feature, z / feature, s, 5) * 0.5f + 0.5f;
            const float ridged = 1 - std::fabs(terrainFbm(x / feature * 0.7f, z / feature * 0.7f, s + 77u, 5));
            // With ridges 0.2, rolling 0.5 and ridged 1 this is 30 * (0.4 + 0.2 - 0.15) = 13.5 m.
            // The 0.15 sinks the lowest parts below zero, where they are cut to flat valley
            // floors.
            const float hills = height * std::max(0.0f, (1 - ridges) * rolling + ridges * ridged * ridged - 0.15f);
            const float gentle = playRelief * terrainFbm(x / 23.0f, z / 23.0f, s + 5u, 2);
            const float fromPlay = std::hypot(x - playCenter.x, z - playCenter.y);
            // Hills start beyond the play area, so waypoints and spawn points sit on nearly level ground.
            const float wild = smooth(playR * 0.8f, playR * 1.9f + 1, fromPlay);
            // Distance measured as a square, so the rim follows the border: 0 at the centre, 1
            // along all four sides.
            const float edge = std::max(std::fabs(x), std::fabs(z)) / (side / 2);
            float h = gentle * (1 - wild) + hills * wild + rim * smooth(0.55f, 1.0f, edge);
            m_heights[static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(i)] = h;
            m_min = std::min(m_min, h);
            m_max = std::max(m_max, h);
        }
    m_dirty = false;
    // Unique across terrains, so a cache keyed by it never mistakes a new terrain for an old one.
    static uint64_t s_revisions = 0;
    // Counting starts at 1, so the initial 0 never matches a built grid.
    m_revision = ++s_revisions;
}

// The reference shows new values after a later rebuild, since the same vector is refilled.
const std::vector<float>& Terrain::heights() const {
    if (m_dirty) rebuild();
    return m_heights;
}

float Terrain::minHeight() const {
    // Called for its side effect: it brings m_min up to date before it is read.
    heights();
    return m_min;
}

float Terrain::maxHeight() const {
    heights();
    return m_max;
}

uint64_t Terrain::revision() const {
    heights();
    return m_revision;
}

Vec3 Terrain::samplePosition(int i, int j) const {
    const auto& h = heights();
    const int n = samples();
    i = std::clamp(i, 0, n - 1);
    j = std::clamp(j, 0, n - 1);
    const Vec3 o = transform().position();
    const float step = spacing();
    return {o.x - size / 2 + static_cast<float>(i) * step, o.y + h[static_cast<size_t>(j) * static_cast<size_t>(n) + static_cast<size_t>(i)],
            o.z - size / 2 + static_cast<float>(j) * step};
}

float Terrain::heightAt(float x, float z) const {
    const auto& h = heights();
    const int n = samples();
    const Vec3 o = transform().position();
    const float step = spacing();
    // Position in sample units; clamping it is what extends the edge height outwards.
    const float gx = std::clamp((x - o.x + size / 2) / step, 0.0f, static_cast<float>(n - 1));
    const float gz = std::clamp((z - o.z + size / 2) / step, 0.0f, static_cast<float>(n - 1));
    // On the far border gx is n - 1; capping the cell at n - 2 gives fx = 1 and keeps i + 1 inside
    // the grid.
    const int i = std::min(static_cast<int>(gx), n - 2), j = std::min(static_cast<int>(gz), n - 2);
    const float fx = gx - static_cast<float>(i), fz = gz - static_cast<float>(j);
    auto at = [&](int a, int b) { return h[static_cast<size_t>(b) * static_cast<size_t>(n) + static_cast<size_t>(a)]; };
    // The same two triangles per cell as the rendered and colliding surface (split along i+j).
    float y;
    // With corner heights 0, 4 (along x) and 8 (along z), fx = 0.25 and fz = 0.5 give 0 + 1 + 4 =
    // 5.
    if (fx + fz <= 1) y = at(i, j) + (at(i + 1, j) - at(i, j)) * fx + (at(i, j + 1) - at(i, j)) * fz;
    else y = at(i + 1, j + 1) + (at(i, j + 1) - at(i + 1, j + 1)) * (1 - fx) + (at(i + 1, j) - at(i + 1, j + 1)) * (1 - fz);
    return o.y + y;
}

// Central differences over one sample each way. A 45 degree rise along x with e = 2 gives (-4, 4,
// 0), so y becomes 0.707.
Vec3 Terrain::normalAt(float x, float z) const {
    const float e = spacing();
    const float dx = heightAt(x + e, z) - heightAt(x - e, z);
    const float dz = heightAt(x, z + e) - heightAt(x, z - e);
    return normalized(Vec3(-dx, 2 * e, -dz));
}

void RainFall::reflect(Reflect<RainFall>& r) {
    r.field("drops", &RainFall::drops).field("radius", &RainFall::radius).field("speed", &RainFall::speed);
    r.field("length", &RainFall::length).field("color", &RainFall::color);
}

void registerTerrainTypes() {
    registerType<Terrain>("Terrain");
    registerType<RainFall>("RainFall");
    registerType<Vegetation>("Vegetation");
}

}  // namespace hunt
