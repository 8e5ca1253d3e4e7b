#include "platform/window/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/quality.h"
#include "platform/runtime/engine.h"
#include "platform/window/gl_util.h"
#include "platform/window/meshes.h"

namespace hunt {

namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uShadowOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLight;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    // Looking the shadow up a little off the surface keeps a surface from shadowing itself.
    vLight = uLightViewProj * vec4(w.xyz + vNormal * uShadowOffset, 1.0);
    gl_Position = uViewProj * w;
}
)";

const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLight;
uniform vec3 uAlbedo;
uniform vec3 uEmission;
uniform float uAlpha;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uLightCount;
uniform vec4 uLightPos[8];
uniform vec4 uLightColor[8];
uniform vec3 uLightDir[8];
uniform vec3 uCameraPos;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform sampler2DShadow uShadowMap;
uniform int uShadowTaps;
uniform float uShadowTexel;
uniform vec2 uShadowFade;
out vec4 fragColor;

float sunShadow(float dist) {
    if (uShadowTaps == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    if (uShadowTaps >= 9) {
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) lit += texture(uShadowMap, vec3(p.xy + vec2(i, j) * uShadowTexel, p.z));
        lit /= 9.0;
    } else if (uShadowTaps >= 4) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) lit += texture(uShadowMap, vec3(p.xy + (vec2(i, j) - 0.5) * uShadowTexel, p.z));
        lit /= 4.0;
    } else {
        lit = texture(uShadowMap, p);
    }
    // Shadows end softly at the shadow distance instead of at a hard line.
    return mix(lit, 1.0, smoothstep(uShadowFade.x, uShadowFade.y, dist));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float dist = length(vWorld - uCameraPos);
    // A little more ambient from above than from below gives shapes their volume.
    vec3 light = uAmbient * mix(0.6, 1.0, n.y * 0.5 + 0.5);
    light += uSunColor * max(dot(n, uSunDir), 0.0) * sunShadow(dist);
    for (int i = 0; i < uLightCount; ++i) {
        vec4 lp = uLightPos[i];
        if (lp.w < 0.0) {
            light += uLightColor[i].rgb * max(dot(n, lp.xyz), 0.0);
            continue;
        }
        vec3 d = lp.xyz - vWorld;
        float r = length(d);
        if (r >= lp.w) continue;
        vec3 l = d / max(r, 1e-4);
        float k = 1.0 - (r * r) / (lp.w * lp.w);
        float att = k * k;
        float cone = uLightColor[i].w;
        if (cone > -1.5) att *= smoothstep(cone, mix(cone, 1.0, 0.2), dot(-l, uLightDir[i]));
        light += uLightColor[i].rgb * max(dot(n, l), 0.0) * att;
    }
    vec3 color = uAlbedo * light + uEmission;
    if (uFogMode != 0) {
        float f;
        if (uFogMode == 1) f = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.z * dist);
        else f = exp(-(uFogParams.z * dist) * (uFogParams.z * dist));
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, uAlpha);
}
)";

const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";

const char* kDepthFs = R"(#version 330 core
void main() {}
)";

// One triangle that covers the viewport, drawn at the far plane behind everything already drawn.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uTanHalf;
uniform float uAspect;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uTanHalf * uAspect * uRight + vNdc.y * uTanHalf * uUp);
    float up = clamp(dir.y, 0.0, 1.0);
    // Most of the change happens near the horizon, as in a real sky.
    float t = 1.0 - (1.0 - up) * (1.0 - up);
    vec3 color = mix(uHorizon, uZenith, t);
    float s = max(dot(dir, uSunDir), 0.0);
    color += uSunColor * (pow(s, 1500.0) + pow(s, 24.0) * 0.08);
    fragColor = vec4(color, 1.0);
}
)";

const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

const char* kLineFs = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

glm::vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

/// The six planes (ax + by + cz + d ≥ 0 inside) of a view-projection's frustum.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    std::array<glm::vec4, 6> p = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& q : p) q /= glm::length(glm::vec3(q));
    return p;
}

bool sphereVisible(const std::array<glm::vec4, 6>& planes, Vec3 c, float r) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
    return true;
}

bool isMainCamera(const Camera& c) { return c.gameObject().tag() == "MainCamera"; }

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (!m_meshProgram) return;  // never initialised (or no context)
    for (Mesh& m : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    glDeleteVertexArrays(1, &m_skyVao);
    glDeleteVertexArrays(1, &m_lineVao);
    glDeleteBuffers(1, &m_lineVbo);
    if (m_shadowTex) glDeleteTextures(1, &m_shadowTex);
    if (m_shadowFbo) glDeleteFramebuffers(1, &m_shadowFbo);
    glDeleteProgram(m_meshProgram);
    glDeleteProgram(m_depthProgram);
    glDeleteProgram(m_skyProgram);
    glDeleteProgram(m_lineProgram);
}

bool SceneRenderer::init(std::string& error) {
    m_meshProgram = buildProgram("mesh", kMeshVs, kMeshFs, error);
    if (!m_meshProgram) return false;
    m_depthProgram = buildProgram("shadow", kDepthVs, kDepthFs, error);
    if (!m_depthProgram) return false;
    m_skyProgram = buildProgram("sky", kSkyVs, kSkyFs, error);
    if (!m_skyProgram) return false;
    m_lineProgram = buildProgram("lines", kLineVs, kLineFs, error);
    if (!m_lineProgram) return false;
    if (!m_effects.init(error)) return false;

    const GLuint p = m_meshProgram;
    auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
    m_u = {u("uModel"), u("uNormalMatrix"), u("uViewProj"), u("uLightViewProj"), u("uAlbedo"), u("uEmission"),
           u("uAmbient"), u("uSunDir"), u("uSunColor"), u("uLightCount"), u("uLightPos"), u("uLightColor"),
           u("uLightDir"), u("uCameraPos"), u("uFogMode"), u("uFogColor"), u("uFogParams"), u("uShadowMap"),
           u("uShadowTaps"), u("uShadowTexel"), u("uShadowOffset"), u("uShadowFade"), u("uAlpha")};
    const GLuint s = m_skyProgram;
    auto us = [s](const char* n) { return glGetUniformLocation(s, n); };
    m_sky = {us("uForward"), us("uRight"), us("uUp"), us("uTanHalf"), us("uAspect"), us("uZenith"), us("uHorizon"),
             us("uSunDir"), us("uSunColor")};
    m_depthModel = glGetUniformLocation(m_depthProgram, "uModel");
    m_depthViewProj = glGetUniformLocation(m_depthProgram, "uViewProj");
    m_lineViewProj = glGetUniformLocation(m_lineProgram, "uViewProj");

    for (int i = 0; i < static_cast<int>(m_meshes.size()); ++i) {
        const MeshData data = buildPrimitive(static_cast<PrimitiveMesh>(i / kMeshDetailLevels), i % kMeshDetailLevels);
        Mesh& m = m_meshes[i];
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)), data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, MeshData::kStride * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, MeshData::kStride * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        m.radius = data.boundingRadius;
    }
    glGenVertexArrays(1, &m_skyVao);
    glGenVertexArrays(1, &m_lineVao);
    glGenBuffers(1, &m_lineVbo);
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

// ---------------------------------------------------------------- one frame

void SceneRenderer::collect(Engine& engine) {
    m_items.clear();
    for (MeshRenderer* r : engine.findAll<MeshRenderer>()) {
        if (!r->enabled()) continue;  // findAll only lists renderers on active objects
        const Transform& t = r->transform();
        const Vec3 scale = t.lossyScale();
        Item it{};
        it.renderer = r;
        it.model = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation()) * glm::scale(glm::mat4(1), scale);
        it.normalMatrix = glm::inverseTranspose(glm::mat3(it.model));
        it.center = t.position();
        it.mesh = static_cast<int>(r->mesh) * kMeshDetailLevels + std::clamp(r->detail, 0, kMeshDetailLevels - 1);
        it.radius = m_meshes[it.mesh].radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        it.color = r->material ? r->material->color : Color{0.75f, 0.75f, 0.75f, 1};
        it.emission = r->material ? r->material->emission : Color{0, 0, 0, 1};
        it.drawn = r->shadows != ShadowMode::ShadowsOnly;
        it.casts = r->shadows != ShadowMode::Off;
        it.twoSided = r->shadows == ShadowMode::TwoSided;
        m_items.push_back(it);
    }
    m_lights.clear();
    for (Light* l : engine.findAll<Light>())
        if (l->enabled()) m_lights.push_back(l);
    // The scene's sun casts the shadows; without one the first directional light does.
    m_sun = nullptr;
    if (Light* s = engine.renderSettings().sun.get(); s && s->isActiveAndEnabled() && s->lightType == LightType::Directional)
        m_sun = s;
    for (Light* l : m_lights)
        if (!m_sun && l->lightType == LightType::Directional) m_sun = l;
    m_cameras.clear();
    for (Camera* c : engine.findAll<Camera>())
        if (c->enabled()) m_cameras.push_back(c);
    std::stable_sort(m_cameras.begin(), m_cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

void SceneRenderer::render(Engine& engine, int width, int height) {
    m_stats = {};
    m_main.valid = false;
    collect(engine);
    const RenderSettings& settings = engine.renderSettings();
    const QualityLevel& q = qualityLevel(settings.qualityLevel);

    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_cameras.empty()) return;

    // Shadows follow the main camera (the one tagged MainCamera, else the first to draw).
    Camera* shadowCamera = m_cameras.front();
    for (Camera* c : m_cameras)
        if (isMainCamera(*c)) {
            shadowCamera = c;
            break;
        }
    m_shadowsOn = m_sun && q.shadowDistance > 0 && q.shadowMapSize > 0;
    if (m_shadowsOn) {
        const Screen& screen = engine.screen();
        renderShadows(*shadowCamera, shadowCamera->aspect(screen), shadowCamera->farClipPlane * q.drawDistanceScale,
                      q.shadowDistance, q.shadowMapSize);
        m_shadowTaps = q.shadowFilterTaps;
        glViewport(0, 0, width, height);
    }

    for (Camera* camera : m_cameras) {
        if (!camera->isActiveAndEnabled()) continue;  // an earlier camera's hooks may have turned it off
        engine.world().runPreRender(camera->gameObject());
        const int vx = std::clamp(static_cast<int>(std::lround(camera->viewportOrigin.x * static_cast<float>(width))), 0, width);
        const int vy = std::clamp(static_cast<int>(std::lround(camera->viewportOrigin.y * static_cast<float>(height))), 0, height);
        const int vw = std::clamp(static_cast<int>(std::lround(camera->viewportSize.x * static_cast<float>(width))), 0, width - vx);
        const int vh = std::clamp(static_cast<int>(std::lround(camera->viewportSize.y * static_cast<float>(height))), 0, height - vy);
        if (vw > 0 && vh > 0) {
            ++m_stats.cameras;
            glViewport(vx, vy, vw, vh);
            glScissor(vx, vy, vw, vh);
            glEnable(GL_SCISSOR_TEST);
            const Material* sky = camera->clearSkybox ? settings.skybox : nullptr;
            const Color bg = camera->backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1);
            glDepthMask(GL_TRUE);
            glClear((sky ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT);

            const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
            const float farPlane = camera->farClipPlane * q.drawDistanceScale;
            const glm::mat4 viewProj = camera->projectionMatrix(aspect, farPlane) * camera->viewMatrix();
            const auto planes = frustumPlanes(viewProj);

            glUseProgram(m_meshProgram);
            setupLights(*camera);
            const bool fog = settings.fog && q.fog;
            glUniform1i(m_u.fogMode, fog ? static_cast<int>(settings.fogMode) + 1 : 0);
            // The fog closes in with the draw distance, so the far edge fades instead of cutting off.
            const float fogEnd = std::min(settings.fogEndDistance, farPlane);
            glUniform3f(m_u.fogParams, std::min(settings.fogStartDistance, fogEnd), fogEnd, settings.fogDensity);
            glUniform3fv(m_u.fogColor, 1, glm::value_ptr(rgb(settings.fogColor)));
            glUniform3fv(m_u.ambient, 1, glm::value_ptr(rgb(settings.ambientLight)));
            glUniform3fv(m_u.cameraPos, 1, glm::value_ptr(camera->transform().position()));
            glUniformMatrix4fv(m_u.lightViewProj, 1, GL_FALSE, glm::value_ptr(m_lightViewProj));
            glUniform1i(m_u.shadowTaps, m_shadowsOn ? m_shadowTaps : 0);
            glUniform1f(m_u.shadowTexel, m_shadowSize > 0 ? 1.0f / static_cast<float>(m_shadowSize) : 0);
            glUniform1f(m_u.shadowOffset, m_shadowsOn ? m_shadowNormalOffset : 0);
            glUniform2f(m_u.shadowFade, m_shadowDistance * 0.8f, m_shadowDistance);
            glUniform1i(m_u.shadowMap, 0);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, m_shadowsOn ? m_shadowTex : 0);

            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LESS);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glFrontFace(GL_CW);  // the world is left-handed, so outward faces turn clockwise on screen
            glDisable(GL_BLEND);
            if (camera->wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            drawItems(viewProj, planes, *camera, false);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            if (sky) drawSky(*camera, aspect, *sky, m_sun);
            glUseProgram(m_meshProgram);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            if (camera->wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            drawItems(viewProj, planes, *camera, true);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            m_effects.draw(engine, *camera, viewProj, farPlane);
            m_stats.trails += m_effects.trailsDrawn();
            m_stats.flares += m_effects.flaresDrawn();
            glDisable(GL_SCISSOR_TEST);

            if (!m_main.valid || isMainCamera(*camera)) {
                m_main = {true, viewProj, vx, vy, vw, vh, camera->transform().position()};
            }
        }
        engine.world().runPostRender(camera->gameObject());
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, width, height);
}

void SceneRenderer::setupLights(const Camera& camera) {
    if (m_sun) {
        const Vec3 toSun = -normalized(m_sun->transform().forward());
        glUniform3fv(m_u.sunDir, 1, glm::value_ptr(toSun));
        glUniform3fv(m_u.sunColor, 1, glm::value_ptr(rgb(m_sun->color) * m_sun->intensity));
    } else {
        glUniform3f(m_u.sunColor, 0, 0, 0);
        glUniform3f(m_u.sunDir, 0, 1, 0);
    }
    // The other lights: directional ones first, then the nearest point and spot lights.
    std::array<LightSlot, kMaxLights> slots{};
    int count = 0;
    const Vec3 eye = camera.transform().position();
    for (const Light* l : m_lights)
        if (l != m_sun && l->lightType == LightType::Directional && count < kMaxLights)
            slots[count++] = {glm::vec4(-normalized(l->transform().forward()), -1), glm::vec4(rgb(l->color) * l->intensity, -2),
                              glm::vec3(0)};
    const int directional = count;
    for (const Light* l : m_lights) {
        if (l->lightType == LightType::Directional || l->range <= 0) continue;
        const Vec3 p = l->transform().position();
        const float cone = l->lightType == LightType::Spot ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
        LightSlot s{glm::vec4(p, l->range), glm::vec4(rgb(l->color) * l->intensity, cone), normalized(l->transform().forward())};
        if (count < kMaxLights) {
            slots[count++] = s;
            continue;
        }
        // Full: replace the farthest point light when this one is nearer.
        int far = -1;
        float farDist = distance(p, eye);
        for (int i = directional; i < count; ++i) {
            const float d = distance(glm::vec3(slots[i].position), eye);
            if (d > farDist) {
                farDist = d;
                far = i;
            }
        }
        if (far >= 0) slots[far] = s;
    }
    glm::vec4 pos[kMaxLights], col[kMaxLights];
    glm::vec3 dir[kMaxLights];
    for (int i = 0; i < count; ++i) {
        pos[i] = slots[i].position;
        col[i] = slots[i].color;
        dir[i] = slots[i].direction;
    }
    glUniform1i(m_u.lightCount, count);
    if (count > 0) {
        glUniform4fv(m_u.lightPos, count, glm::value_ptr(pos[0]));
        glUniform4fv(m_u.lightColor, count, glm::value_ptr(col[0]));
        glUniform3fv(m_u.lightDir, count, glm::value_ptr(dir[0]));
    }
}

void SceneRenderer::drawItems(const glm::mat4& viewProj, const std::array<glm::vec4, 6>& planes, const Camera& camera, bool transparent) {
    glUniformMatrix4fv(m_u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    const Vec3 eye = camera.transform().position();
    m_drawList.clear();
    for (Item& it : m_items) {
        if (!it.drawn || (it.color.a < 0.999f) != transparent) continue;
        if (!camera.cullingMask.contains(it.renderer->gameObject().layer())) continue;
        if (!sphereVisible(planes, it.center, it.radius)) continue;
        it.sortKey = distance(it.center, eye);
        m_drawList.push_back(&it);
    }
    // Blended surfaces draw farthest first so nearer ones cover them.
    if (transparent)
        std::sort(m_drawList.begin(), m_drawList.end(), [](const Item* a, const Item* b) { return a->sortKey > b->sortKey; });
    for (const Item* it : m_drawList) {
        const Mesh& mesh = m_meshes[it->mesh];
        if (it->twoSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        // A mirrored transform turns its faces the other way round.
        glFrontFace(glm::determinant(glm::mat3(it->model)) < 0 ? GL_CCW : GL_CW);
        glUniformMatrix4fv(m_u.model, 1, GL_FALSE, glm::value_ptr(it->model));
        glUniformMatrix3fv(m_u.normalMatrix, 1, GL_FALSE, glm::value_ptr(it->normalMatrix));
        glUniform3f(m_u.albedo, it->color.r, it->color.g, it->color.b);
        glUniform3f(m_u.emission, it->emission.r, it->emission.g, it->emission.b);
        glUniform1f(m_u.alpha, std::clamp(it->color.a, 0.0f, 1.0f));
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
        m_stats.triangles += mesh.indexCount / 3;
    }
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

void SceneRenderer::renderShadows(const Camera& camera, float aspect, float farPlane, float distanceLimit, int size) {
    if (size != m_shadowSize) {
        if (!m_shadowFbo) glGenFramebuffers(1, &m_shadowFbo);
        if (m_shadowTex) glDeleteTextures(1, &m_shadowTex);
        glGenTextures(1, &m_shadowTex);
        glBindTexture(GL_TEXTURE_2D, m_shadowTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTex, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        m_shadowSize = size;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // No shadows rather than a broken picture.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            m_shadowsOn = false;
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // A sphere around the part of the view the shadows cover, seen from the sun.
    const Transform& t = camera.transform();
    const float dist = std::min(distanceLimit, farPlane);
    const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    Vec3 corners[8];
    int n = 0;
    for (float z : {std::max(0.001f, camera.nearClipPlane), dist})
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) corners[n++] = t.position() + t.rotation() * Vec3(sx * z * tanHalf * aspect, sy * z * tanHalf, z);
    Vec3 center{0, 0, 0};
    for (const Vec3& c : corners) center += c / 8.0f;
    float radius = 0;
    for (const Vec3& c : corners) radius = std::max(radius, distance(c, center));
    radius = std::ceil(radius);

    const Vec3 dir = normalized(m_sun->transform().forward());
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    constexpr float kBehind = 100;  // casters this far up-sun of the covered sphere still cast into it
    glm::mat4 view = glm::lookAt(center - dir * (radius + kBehind), center, up);
    // Moving the map only in whole texels keeps shadow edges from crawling as the camera moves.
    const float texel = 2 * radius / static_cast<float>(size);
    const glm::vec4 origin = view * glm::vec4(center, 1);
    const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * view;
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, 2 * radius + kBehind);
    m_lightViewProj = proj * view;
    m_shadowDistance = dist;
    m_shadowNormalOffset = texel * 1.5f;

    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // planes and open shapes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(m_depthProgram);
    glUniformMatrix4fv(m_depthViewProj, 1, GL_FALSE, glm::value_ptr(m_lightViewProj));
    const auto planes = frustumPlanes(m_lightViewProj);
    for (const Item& it : m_items) {
        if (!it.casts || !sphereVisible(planes, it.center, it.radius)) continue;
        glUniformMatrix4fv(m_depthModel, 1, GL_FALSE, glm::value_ptr(it.model));
        const Mesh& mesh = m_meshes[it.mesh];
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.shadowCasters;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::drawSky(const Camera& camera, float aspect, const Material& sky, const Light* sun) {
    const Transform& t = camera.transform();
    glUseProgram(m_skyProgram);
    glUniform3fv(m_sky.forward, 1, glm::value_ptr(t.forward()));
    glUniform3fv(m_sky.right, 1, glm::value_ptr(t.right()));
    glUniform3fv(m_sky.up, 1, glm::value_ptr(t.up()));
    glUniform1f(m_sky.tanHalf, std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f));
    glUniform1f(m_sky.aspect, aspect);
    glUniform3fv(m_sky.zenith, 1, glm::value_ptr(rgb(sky.color)));
    glUniform3fv(m_sky.horizon, 1, glm::value_ptr(rgb(sky.horizon)));
    if (sun) {
        glUniform3fv(m_sky.sunDir, 1, glm::value_ptr(-normalized(sun->transform().forward())));
        glUniform3fv(m_sky.sunColor, 1, glm::value_ptr(rgb(sun->color) * std::min(sun->intensity, 1.5f)));
    } else {
        glUniform3f(m_sky.sunDir, 0, 1, 0);
        glUniform3f(m_sky.sunColor, 0, 0, 0);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // only where nothing was drawn (the depth still reads the clear value)
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_stats.drawCalls;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

// ---------------------------------------------------------------- gizmos

void SceneRenderer::drawGizmos(Engine& engine, const std::vector<Gizmos::Line>& lines) {
    if (!m_main.valid) return;
    m_lineData.clear();
    auto add = [this](Vec3 a, Vec3 b, Color c) {
        const float v[14] = {a.x, a.y, a.z, c.r, c.g, c.b, c.a, b.x, b.y, b.z, c.r, c.g, c.b, c.a};
        m_lineData.insert(m_lineData.end(), v, v + 14);
    };
    for (const auto& l : lines) add(l.a, l.b, l.color);
    // Lights: where directional ones shine, how far point lights reach.
    for (const Light* l : engine.findAll<Light>()) {
        const Vec3 p = l->transform().position();
        const Color c{1, 0.92f, 0.3f, l->enabled() ? 1.0f : 0.35f};
        if (l->lightType == LightType::Directional) {
            add(p, p + l->transform().forward() * 3.0f, c);
        } else {
            constexpr int kSegments = 24;
            for (int i = 0; i < kSegments; ++i) {
                const float a0 = static_cast<float>(i) / kSegments * 6.2831853f, a1 = static_cast<float>(i + 1) / kSegments * 6.2831853f;
                const float r = l->range;
                add(p + Vec3(std::cos(a0), 0, std::sin(a0)) * r, p + Vec3(std::cos(a1), 0, std::sin(a1)) * r, c);
                add(p + Vec3(std::cos(a0), std::sin(a0), 0) * r, p + Vec3(std::cos(a1), std::sin(a1), 0) * r, c);
            }
        }
    }
    // Cameras: a short frustum outline in front of each.
    const Screen& screen = engine.screen();
    for (const Camera* cam : engine.findAll<Camera>()) {
        const Transform& t = cam->transform();
        const float z = std::min(2.0f, cam->farClipPlane);
        const float th = std::tan(glm::radians(std::clamp(cam->fieldOfView, 1.0f, 179.0f)) * 0.5f), a = cam->aspect(screen);
        const Vec3 o = t.position();
        Vec3 c[4];
        int i = 0;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) c[i++] = o + t.rotation() * Vec3(sx * z * th * a, sy * z * th, z);
        const Color col{0.8f, 0.8f, 0.8f, 1};
        for (const Vec3& p : c) add(o, p, col);
        add(c[0], c[1], col);
        add(c[1], c[3], col);
        add(c[3], c[2], col);
        add(c[2], c[0], col);
    }
    // The world axes at the origin: x red, y green, z blue.
    add({0, 0, 0}, {1, 0, 0}, {1, 0.2f, 0.2f, 1});
    add({0, 0, 0}, {0, 1, 0}, {0.2f, 1, 0.2f, 1});
    add({0, 0, 0}, {0, 0, 1}, {0.3f, 0.5f, 1, 1});
    if (m_lineData.empty()) return;

    glViewport(m_main.x, m_main.y, m_main.width, m_main.height);
    glUseProgram(m_lineProgram);
    glUniformMatrix4fv(m_lineViewProj, 1, GL_FALSE, glm::value_ptr(m_main.viewProj));
    glBindVertexArray(m_lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_lineData.size() * sizeof(float)), m_lineData.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(m_lineData.size() / 7));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glViewport(0, 0, screen.width, screen.height);
}

}  // namespace hunt
