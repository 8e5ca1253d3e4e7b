/*
 * Scatters plants over the terrain on the same object by drawing random points in a ring and
 * keeping those on usable ground. The result is cached in the component and placed again only when
 * the terrain's revision differs from the stored one, which changed() forces. Placement draws and
 * model choice come from separate functions of the seed, so one can change without disturbing the
 * other.
 */
#include "platform/render/vegetation.h"

#include <algorithm>
#include <cmath>

#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/render/model.h"
#include "platform/render/terrain.h"

namespace hunt {

const EnumInfo& enumInfoOf(PlantKind) {
    static const EnumInfo e{"PlantKind", {"Conifer", "Broadleaf", "Palm", "Cactus", "Shrub", "Fern", "Rock"}};
    return e;
}

void Vegetation::reflect(Reflect<Vegetation>& r) {
    // Goes with the fields that instances() reads, since its cache looks only at the terrain's
    // revision. Colours and models are left out because placement never uses them.
    auto dirty = [](Vegetation& v) { v.changed(); };
    r.field("kind", &Vegetation::kind, dirty).field("seed", &Vegetation::seed, dirty).field("count", &Vegetation::count, dirty);
    r.field("minScale", &Vegetation::minScale, dirty).field("maxScale", &Vegetation::maxScale, dirty);
    r.field("color", &Vegetation::color).field("trunkColor", &Vegetation::trunkColor);
    r.field("innerRadius", &Vegetation::innerRadius, dirty).field("outerRadius", &Vegetation::outerRadius, dirty);
    r.field("maxSlope", &Vegetation::maxSlope, dirty).field("mesh", &Vegetation::mesh);
    r.field("meshes", &Vegetation::meshes);
}

namespace {

/// A small deterministic generator of its own, so placement never depends on the engine's shared one.
struct Lcg {
    uint64_t s;
    float next() {
        // The state wraps modulo 2^64. The top 24 bits are taken because the low bits of such a
        // generator repeat soon, and 24 bits fit a float exactly, so the result stays below 1.
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((s >> 40) & 0xFFFFFF) / 16777216.0f;
    }
};

/// Mixes a plant's number into the seed. Kept apart from the placement generator, so adding or
/// removing variants never moves a plant (nor its collider or navmesh hole).
uint32_t pickOf(int seed, size_t index) {
    uint64_t z = static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 0x9E3779B97F4A7C15ull + index * 0xBF58476D1CE4E5B9ull + 0x94D049BB133111EBull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace

std::span<Model* const> Vegetation::models() const {
    if (!meshes.empty()) return meshes;
    if (mesh) return {&mesh, 1};
    return {};
}

size_t Vegetation::modelIndexOf(const PlantInstance& p) const {
    const size_t n = models().size();
    return n > 1 ? p.pick % n : 0;
}

const std::vector<PlantInstance>& Vegetation::instances() const {
    const Terrain* terrain = gameObject().getComponent<Terrain>();
    if (!terrain) {
        m_instances.clear();
        return m_instances;
    }
    const uint64_t rev = terrain->revision();
    // The vector is refilled in place, so references to its elements do not survive a later call
    // that places again.
    if (rev == m_revision) return m_instances;
    m_revision = rev;
    m_instances.clear();
    // The cap also keeps wanted * 8 at 160000 tries or fewer.
    const int wanted = std::clamp(count, 0, 20000);
    m_instances.reserve(static_cast<size_t>(wanted));
    Lcg rng{static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 2654435761ull + static_cast<uint64_t>(kind) * 97ull + 12345ull};
    const Vec3 o = terrain->transform().position();
    const Vec2 c{o.x + terrain->playCenter.x, o.z + terrain->playCenter.y};
    const float half = terrain->size / 2 - 4;
    // Slopes are compared as cosines: 30 degrees gives about 0.866, and flatter ground has a
    // larger normal y.
    const float minCos = std::cos(glm::radians(std::clamp(maxSlope, 0.0f, 90.0f)));
    // Keeps the ring at least 1 wide: inner 50 with outer 20 becomes 50 to 51.
    const float inner = std::max(0.0f, innerRadius), outer = std::max(inner + 1, outerRadius);
    // Rejection sampling with a bounded number of tries keeps the result the same for a seed on every machine.
    for (int tries = 0; tries < wanted * 8 && static_cast<int>(m_instances.size()) < wanted; ++tries) {
        const float a = rng.next() * 6.2831853f;
        // Uniform over the ring's area.
        const float r = std::sqrt(inner * inner + rng.next() * (outer * outer - inner * inner));
        const float x = c.x + std::cos(a) * r, z = c.y + std::sin(a) * r;
        // Every try uses five draws, all made before the tests below, so a rejected point does not
        // shift the random values of later tries.
        const float yaw = rng.next() * 6.2831853f, sc = minScale + (maxScale - minScale) * rng.next(), tint = rng.next() * 2 - 1;
        if (std::fabs(x - o.x) > half || std::fabs(z - o.z) > half) continue;
        if (terrain->normalAt(x, z).y < minCos) continue;
        m_instances.push_back({{x, terrain->heightAt(x, z), z}, yaw, sc, tint, pickOf(seed, m_instances.size())});
    }
    return m_instances;
}

PlantSolid Vegetation::solidOf(const PlantInstance& p) const {
    const float s = p.scale;
    switch (kind) {
    case PlantKind::Rock: return {p.position + Vec3(0, 0.25f * s, 0), 0.9f * s, 0};
    // The centre sits at half the height, so the capsule ends on the ground: at scale 0.5 it is
    // 1.4 tall around 0.7.
    case PlantKind::Cactus: return {p.position + Vec3(0, 1.4f * s, 0), 0.3f * s, 2.8f * s};
    case PlantKind::Palm: return {p.position + Vec3(0, 2.5f * s, 0), 0.25f * s, 5 * s};
    default: return {p.position + Vec3(0, 2 * s, 0), 0.3f * s, 4 * s};
    }
}

}  // namespace hunt
