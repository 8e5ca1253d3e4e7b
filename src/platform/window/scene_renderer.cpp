#include "platform/window/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/quality.h"
#include "platform/render/rain_fall.h"
#include "platform/runtime/engine.h"
#include "platform/window/model_items.h"
#include "platform/window/scene_lights.h"

namespace hunt {

namespace {

bool isMainCamera(const Camera& c) { return c.gameObject().tag() == "MainCamera"; }

bool coversScreen(const Camera& c) {
    return c.viewportOrigin.x <= 0 && c.viewportOrigin.y <= 0 && c.viewportOrigin.x + c.viewportSize.x >= 1 &&
           c.viewportOrigin.y + c.viewportSize.y >= 1;
}

/// The camera whose picture the player sees: the last one to draw over the whole screen (every
/// camera clears what it covers, so it hides those before it), else the one tagged MainCamera,
/// else the first. A hunt keeps its hunter's camera drawing, parked far away, while the vehicle's
/// is on top: shadows and flares must follow the one on top.
Camera* viewCamera(const std::vector<Camera*>& cameras) {
    Camera* seen = nullptr;
    for (Camera* c : cameras)
        if (c->isActiveAndEnabled() && coversScreen(*c)) seen = c;
    if (seen) return seen;
    for (Camera* c : cameras)
        if (isMainCamera(*c)) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

/// A later camera clears and draws over the whole screen, so nothing of `index`'s picture would show.
bool hiddenByLater(const std::vector<Camera*>& cameras, size_t index) {
    for (size_t j = index + 1; j < cameras.size(); ++j)
        if (cameras[j]->isActiveAndEnabled() && coversScreen(*cameras[j])) return true;
    return false;
}

}  // namespace

bool SceneRenderer::init(std::string& error) {
    if (!m_mesh.build(error)) return false;
    if (!m_shadows.init(error)) return false;
    if (!m_sky.init(error)) return false;
    if (!m_gizmos.init(error)) return false;
    if (!m_effects.init(error)) return false;
    if (!m_rain.init(error)) return false;
    m_meshes.init();
    m_plants.init();
    m_terrain.init();
    return true;
}

// ---------------------------------------------------------------- one frame

void SceneRenderer::render(Engine& engine, int width, int height) {
    m_stats = {};
    m_main = {};
    m_profiler.beginFrame();
    m_scene.collect(engine, m_meshes);
    collectModels(engine, m_scene.cameras, m_models, m_scene.items, m_foundModels);
    m_terrain.collect(engine);
    m_plants.collect(engine);
    const RenderSettings& settings = engine.renderSettings();
    const QualityLevel& q = qualityLevel(settings.qualityLevel);
    m_time = static_cast<float>(engine.time().realtimeSinceStartup);

    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_scene.cameras.empty()) return;

    // Shadows follow the camera the player sees.
    Camera* const shown = viewCamera(m_scene.cameras);
    Camera* shadowCamera = shown;
    m_shadowsOn = m_scene.sun && q.shadowDistance > 0 && q.shadowMapSize > 0;
    if (m_shadowsOn) {
        const PassScope pass(m_profiler, RenderPass::Shadows);
        const Screen& screen = engine.screen();
        m_shadowsOn = m_shadows.render(*shadowCamera, shadowCamera->aspect(screen), shadowCamera->farClipPlane * q.drawDistanceScale,
                                       q.shadowDistance, q.shadowMapSize, std::clamp(q.shadowCascades, 1, ShadowPass::kMaxCascades),
                                       *m_scene.sun, m_scene.items, m_meshes, m_plants, m_mesh, m_stats);
        m_shadowTaps = q.shadowFilterTaps;
        glViewport(0, 0, width, height);
    }
    // At low quality the view is drawn smaller and stretched to the window: far fewer pixels to shade.
    int w = width, h = height;
    bool scaled = false;
    if (q.renderScale < 0.999f) {
        const float s = std::max(q.renderScale, 0.1f);
        const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * s)));
        const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * s)));
        if (m_target.bind(sw, sh)) {
            w = sw;
            h = sh;
            scaled = true;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
    }
    m_stats.viewWidth = w;
    m_stats.viewHeight = h;
    const int lodBias = settings.qualityLevel <= 1 ? 1 : 0;
    const float plantDensity = settings.qualityLevel <= 0 ? 0.5f : settings.qualityLevel <= 2 ? 0.75f : 1.0f;

    for (size_t ci = 0; ci < m_scene.cameras.size(); ++ci) {
        Camera* camera = m_scene.cameras[ci];
        if (!camera->isActiveAndEnabled()) continue;  // an earlier camera's hooks may have turned it off
        engine.world().runPreRender(camera->gameObject());
        if (hiddenByLater(m_scene.cameras, ci)) {
            // Its hooks still run, as if it had drawn a picture nobody sees.
            engine.world().runPostRender(camera->gameObject());
            continue;
        }
        const int vx = std::clamp(static_cast<int>(std::lround(camera->viewportOrigin.x * static_cast<float>(w))), 0, w);
        const int vy = std::clamp(static_cast<int>(std::lround(camera->viewportOrigin.y * static_cast<float>(h))), 0, h);
        const int vw = std::clamp(static_cast<int>(std::lround(camera->viewportSize.x * static_cast<float>(w))), 0, w - vx);
        const int vh = std::clamp(static_cast<int>(std::lround(camera->viewportSize.y * static_cast<float>(h))), 0, h - vy);
        if (vw > 0 && vh > 0) {
            ++m_stats.cameras;
            glViewport(vx, vy, vw, vh);
            glScissor(vx, vy, vw, vh);
            glEnable(GL_SCISSOR_TEST);
            const Material* sky = camera->clearSkybox ? settings.skybox : nullptr;
            const bool night = isNightSky(sky);
            const Color bg = camera->backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1);
            glDepthMask(GL_TRUE);
            glClear((sky ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);

            const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
            const float farPlane = camera->farClipPlane * q.drawDistanceScale;
            const glm::mat4 viewProj = camera->projectionMatrix(aspect, farPlane) * camera->viewMatrix();
            const auto planes = frustumPlanes(viewProj);
            const Vec3 eye = camera->transform().position();

            // Night is lit by the moon and seen with the eye adapted to the dark, so it reads without turning grey.
            const float exposure = night ? 2.4f : 1.0f;
            glm::vec3 fogColor = linear(settings.fogColor);
            int fogMode = settings.fog && q.fog ? static_cast<int>(settings.fogMode) + 1 : 0;
            const float fogEnd = std::min(settings.fogEndDistance, farPlane);
            glm::vec3 fogParams{std::min(settings.fogStartDistance, fogEnd), fogEnd, settings.fogDensity};
            glm::vec3 haze = sky ? linear(sky->horizon) : fogColor;
            if (fogMode != 0) haze = fogColor;
            if (night && fogMode == 0) {
                // Without the scene's fog the night still fades the far ground into the dark horizon; rain thickens it.
                fogMode = 2;
                fogColor = haze;
                fogParams = {0, farPlane, (m_scene.rain ? 2.2f : 1.2f) / std::max(farPlane, 50.0f)};
            }

            glm::vec3 ambient = linear(settings.ambientLight) * 0.3f;
            if (sky) ambient += (linear(sky->color) * 0.5f + linear(sky->horizon) * 0.5f) * (night ? 0.9f : 0.55f);
            // The camera's light, fog and view, on each kind of surface's program: the shadowed
            // ones, and the shadowless ones that draw what lies beyond the shadows' reach.
            const int filter = MeshProgram::filterIndex(m_shadowsOn ? m_shadowTaps : 0);
            m_mesh.useShadows(m_shadowsOn ? m_shadowTaps : 0, m_shadowsOn ? m_shadows.reach() : 0);
            m_lights.choose(m_scene.lights, m_scene.sun, eye);
            for (int program = 0; program < (filter ? 2 : 1) * kSurfaceModes; ++program) {
                m_mesh.use(static_cast<SurfaceMode>(program % kSurfaceModes), program < kSurfaceModes ? filter : 0);
                m_lights.upload(m_mesh);
                if (night && !m_scene.sun) {
                    glUniform3fv(m_mesh.u.sunDir, 1, glm::value_ptr(kMoonDir));
                    glUniform3f(m_mesh.u.sunColor, 0.05f, 0.065f, 0.1f);
                }
                glUniform3fv(m_mesh.u.ambient, 1, glm::value_ptr(ambient));
                glUniform1i(m_mesh.u.fogMode, fogMode);
                // The fog closes in with the draw distance, so the far edge fades instead of cutting off.
                glUniform3fv(m_mesh.u.fogParams, 1, glm::value_ptr(fogParams));
                glUniform3fv(m_mesh.u.fogColor, 1, glm::value_ptr(fogColor));
                glUniform3fv(m_mesh.u.cameraPos, 1, glm::value_ptr(eye));
                glUniform1f(m_mesh.u.exposure, exposure);
                glUniform1f(m_mesh.u.time, m_time);
                glUniformMatrix4fv(m_mesh.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
                glUniform1f(m_mesh.u.alpha, 1);
                glUniform3f(m_mesh.u.emission, 0, 0, 0);
                m_shadows.apply(m_mesh, m_shadowsOn);
                glUniform1i(m_mesh.u.detail, 1);
            }
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, m_terrain.detailTexture());
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m_shadowsOn ? m_shadows.texture() : 0);

            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(GL_CW);  // the world is left-handed, so outward faces turn clockwise on screen
            glDisable(GL_BLEND);
            if (camera->wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            {
                const PassScope pass(m_profiler, RenderPass::Meshes);
                drawItems(viewProj, planes, *camera, false);
            }
            // Near things first, the ground after them: the depth test then spares the shading of
            // the ground behind the vehicle, the weapon and the trees, the costliest surface there is.
            {
                const PassScope pass(m_profiler, RenderPass::Plants);
                m_plants.draw(m_mesh, &m_lights, planes, eye, std::min(farPlane, 60 + 220 * q.drawDistanceScale), lodBias, plantDensity,
                              m_stats);
            }
            {
                const PassScope pass(m_profiler, RenderPass::Terrain);
                m_terrain.draw(m_mesh, m_lights, planes, eye, lodBias, m_stats);
            }
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            if (sky) {
                const PassScope pass(m_profiler, RenderPass::Sky);
                m_sky.draw(*camera, aspect, *sky, m_scene.sun, m_time, exposure, m_scene.rain != nullptr, q.cloudOctaves, m_stats);
            }
            m_mesh.setMode(SurfaceMode::Mesh);
            m_profiler.begin(RenderPass::Blended);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            if (camera->wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            drawItems(viewProj, planes, *camera, true);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            if (m_scene.rain) {
                m_rain.draw(*m_scene.rain, viewProj, eye, night, m_time, m_stats);
                m_mesh.setMode(SurfaceMode::Mesh);
            }
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            m_profiler.end();
            m_profiler.begin(RenderPass::Effects);
            m_effects.draw(engine, *camera, viewProj, farPlane);
            m_profiler.end();
            m_stats.trails += m_effects.trailsDrawn();
            m_stats.flares += m_effects.flaresDrawn();
            glDisable(GL_SCISSOR_TEST);

            if (!m_main.valid || camera == shown) {
                // In window px, whatever size the view was drawn at.
                const int wx = std::clamp(static_cast<int>(std::lround(camera->viewportOrigin.x * static_cast<float>(width))), 0, width);
                const int wy = std::clamp(static_cast<int>(std::lround(camera->viewportOrigin.y * static_cast<float>(height))), 0, height);
                const int ww = std::clamp(static_cast<int>(std::lround(camera->viewportSize.x * static_cast<float>(width))), 0, width - wx);
                const int wh = std::clamp(static_cast<int>(std::lround(camera->viewportSize.y * static_cast<float>(height))), 0, height - wy);
                m_main = {true, viewProj, wx, wy, ww, wh, camera->transform().position()};
                if (scaled) {
                    m_main.depthFramebuffer = m_target.framebuffer();
                    m_main.depthScale = static_cast<float>(w) / static_cast<float>(width);
                }
            }
        }
        engine.world().runPostRender(camera->gameObject());
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    if (scaled) {
        const PassScope pass(m_profiler, RenderPass::Present);
        m_target.present(width, height);
    }
    glViewport(0, 0, width, height);
}

void SceneRenderer::drawItems(const glm::mat4& viewProj, const FrustumPlanes& planes, const Camera& camera, bool transparent) {
    glUniformMatrix4fv(m_mesh.u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    m_mesh.setMode(SurfaceMode::Mesh);
    const Vec3 eye = camera.transform().position();
    m_drawList.clear();
    for (RenderItem& it : m_scene.items) {
        if (!it.drawn || (it.color.a < 0.999f) != transparent) continue;
        if (!camera.cullingMask.contains(it.renderer->gameObject().layer())) continue;
        if (!sphereVisible(planes, it.center, it.radius)) continue;
        it.sortKey = distance(it.center, eye);
        m_drawList.push_back(&it);
    }
    // Blended surfaces draw farthest first so nearer ones cover them.
    if (transparent)
        std::sort(m_drawList.begin(), m_drawList.end(), [](const RenderItem* a, const RenderItem* b) { return a->sortKey > b->sortKey; });
    // Primitive meshes carry no colours of their own: they read this constant white.
    glVertexAttrib4f(kModelColorSlot, 1, 1, 1, 1);
    for (const RenderItem* it : m_drawList) {
        const float nearest = it->sortKey - it->radius;
        if (m_mesh.switches(SurfaceMode::Mesh, nearest)) m_mesh.setMode(SurfaceMode::Mesh, nearest);
        m_lights.uploadReaching(m_mesh, it->center, it->radius);
        if (it->twoSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        // A mirrored transform turns its faces the other way round.
        glFrontFace(glm::determinant(glm::mat3(it->model)) < 0 ? GL_CCW : GL_CW);
        glUniformMatrix4fv(m_mesh.u.model, 1, GL_FALSE, glm::value_ptr(it->model));
        glUniformMatrix3fv(m_mesh.u.normalMatrix, 1, GL_FALSE, glm::value_ptr(it->normalMatrix));
        const glm::vec3 albedo = linear(it->color), emission = linear(it->emission);
        glUniform3fv(m_mesh.u.albedo, 1, glm::value_ptr(albedo));
        glUniform3fv(m_mesh.u.emission, 1, glm::value_ptr(emission));
        glUniform1f(m_mesh.u.alpha, std::clamp(it->color.a, 0.0f, 1.0f));
        const GLsizei count = bindRenderItem(*it, m_meshes, m_mesh.u.boneCount, m_mesh.u.bones);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
        m_stats.triangles += count / 3;
    }
    for (float nearest : {m_mesh.reach, 0.0f}) {  // both programs the items may have used
        m_mesh.setMode(SurfaceMode::Mesh, nearest);
        glUniform1i(m_mesh.u.boneCount, 0);
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

void SceneRenderer::drawGizmos(Engine& engine, const std::vector<Gizmos::Line>& lines) {
    if (m_main.depthFramebuffer) m_target.copyDepth(engine.screen().width, engine.screen().height);
    m_gizmos.draw(engine, lines, m_main);
}

}  // namespace hunt
