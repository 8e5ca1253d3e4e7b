#pragma once
// Plants drawn instanced: each Vegetation's instances as per-instance data (model matrix, leaf
// and trunk colour), culled by the frustum and by distance, split by distance into three levels
// of detail, thinned at low quality, swaying in the wind; also their shadows. A Vegetation with
// models draws each plant as its model's levels of detail in its vertex colours instead of the
// kind's mesh.
#include <array>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/vec4.hpp>

#include "platform/math/math.h"
#include "platform/window/mesh_cache.h"
#include "platform/window/model_meshes.h"
#include "platform/window/render_math.h"

namespace hunt {

class Engine;
class Vegetation;
struct MeshProgram;
class ViewLights;
struct RenderStats;

class PlantRenderer {
public:
    PlantRenderer() = default;
    ~PlantRenderer();
    PlantRenderer(const PlantRenderer&) = delete;
    PlantRenderer& operator=(const PlantRenderer&) = delete;

    /// Needs the GL context current: uploads every plant kind's meshes.
    void init();
    /// Builds the instance data of new or changed vegetation and drops that of vegetation that is gone.
    void collect(Engine& engine);
    /// Plants within `maxDistance` of `eye` (small ones within less); `density` below 1 thins small plants.
    /// Without `lights` (the shadow pass, its depth program bound) every plant draws its coarsest mesh
    /// and counts as a shadow caster; otherwise the mesh program is bound and lit by those of `lights`
    /// that reach each group of plants.
    void draw(const MeshProgram& mesh, const ViewLights* lights, const FrustumPlanes& planes, Vec3 eye, float maxDistance, int lodBias,
              float density, RenderStats& stats);

private:
    /// The instances of one Vegetation drawn as one of its models (or as the kind's mesh).
    struct PlantSet {
        const Vegetation* owner = nullptr;
        uint64_t key = 0;
        int kind = 0;
        float radius = 0;  // bounding radius at scale 1
        bool usesModel = false;
        std::array<std::vector<const GpuMesh*>, 3> model;  // the model's meshes by level of detail
        std::vector<float> data;
        std::vector<glm::vec4> spheres;  // xyz centre, w radius
        bool used = false;
    };

    GLuint m_instanceVbo = 0;
    GLsizeiptr m_instanceCapacity = 0;
    std::array<std::array<GpuMesh, 3>, 7> m_meshes{};  // by kind × level of detail
    ModelMeshes m_models;  // plant models, with the instance attributes bound to their vertex arrays
    std::vector<PlantSet> m_sets;
    std::vector<Vegetation*> m_found;  // kept between frames
    std::vector<float> m_instanceStage;
    // Per level of detail, the plants within the sun shadows' reach, then those past it, and the
    // box round each list's spheres.
    std::array<std::vector<const float*>, 6> m_lodLists;
    std::array<Vec3, 6> m_listLo{}, m_listHi{};
};

}  // namespace hunt
