#pragma once
// Plants or rocks of one kind scattered by seed over the Terrain on the same
// object: on ground no steeper than `maxSlope`, between `innerRadius` and
// `outerRadius` of the terrain's play centre. The renderer draws them
// instanced with culling and levels of detail, as the kind's built-in mesh or as
// a model whose levels of detail it uses: `mesh`, or one of `meshes` picked per
// plant by the seed, so a stand mixes its variants; trees, cacti and rocks also
// collide (TerrainCollider) and block the navmesh.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/value_type.h"

namespace hunt {

template <class T> class Reflect;
class Model;
class Terrain;

enum class PlantKind { Conifer, Broadleaf, Palm, Cactus, Shrub, Fern, Rock };
const EnumInfo& enumInfoOf(PlantKind);

struct PlantInstance {
    Vec3 position;  ///< world, on the ground
    float yaw;      ///< radians
    float scale;
    float tint;     ///< -1..1 colour variation
    uint32_t pick;  ///< chooses the model among the Vegetation's `meshes`
};

/// A solid part of a plant for physics and the navmesh: a vertical capsule (trunks) or a sphere (rocks).
struct PlantSolid {
    Vec3 center;
    float radius;
    float height;  ///< capsule end to end; 0 for a sphere
};

class Vegetation : public Component {
public:
    static void reflect(Reflect<Vegetation>& r);

    PlantKind kind = PlantKind::Conifer;
    int seed = 1;
    int count = 100;
    float minScale = 0.8f;
    float maxScale = 1.3f;
    Color color{0.2f, 0.4f, 0.15f, 1};        ///< leaves, cactus skin or stone (sRGB)
    Color trunkColor{0.35f, 0.25f, 0.15f, 1};
    float innerRadius = 0;    ///< m from the terrain's play centre kept free
    float outerRadius = 240;  ///< m
    float maxSlope = 30;      ///< degrees
    Model* mesh = nullptr;    ///< drawn instead of the kind's built-in mesh, in its own colours tinted toward `color`
    std::vector<Model*> meshes;  ///< when not empty, each plant is one of these instead of `mesh`

    /// The models the plants are drawn as: `meshes`, else `mesh`, else none (the kind's built-in mesh).
    std::span<Model* const> models() const;
    /// Which of models() plant `p` is drawn as (0 when there are none).
    size_t modelIndexOf(const PlantInstance& p) const;

    /// The placed instances (empty without a Terrain on the object).
    const std::vector<PlantInstance>& instances() const;
    /// Whether this kind collides and blocks the navmesh.
    bool solid() const { return kind != PlantKind::Shrub && kind != PlantKind::Fern; }
    /// The solid part of instance `p`.
    PlantSolid solidOf(const PlantInstance& p) const;
    void changed() { m_revision = ~0ull; }

private:
    mutable std::vector<PlantInstance> m_instances;
    mutable uint64_t m_revision = ~0ull;  // the terrain revision the instances were placed on
};

}  // namespace hunt
