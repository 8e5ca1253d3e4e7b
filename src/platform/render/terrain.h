#pragma once
// A heightfield ground: seeded noise over a square centred on its object,
// gentle around the play area so paths stay walkable, rising to hills (and a
// rim that hides the edge) farther out. The renderer textures it by height and
// slope from the five layer colours; TerrainCollider gives it to physics and
// to the navmesh. The object's rotation and scale are ignored.
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class Terrain : public Component {
public:
    static void reflect(Reflect<Terrain>& r);

    int seed = 1;
    float size = 512;          ///< m, side of the square
    int resolution = 257;      ///< samples per side (2 m apart at the default size)
    float height = 30;         ///< m, amplitude of the hills
    float featureSize = 80;    ///< m, typical spacing of hills
    float ridges = 0.2f;       ///< 0 rolling hills .. 1 sharp ridges
    float rim = 25;            ///< m the ground rises towards the edge
    Vec2 playCenter{0, 0};     ///< local x, z of the play area
    float playRadius = 70;     ///< m around playCenter kept gentle
    float playRelief = 0.4f;   ///< m of undulation inside the play area
    // Layer colours (sRGB) and where they take over.
    Color sand{0.8f, 0.7f, 0.5f, 1};
    Color grass{0.3f, 0.45f, 0.2f, 1};
    Color dirt{0.45f, 0.35f, 0.25f, 1};
    Color rock{0.45f, 0.43f, 0.4f, 1};
    Color snow{0.95f, 0.96f, 1, 1};
    float grassHeight = 2;     ///< m above which grass replaces sand
    float snowHeight = 1000;   ///< m above which flat ground is snow
    float dirtAmount = 0.3f;   ///< 0..1 share of ground in dirt patches

    /// Ground height (m, world) at world (x, z); the edge value outside the square.
    float heightAt(float x, float z) const;
    /// Upward unit normal at world (x, z).
    Vec3 normalAt(float x, float z) const;
    /// Samples, row by row along +Z, each row along +X, local heights in m (relative to the object).
    const std::vector<float>& heights() const;
    int samples() const;
    float spacing() const { return size / static_cast<float>(samples() - 1); }
    /// World position of sample (i along X, j along Z).
    Vec3 samplePosition(int i, int j) const;
    float minHeight() const;
    float maxHeight() const;
    /// Changes whenever the heights are rebuilt (renderers keep their copy while it matches).
    uint64_t revision() const;

    /// Marks the heights for rebuilding after a field changed at run time.
    void changed() { m_dirty = true; }

private:
    void rebuild() const;

    mutable std::vector<float> m_heights;
    mutable float m_min = 0, m_max = 0;
    mutable bool m_dirty = true;
    mutable uint64_t m_revision = 0;
};

/// Seeded gradient noise in about [-1, 1] (deterministic across machines).
float terrainNoise(float x, float y, uint32_t seed);
/// Several octaves of terrainNoise, each twice as fine and half as strong.
float terrainFbm(float x, float y, uint32_t seed, int octaves);

void registerTerrainTypes();

}  // namespace hunt
