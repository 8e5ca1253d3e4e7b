#pragma once
// Triangle soups of the primitive meshes (box 1 m, sphere and capsule and
// cylinder of radius 0.5 m, capsule and cylinder 2 m tall, plane 10 m × 10 m),
// in local space with outward faces by the right-hand rule. Mesh colliders and
// the navmesh builder read geometry through here.
#include <vector>

#include "platform/math/math.h"
#include "platform/render/render_types.h"

namespace hunt {

struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;  ///< three per triangle
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

/// Appends the primitive's triangles, each vertex mapped through `toWorld` (a point transform).
template <class F>
void appendPrimitive(PrimitiveMesh mesh, TriangleMesh& out, F&& toWorld);

/// The primitive in its own space.
const TriangleMesh& primitiveMesh(PrimitiveMesh mesh);

template <class F>
void appendPrimitive(PrimitiveMesh mesh, TriangleMesh& out, F&& toWorld) {
    const TriangleMesh& m = primitiveMesh(mesh);
    const int base = static_cast<int>(out.vertices.size());
    for (const Vec3& v : m.vertices) out.vertices.push_back(toWorld(v));
    for (int i : m.indices) out.indices.push_back(base + i);
}

}  // namespace hunt
