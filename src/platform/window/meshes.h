#pragma once
// The primitive meshes as vertex data: box (1 m cube), sphere (1 m across),
// capsule (2 m tall, 1 m across), cylinder (2 m tall, 1 m across) and plane
// (10 m square, facing +Y), all centred on the origin.
#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/render_types.h"

namespace hunt {

struct MeshData {
    std::vector<float> vertices;    ///< position xyz, normal xyz per vertex
    std::vector<uint32_t> indices;  ///< triangles; seen from outside, a triangle's (b-a)×(c-a) points along its normals
    float boundingRadius = 0;       ///< m, around the origin
    static constexpr int kStride = 6;
    size_t vertexCount() const { return vertices.size() / kStride; }
    Vec3 position(size_t i) const { return {vertices[i * kStride], vertices[i * kStride + 1], vertices[i * kStride + 2]}; }
    Vec3 normal(size_t i) const { return {vertices[i * kStride + 3], vertices[i * kStride + 4], vertices[i * kStride + 5]}; }
};

/// `detail` 0 is the full tessellation; each level up halves the rings and slices of the sphere,
/// capsule and cylinder (box and plane stay as they are).
MeshData buildPrimitive(PrimitiveMesh mesh, int detail = 0);

}  // namespace hunt
