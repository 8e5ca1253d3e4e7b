#include "platform/render/terrain_surface.h"

#include "platform/object/game_object.h"
#include "platform/render/terrain.h"

namespace hunt {

const EnumInfo& enumInfoOf(GroundKind) {
    static const EnumInfo e{"GroundKind", {"Sand", "Grass", "Dirt", "Rock", "Snow"}};
    return e;
}

GroundKind groundKindAt(const Terrain& terrain, float x, float z) {
    const float h = terrain.heightAt(x, z) - terrain.transform().position().y;
    const float slope = 1 - terrain.normalAt(x, z).y;
    // Thresholds at the middle of the renderer's blends.
    if (h > terrain.snowHeight && slope < 0.42f) return GroundKind::Snow;
    if (slope > 0.27f) return GroundKind::Rock;
    // Patches about 40 m across, a share `dirtAmount` of the ground.
    const float patch = terrainNoise(x / 40, z / 40, static_cast<uint32_t>(terrain.seed) ^ 0xd1e7u) * 0.5f + 0.5f;
    if (patch > 1 - terrain.dirtAmount) return GroundKind::Dirt;
    return h > terrain.grassHeight ? GroundKind::Grass : GroundKind::Sand;
}

}  // namespace hunt
