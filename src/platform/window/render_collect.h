#pragma once
// What a frame draws, gathered from the engine before the passes: the enabled mesh renderers
// with their transforms and bounds, the lights (and which of them is the sun), the cameras in
// depth order and the rain.
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/math/math.h"
#include "platform/render/render_types.h"

namespace hunt {

class Component;
class Engine;
class MeshCache;
struct GpuMesh;
class RainFall;

struct RenderItem {
    const Component* renderer;  ///< the MeshRenderer or ModelRenderer that asked for it
    glm::mat4 model;
    glm::mat3 normalMatrix;
    Vec3 center;
    float radius;
    int mesh;  ///< MeshCache slot, or -1 for a model's mesh
    const GpuMesh* gpu;  ///< a model's mesh, or nullptr
    const glm::mat4* bones;   ///< joint matrices of a skinned mesh, boneCount of them
    int boneCount;
    Color color, emission;
    bool drawn, casts, twoSided;
    float sortKey;
};

class RenderCollect {
public:
    std::vector<RenderItem> items;
    std::vector<Light*> lights;
    std::vector<Camera*> cameras;  ///< by depth, the lowest first
    const Light* sun = nullptr;    ///< the scene's sun, else the first directional light
    const RainFall* rain = nullptr;

    /// Refills every list, keeping their storage.
    void collect(Engine& engine, const MeshCache& meshes);

private:
    // What the finds return, kept between frames.
    std::vector<MeshRenderer*> m_foundMeshes;
    std::vector<Light*> m_foundLights;
    std::vector<Camera*> m_foundCameras;
    std::vector<RainFall*> m_foundRain;
};

}  // namespace hunt
