#pragma once
// The ground of a Terrain on the same object as a Bullet heightfield, together
// with the solid parts (trunks, rocks) of the object's Vegetation. It is also
// the navmesh's input for that ground: walkable terrain near the play area,
// the solids as obstacles.
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/mesh_geometry.h"

namespace hunt {

class TerrainCollider : public Collider {
public:
    static void reflect(Reflect<TerrainCollider>& r);
    /// m around the terrain's play centre that the navmesh covers (the whole terrain costs seconds to build).
    float navExtent = 110;
    /// The navmesh input: walkable ground triangles and obstacle boxes, world space, appended to `out`.
    void appendNavGeometry(TriangleMesh& out, std::vector<unsigned char>& walkable) const;
};

}  // namespace hunt
