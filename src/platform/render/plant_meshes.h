#pragma once
// Geometry of the scattered plants and rocks, built from a seed in code: smooth
// normals, a per-vertex shade and a part flag (0 = trunk or stem, 1 = leaves,
// skin or stone) that the renderer colours from the Vegetation's two colours.
// Three levels of detail per kind, coarser as the level rises.
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/vegetation.h"

namespace hunt {

struct PlantMesh {
    std::vector<float> vertices;    ///< position xyz, normal xyz, shade, part per vertex
    std::vector<uint32_t> indices;  ///< seen from outside, (b-a)×(c-a) points along the normal
    float boundingRadius = 0;       ///< m around the origin (the plant's foot) at scale 1
    static constexpr int kStride = 8;
    size_t vertexCount() const { return vertices.size() / kStride; }
};

inline constexpr int kPlantLods = 3;
/// The mesh of `kind` at level of detail `lod` (0 finest .. 2 coarsest), standing on the origin, +Y up.
PlantMesh buildPlantMesh(PlantKind kind, int lod);

}  // namespace hunt
