/*
 * Rebuilds the frame's draw lists from the engine's live components, leaving out disabled ones.
 * The lists hold plain pointers to those components, so they are good only while the components
 * live and should be collected anew each frame. Lights are gathered before the sun is chosen,
 * because the fallback searches that list.
 */
#include "platform/window/render_collect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/object/game_object.h"
#include "platform/render/rain_fall.h"
#include "platform/runtime/engine.h"
#include "platform/window/mesh_cache.h"

namespace hunt {

void RenderCollect::collect(Engine& engine, const MeshCache& meshes) {
    items.clear();
    engine.findAllInto(m_foundMeshes);
    for (MeshRenderer* r : m_foundMeshes) {
        if (!r->enabled()) continue;  // findAll only lists renderers on active objects
        const Transform& t = r->transform();
        const Vec3 scale = t.lossyScale();
        // Zeroed, so the model and skinning fields stay null for these built-in meshes.
        RenderItem it{};
        it.renderer = r;
        it.model = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()) * glm::scale(glm::mat4(1), scale);
        // The inverse transpose keeps normals perpendicular to surfaces under uneven scale.
        it.normalMatrix = glm::inverseTranspose(glm::mat3(it.model));
        it.center = t.position();
        it.mesh = MeshCache::slot(r->mesh, r->detail);
        // The largest absolute scale keeps the sphere big enough: radius 0.5 at scale (1, -3, 2)
        // gives 1.5.
        it.radius = meshes.at(it.mesh).radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        it.color = r->material ? r->material->color : Color{0.75f, 0.75f, 0.75f, 1};
        it.emission = r->material ? r->material->emission : Color{0, 0, 0, 1};
        // ShadowsOnly casts without being drawn; Off is drawn without casting.
        it.drawn = r->shadows != ShadowMode::ShadowsOnly;
        it.casts = r->shadows != ShadowMode::Off;
        it.twoSided = r->shadows == ShadowMode::TwoSided;
        items.push_back(it);
    }
    lights.clear();
    engine.findAllInto(m_foundLights);
    for (Light* l : m_foundLights)
        if (l->enabled()) lights.push_back(l);
    // The scene's sun casts the shadows; without one the first directional light does.
    sun = nullptr;
    if (Light* s = engine.renderSettings().sun.get(); s && s->isActiveAndEnabled() && s->lightType == LightType::Directional)
        sun = s;
    // Runs to the end, but once sun is set the test fails, so the first match stays.
    for (Light* l : lights)
        if (!sun && l->lightType == LightType::Directional) sun = l;
    cameras.clear();
    engine.findAllInto(m_foundCameras);
    for (Camera* c : m_foundCameras)
        if (c->enabled()) cameras.push_back(c);
    // Equal depths keep their creation order (a stable sort would take a buffer every frame).
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        // The tie-break gives equal depths a fixed order, which std::sort alone does not promise.
        return a->depth != b->depth ? a->depth < b->depth : a->creationOrder() < b->creationOrder();
    });
    rain = nullptr;
    engine.findAllInto(m_foundRain);
    for (RainFall* r : m_foundRain)
        if (r->enabled()) {
            rain = r;
            // The first enabled rain wins.
            break;
        }
}

}  // namespace hunt
