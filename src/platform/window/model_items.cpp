#include "platform/window/model_items.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/model_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/window/mesh_cache.h"
#include "platform/window/model_meshes.h"
#include "platform/window/render_collect.h"

namespace hunt {

void collectModels(Engine& engine, const std::vector<Camera*>& cameras, ModelMeshes& models, std::vector<RenderItem>& items,
                   std::vector<ModelRenderer*>& found) {
    // Levels of detail follow the view the player sees: the last camera to draw over the whole
    // screen (cameras come in drawing order). A hunt keeps its hunter's camera, tagged MainCamera,
    // drawing while the vehicle's or the character's camera is on top, parked far from them.
    const Camera* eye = cameras.empty() ? nullptr : cameras.front();
    for (const Camera* c : cameras)
        if (c->viewportSize.x >= 1 && c->viewportSize.y >= 1) eye = c;
    engine.findAllInto(found);
    for (ModelRenderer* r : found) {
        if (!r->enabled() || !r->model) continue;  // findAll only lists renderers on active objects
        const Model& model = *r->model;
        const Transform& t = r->transform();
        const Vec3 scale = t.lossyScale();
        const glm::mat4 world = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()) * glm::scale(glm::mat4(1), scale);
        const float maxScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        const Vec3 centre = Vec3(world * glm::vec4((model.boundsMin + model.boundsMax) * 0.5f, 1));
        // A pose may carry the model some way out of its rest bounds (a falling animal): a margin keeps it in view.
        const float radius = glm::length(model.boundsMax - model.boundsMin) * 0.5f * maxScale * 1.5f;
        int lod = 0;
        if (eye) {
            const float d = std::max(distance(eye->transform().position(), centre), 0.01f);
            const float tanHalf = std::tan(glm::radians(std::clamp(eye->fieldOfView, 1.0f, 179.0f)) * 0.5f);
            lod = r->lodFor(radius / (d * tanHalf));
        }
        const SkeletonPose& pose = r->pose();
        const Color tint = r->material ? r->material->color : Color{1, 1, 1, 1};
        for (size_t m = 0; m < model.meshes.size(); ++m) {
            const ModelMesh& mesh = model.meshes[m];
            if (mesh.lod != lod || mesh.indices.empty()) continue;
            RenderItem it{};
            it.renderer = r;
            // A skinned mesh is placed by its joints, a rigid one by its node in the pose.
            const bool byNode = !mesh.skinned() && mesh.node >= 0 && static_cast<size_t>(mesh.node) < pose.globals().size();
            it.model = byNode ? world * pose.globals()[static_cast<size_t>(mesh.node)] : world;
            it.normalMatrix = glm::inverseTranspose(glm::mat3(it.model));
            it.center = centre;
            it.radius = radius;
            it.mesh = -1;
            it.gpu = &models.get(model, m);
            // More joints than the shader holds: the mesh keeps its rest pose rather than bend wrongly.
            if (mesh.skinned() && mesh.jointNodes.size() <= static_cast<size_t>(kMaxSkinJoints)) {
                it.bones = pose.skinMatrices(m).data();
                it.boneCount = static_cast<int>(mesh.jointNodes.size());
            }
            it.color = tint;
            it.emission = r->material ? r->material->emission : Color{0, 0, 0, 1};
            it.drawn = r->shadows != ShadowMode::ShadowsOnly;
            it.casts = r->shadows != ShadowMode::Off;
            it.twoSided = r->shadows == ShadowMode::TwoSided;
            items.push_back(it);
        }
    }
}

GLsizei bindRenderItem(const RenderItem& it, const MeshCache& meshes, GLint boneCount, GLint bones) {
    glUniform1i(boneCount, it.boneCount);
    if (it.boneCount > 0) glUniformMatrix4fv(bones, it.boneCount, GL_FALSE, glm::value_ptr(it.bones[0]));
    if (it.gpu) {
        glBindVertexArray(it.gpu->vao);
        return it.gpu->indexCount;
    }
    const GpuMesh& mesh = meshes.at(it.mesh);
    glBindVertexArray(mesh.vao);
    return mesh.indexCount;
}

}  // namespace hunt
