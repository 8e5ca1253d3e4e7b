#pragma once
// Draws the 3D scene with OpenGL 3.3: every enabled camera in depth order (field of view, clip
// planes, viewport), each through its passes: the sun's shadows, meshes, terrain and plants lit
// in linear light (sun or moon, directional, point and spot lights, fog), the sky, blended
// surfaces, rain, then trails and flares, tone-mapped to the screen as the quality level allows.
// Also the debug lines (gizmos). Each pass lives in its own file beside this one.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/math/math.h"
#include "platform/render/gizmos.h"
#include "platform/window/effects_renderer.h"
#include "platform/window/gizmo_renderer.h"
#include "platform/window/mesh_cache.h"
#include "platform/window/mesh_program.h"
#include "platform/window/model_meshes.h"
#include "platform/window/pass_profiler.h"
#include "platform/window/plant_renderer.h"
#include "platform/window/rain_renderer.h"
#include "platform/window/render_collect.h"
#include "platform/window/render_math.h"
#include "platform/window/render_stats.h"
#include "platform/window/render_target.h"
#include "platform/window/scene_lights.h"
#include "platform/window/shadow_pass.h"
#include "platform/window/sky_renderer.h"
#include "platform/window/terrain_renderer.h"

namespace hunt {

class Engine;
class ModelRenderer;

class SceneRenderer {
public:
    SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Needs the GL context current. False with `error` when a shader does not build.
    bool init(std::string& error);
    /// Every enabled camera into the `width` × `height` px framebuffer.
    void render(Engine& engine, int width, int height);
    /// The debug lines (the engine's gizmos and those of lights and cameras) with the main camera.
    void drawGizmos(Engine& engine, const std::vector<Gizmos::Line>& lines);

    const RenderStats& stats() const { return m_stats; }
    const CameraView& mainView() const { return m_main; }
    /// Per-pass costs of the frame, when switched on (the UI's pass is the window's to mark).
    PassProfiler& profiler() { return m_profiler; }
    const PassProfiler& profiler() const { return m_profiler; }

private:
    /// The mesh renderers of one kind (opaque or blended) that `camera` sees, blended ones farthest first.
    void drawItems(const glm::mat4& viewProj, const FrustumPlanes& planes, const Camera& camera, bool transparent);

    MeshProgram m_mesh;
    MeshCache m_meshes;
    TerrainRenderer m_terrain;
    PlantRenderer m_plants;
    SkyRenderer m_sky;
    RainRenderer m_rain;
    ShadowPass m_shadows;
    RenderTarget m_target;  // the view drawn smaller at low quality
    EffectsRenderer m_effects;  // trails and lens flares, after each camera's surfaces
    GizmoRenderer m_gizmos;
    ModelMeshes m_models;
    std::vector<ModelRenderer*> m_foundModels;  // kept between frames
    RenderCollect m_scene;
    ViewLights m_lights;  // of the camera being drawn
    std::vector<const RenderItem*> m_drawList;
    float m_time = 0;
    bool m_shadowsOn = false;
    int m_shadowTaps = 0;
    RenderStats m_stats;
    CameraView m_main;
    PassProfiler m_profiler;
};

}  // namespace hunt
