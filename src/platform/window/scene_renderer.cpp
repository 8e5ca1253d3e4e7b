#include "platform/window/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/plant_meshes.h"
#include "platform/render/quality.h"
#include "platform/render/rain_fall.h"
#include "platform/render/terrain.h"
#include "platform/render/vegetation.h"
#include "platform/runtime/engine.h"
#include "platform/window/gl_util.h"
#include "platform/window/meshes.h"

namespace hunt {

namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aShadePart;
layout(location = 3) in mat4 aInstance;
layout(location = 7) in vec4 aLeaf;
layout(location = 8) in vec4 aTrunk;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform int uMode;  // 0 a mesh renderer, 1 terrain, 2 plant instances
uniform float uTime;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vTint;
void main() {
    mat4 model = uMode == 2 ? aInstance : uModel;
    vec4 w = model * vec4(aPos, 1.0);
    if (uMode == 2) {
        // Leaves sway a little in the wind, more the higher they are.
        float sway = aShadePart.y * aPos.y * 0.012;
        w.xz += vec2(sin(uTime * 1.3 + w.x * 0.21), cos(uTime * 1.1 + w.z * 0.17)) * sway;
        vNormal = normalize(mat3(model) * aNormal);
        vTint = aShadePart.x * mix(aTrunk.rgb, aLeaf.rgb, aShadePart.y);
    } else {
        vNormal = normalize(uNormalMatrix * aNormal);
        vTint = vec3(1.0);
    }
    vWorld = w.xyz;
    gl_Position = uViewProj * w;
}
)";

const char* kToneMap = R"(
vec3 toScreen(vec3 c, float exposure) {
    c *= exposure;
    // A filmic curve: highlights roll off instead of clipping, shadows keep their detail.
    c = clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
    return pow(c, vec3(1.0 / 2.2));
}
)";

const char* kMeshFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vTint;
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
uniform sampler2DShadow uShadowMap;  // the cascades side by side, each a square tile
uniform mat4 uLightViewProj[3];
uniform float uShadowOffset[3];
uniform vec2 uCascadeEnds;  // view distance (m) where the first and the second cascade end
uniform int uCascades;
uniform int uShadowTaps;
uniform float uShadowTexel;  // of one tile
uniform vec2 uShadowFade;
uniform int uMode;
uniform float uExposure;
uniform vec3 uSand, uGrass, uDirt, uRock, uSnow;
uniform vec4 uTerrainLayers;  // grass height, snow height, dirt share, terrain base height
uniform sampler2D uDetail;
out vec4 fragColor;

float sunShadow(float dist) {
    if (uShadowTaps == 0 || uCascades == 0) return 1.0;
    int c = 0;
    if (uCascades > 1 && dist > uCascadeEnds.x) c = 1;
    if (uCascades > 2 && dist > uCascadeEnds.y) c = 2;
    // Looking the shadow up a little off the surface keeps a surface from shadowing itself.
    vec4 l = uLightViewProj[c] * vec4(vWorld + normalize(vNormal) * uShadowOffset[c], 1.0);
    vec3 p = l.xyz / l.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Filter taps stay inside the cascade's own tile.
    float tile = 1.0 / float(uCascades);
    p.x = (clamp(p.x, uShadowTexel, 1.0 - uShadowTexel) + float(c)) * tile;
    vec2 texel = vec2(uShadowTexel * tile, uShadowTexel);
    float lit = 0.0;
    if (uShadowTaps >= 9) {
        for (int i = -1; i <= 1; ++i)
            for (int j = -1; j <= 1; ++j) lit += texture(uShadowMap, vec3(p.xy + vec2(i, j) * texel, p.z));
        lit /= 9.0;
    } else if (uShadowTaps >= 4) {
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) lit += texture(uShadowMap, vec3(p.xy + (vec2(i, j) - 0.5) * texel, p.z));
        lit /= 4.0;
    } else {
        lit = texture(uShadowMap, p);
    }
    // Shadows end softly at the shadow distance instead of at a hard line.
    return mix(lit, 1.0, smoothstep(uShadowFade.x, uShadowFade.y, dist));
}

vec3 terrainAlbedo(vec3 p, vec3 n) {
    vec3 fine = texture(uDetail, p.xz / 3.1).rgb;
    vec3 mid = texture(uDetail, p.xz / 17.0).rgb;
    vec3 wide = texture(uDetail, p.xz / 97.0).rgb;
    float h = p.y - uTerrainLayers.w + (wide.r - 0.5) * 6.0;
    vec3 c = mix(uSand, uGrass, smoothstep(uTerrainLayers.x - 1.0, uTerrainLayers.x + 1.0, h + (mid.g - 0.5) * 2.0));
    float dirt = smoothstep(1.0 - uTerrainLayers.z, 1.08 - uTerrainLayers.z, wide.g * 0.7 + mid.b * 0.3);
    c = mix(c, uDirt, dirt);
    float slope = 1.0 - n.y + (mid.r - 0.5) * 0.08;
    c = mix(c, uRock * (0.8 + 0.4 * mid.b), smoothstep(0.2, 0.34, slope));
    c = mix(c, uSnow, smoothstep(uTerrainLayers.y - 3.0, uTerrainLayers.y + 3.0, h) * (1.0 - smoothstep(0.35, 0.5, slope)));
    return c * (0.6 + 0.8 * fine.r * (0.6 + 0.4 * mid.g));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float dist = length(vWorld - uCameraPos);
    vec3 albedo = uMode == 1 ? terrainAlbedo(vWorld, n) : (uMode == 2 ? vTint : uAlbedo);
    // A little more ambient from above than from below gives shapes their volume.
    vec3 light = uAmbient * mix(0.45, 1.0, n.y * 0.5 + 0.5);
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
    vec3 color = albedo * light + uEmission;
    if (uFogMode != 0) {
        float f;
        if (uFogMode == 1) f = clamp((uFogParams.y - dist) / max(uFogParams.y - uFogParams.x, 1e-4), 0.0, 1.0);
        else if (uFogMode == 2) f = exp(-uFogParams.z * dist);
        else f = exp(-(uFogParams.z * dist) * (uFogParams.z * dist));
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(toScreen(color, uExposure), uAlpha);
}
)";

const char* kDepthVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aInstance;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform int uInstanced;
void main() { gl_Position = uViewProj * (uInstanced == 1 ? aInstance : uModel) * vec4(aPos, 1.0); }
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

const char* kSkyFs = R"(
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
uniform int uNight;
uniform float uTime;
uniform vec3 uHaze;
uniform float uHazeAmount;
uniform float uExposure;
uniform vec3 uMoonDir;
uniform float uCover;
out vec4 fragColor;

float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float vnoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = hash(vec3(i, 1.0)), b = hash(vec3(i + vec2(1, 0), 1.0));
    float c = hash(vec3(i + vec2(0, 1), 1.0)), d = hash(vec3(i + vec2(1, 1), 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}
float fbm(vec2 p) {
    float s = 0.0, a = 0.5;
    for (int i = 0; i < 5; ++i) {
        s += vnoise(p) * a;
        p = p * 2.07 + vec2(3.1, 1.7);
        a *= 0.5;
    }
    return s;
}

void main() {
    vec3 dir = normalize(uForward + vNdc.x * uTanHalf * uAspect * uRight + vNdc.y * uTanHalf * uUp);
    float up = dir.y;
    // Most of the change happens near the horizon, as in a real sky.
    float t = 1.0 - pow(1.0 - clamp(up, 0.0, 1.0), 3.0);
    vec3 color = mix(uHorizon, uZenith, t);
    if (up < 0.0) color = mix(uHorizon, uHorizon * 0.55, clamp(-up * 5.0, 0.0, 1.0));
    float s = max(dot(dir, uSunDir), 0.0);
    if (uNight == 0) {
        color += uSunColor * (smoothstep(0.99965, 0.9999, s) * 40.0 + pow(s, 14.0) * 0.35 + pow(s, 3.0) * 0.06);
    } else if (up > 0.0) {
        vec3 d = dir * 260.0;
        vec3 cell = floor(d);
        float h = hash(cell);
        if (h > 0.975) {
            float twinkle = 0.75 + 0.25 * sin(uTime * 2.7 + h * 400.0);
            float star = smoothstep(0.32, 0.0, length(fract(d) - 0.5)) * (h - 0.975) * 40.0 * twinkle;
            color += vec3(0.85, 0.9, 1.0) * star * smoothstep(0.0, 0.2, up) * 0.6;
        }
        float m = dot(dir, uMoonDir);
        color += vec3(1.6, 1.65, 1.8) * smoothstep(0.99935, 0.9996, m) + vec3(0.06, 0.075, 0.12) * pow(max(m, 0.0), 60.0);
    }
    if (up > 0.0) {
        vec2 uv = dir.xz / (up + 0.15) * 1.3 + vec2(uTime * 0.006, uTime * 0.0025);
        float n = fbm(uv);
        float cover = smoothstep(1.0 - uCover, 1.25 - uCover, n) * smoothstep(0.0, 0.12, up);
        float shade = fbm(uv * 1.7 + 4.0);
        vec3 cloud = uNight == 0 ? mix(uHorizon * 1.15 + 0.25, vec3(0.55, 0.58, 0.64), shade * 0.6) * (0.9 + 0.5 * pow(s, 6.0))
                                 : vec3(0.018, 0.021, 0.03) * (0.6 + shade);
        color = mix(color, cloud, cover * 0.9);
    }
    color = mix(color, uHaze, uHazeAmount * (1.0 - smoothstep(0.0, 0.22, up)));
    fragColor = vec4(toScreen(color, uExposure), 1.0);
}
)";

// Rain: each drop is a short line that falls and wraps inside a box around the camera.
const char* kRainVs = R"(#version 330 core
layout(location = 0) in vec4 aDrop;  // xyz in 0..1 of the box, w 0 the head, 1 the tail
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uTime;
uniform vec4 uParams;  // radius, speed, length, height
void main() {
    float r = uParams.x, h = uParams.w;
    vec3 p = aDrop.xyz * vec3(2.0 * r, h, 2.0 * r);
    vec3 w;
    w.x = uEye.x - r + mod(p.x - (uEye.x - r) + uTime * 1.5, 2.0 * r);
    w.z = uEye.z - r + mod(p.z - (uEye.z - r), 2.0 * r);
    w.y = uEye.y - h * 0.5 + mod(p.y - uTime * uParams.y, h);
    w += vec3(0.08, 1.0, 0.0) * aDrop.w * uParams.z;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

const char* kRainFs = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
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

/// Content colours are sRGB; lighting adds up in linear light.
glm::vec3 linear(const Color& c) { return glm::pow(glm::max(glm::vec3(c.r, c.g, c.b), glm::vec3(0)), glm::vec3(2.2f)); }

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

bool isNightSky(const Material* sky) { return sky && sky->shader == "Skybox/Night"; }

// The moon stands high in the south-east; it lights the night when the sun is off.
const Vec3 kMoonDir = glm::normalize(Vec3(0.45f, 0.62f, 0.64f));

constexpr int kInstanceFloats = 24;  // model matrix, leaf colour, trunk colour
constexpr int kTerrainChunks = 8;
constexpr int kMaxRainDrops = 8000;

void bindInstanceAttributes(GLintptr offset) {
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                              reinterpret_cast<const void*>(offset + static_cast<GLintptr>(i * 4 * sizeof(float))));
        glVertexAttribDivisor(3 + i, 1);
    }
    for (int i = 0; i < 2; ++i) {
        glEnableVertexAttribArray(7 + i);
        glVertexAttribPointer(7 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                              reinterpret_cast<const void*>(offset + static_cast<GLintptr>((16 + i * 4) * sizeof(float))));
        glVertexAttribDivisor(7 + i, 1);
    }
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (!m_meshProgram) return;  // never initialised (or no context)
    for (Mesh& m : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& kind : m_plantMeshes)
        for (PlantGpu& m : kind) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
        }
    for (TerrainGpu& t : m_terrains) {
        glDeleteVertexArrays(1, &t.vao);
        glDeleteBuffers(1, &t.vbo);
        glDeleteBuffers(1, &t.ebo);
    }
    glDeleteBuffers(1, &m_instanceVbo);
    glDeleteVertexArrays(1, &m_rainVao);
    glDeleteBuffers(1, &m_rainVbo);
    glDeleteTextures(1, &m_detailTex);
    glDeleteVertexArrays(1, &m_skyVao);
    glDeleteVertexArrays(1, &m_lineVao);
    glDeleteBuffers(1, &m_lineVbo);
    if (m_shadowTex) glDeleteTextures(1, &m_shadowTex);
    if (m_shadowFbo) glDeleteFramebuffers(1, &m_shadowFbo);
    glDeleteProgram(m_meshProgram);
    glDeleteProgram(m_depthProgram);
    glDeleteProgram(m_skyProgram);
    glDeleteProgram(m_lineProgram);
    glDeleteProgram(m_rainProgram);
}

bool SceneRenderer::init(std::string& error) {
    const std::string head = std::string("#version 330 core\n") + kToneMap;
    m_meshProgram = buildProgram("mesh", kMeshVs, (head + kMeshFs).c_str(), error);
    if (!m_meshProgram) return false;
    m_depthProgram = buildProgram("shadow", kDepthVs, kDepthFs, error);
    if (!m_depthProgram) return false;
    m_skyProgram = buildProgram("sky", kSkyVs, (head + kSkyFs).c_str(), error);
    if (!m_skyProgram) return false;
    m_lineProgram = buildProgram("lines", kLineVs, kLineFs, error);
    if (!m_lineProgram) return false;
    if (!m_effects.init(error)) return false;
    m_rainProgram = buildProgram("rain", kRainVs, kRainFs, error);
    if (!m_rainProgram) return false;

    const GLuint p = m_meshProgram;
    auto u = [p](const char* n) { return glGetUniformLocation(p, n); };
    m_u = {u("uModel"), u("uNormalMatrix"), u("uViewProj"), u("uLightViewProj[0]"), u("uAlbedo"), u("uEmission"),
           u("uAmbient"), u("uSunDir"), u("uSunColor"), u("uLightCount"), u("uLightPos"), u("uLightColor"),
           u("uLightDir"), u("uCameraPos"), u("uFogMode"), u("uFogColor"), u("uFogParams"), u("uShadowMap"),
           u("uShadowTaps"), u("uShadowTexel"), u("uShadowOffset[0]"), u("uShadowFade"), u("uAlpha"), u("uMode"), u("uExposure"),
           u("uSand"), u("uGrass"), u("uDirt"), u("uRock"), u("uSnow"), u("uTerrainLayers"), u("uDetail"), u("uTime"), u("uCascadeEnds"), u("uCascades")};
    const GLuint s = m_skyProgram;
    auto us = [s](const char* n) { return glGetUniformLocation(s, n); };
    m_sky = {us("uForward"), us("uRight"), us("uUp"), us("uTanHalf"), us("uAspect"), us("uZenith"), us("uHorizon"),
             us("uSunDir"), us("uSunColor"), us("uNight"), us("uTime"), us("uHaze"), us("uHazeAmount"), us("uExposure"),
             us("uMoonDir"), us("uCover")};
    m_depthModel = glGetUniformLocation(m_depthProgram, "uModel");
    m_depthViewProj = glGetUniformLocation(m_depthProgram, "uViewProj");
    m_depthInstanced = glGetUniformLocation(m_depthProgram, "uInstanced");
    m_lineViewProj = glGetUniformLocation(m_lineProgram, "uViewProj");
    m_rainViewProj = glGetUniformLocation(m_rainProgram, "uViewProj");
    m_rainEye = glGetUniformLocation(m_rainProgram, "uEye");
    m_rainTime = glGetUniformLocation(m_rainProgram, "uTime");
    m_rainParams = glGetUniformLocation(m_rainProgram, "uParams");
    m_rainColor = glGetUniformLocation(m_rainProgram, "uColor");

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
    glGenBuffers(1, &m_instanceVbo);
    for (int k = 0; k < 7; ++k)
        for (int lod = 0; lod < kPlantLods; ++lod) {
            const PlantMesh data = buildPlantMesh(static_cast<PlantKind>(k), lod);
            PlantGpu& m = m_plantMeshes[static_cast<size_t>(k)][static_cast<size_t>(lod)];
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ebo);
            glBindVertexArray(m.vao);
            glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)), data.vertices.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                         GL_STATIC_DRAW);
            constexpr GLsizei stride = PlantMesh::kStride * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
            glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
            bindInstanceAttributes(0);
            m.indexCount = static_cast<GLsizei>(data.indices.size());
            m.radius = data.boundingRadius;
        }
    // Rain drops: fixed random spots in a unit box, two vertices each; the shader moves them.
    {
        std::vector<float> drops;
        drops.reserve(kMaxRainDrops * 8);
        uint32_t h = 12345;
        auto next = [&h] {
            h = h * 1664525u + 1013904223u;
            return static_cast<float>(h >> 8) / 16777216.0f;
        };
        for (int i = 0; i < kMaxRainDrops; ++i) {
            const float x = next(), y = next(), z = next();
            drops.insert(drops.end(), {x, y, z, 0, x, y, z, 1});
        }
        glGenVertexArrays(1, &m_rainVao);
        glGenBuffers(1, &m_rainVbo);
        glBindVertexArray(m_rainVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_rainVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drops.size() * sizeof(float)), drops.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    }
    buildDetailTexture();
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
    m_terrains.reserve(4);
    m_plantSets.reserve(16);
    return true;
}

void SceneRenderer::buildDetailTexture() {
    // Three tiling noise layers (grain, patches, blotches) that the terrain mixes at several scales.
    constexpr int kSize = 256;
    std::vector<unsigned char> texels(static_cast<size_t>(kSize * kSize * 4));
    auto tiled = [](float x, float y, float period, uint32_t seed) {
        // Blending four shifted copies makes plain noise tile over `period`.
        const float fx = x / period, fy = y / period;
        const float a = terrainFbm(x, y, seed, 4), b = terrainFbm(x - period, y, seed, 4);
        const float c = terrainFbm(x, y - period, seed, 4), d = terrainFbm(x - period, y - period, seed, 4);
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize * 16, v = static_cast<float>(y) / kSize * 16;
            const float n0 = tiled(u, v, 16, 1), n1 = tiled(u * 0.5f, v * 0.5f, 8, 2), n2 = tiled(u * 0.25f, v * 0.25f, 4, 3);
            unsigned char* t = &texels[static_cast<size_t>((y * kSize + x) * 4)];
            t[0] = static_cast<unsigned char>(std::clamp(128 + n0 * 150, 0.0f, 255.0f));
            t[1] = static_cast<unsigned char>(std::clamp(128 + n1 * 170, 0.0f, 255.0f));
            t[2] = static_cast<unsigned char>(std::clamp(128 + n2 * 170, 0.0f, 255.0f));
            t[3] = 255;
        }
    glGenTextures(1, &m_detailTex);
    glBindTexture(GL_TEXTURE_2D, m_detailTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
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
    m_rain = nullptr;
    for (RainFall* r : engine.findAll<RainFall>())
        if (r->enabled()) {
            m_rain = r;
            break;
        }
    collectTerrain(engine);
}

void SceneRenderer::collectTerrain(Engine& engine) {
    for (TerrainGpu& t : m_terrains) t.used = false;
    for (Terrain* terrain : engine.findAll<Terrain>()) {
        const uint64_t rev = terrain->revision();
        TerrainGpu* gpu = nullptr;
        for (TerrainGpu& t : m_terrains)
            if (t.owner == terrain && t.revision == rev) gpu = &t;
        if (!gpu) {
            // Built once per terrain when its scene first draws.
            m_terrains.emplace_back();
            gpu = &m_terrains.back();
            gpu->owner = terrain;
            gpu->revision = rev;
            const int n = terrain->samples();
            std::vector<float> verts;
            verts.reserve(static_cast<size_t>(n * n * 2 * 6));
            for (int low = 0; low < 2; ++low)
                for (int j = 0; j < n; ++j)
                    for (int i = 0; i < n; ++i) {
                        Vec3 p = terrain->samplePosition(i, j);
                        const Vec3 nn = terrain->normalAt(p.x, p.z);
                        if (low) p.y -= 4;  // skirt: hangs below the edge of a chunk to cover seams between detail levels
                        verts.insert(verts.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z});
                    }
            std::vector<uint32_t> idx;
            const int cells = n - 1;
            const int per = std::max(1, cells / kTerrainChunks);
            const auto at = [n](int i, int j, int low) { return static_cast<uint32_t>(low * n * n + j * n + i); };
            for (int cj = 0; cj * per < cells; ++cj)
                for (int ci = 0; ci * per < cells; ++ci) {
                    TerrainGpu::Chunk chunk{};
                    const int i0 = ci * per, j0 = cj * per, i1 = std::min(cells, i0 + per), j1 = std::min(cells, j0 + per);
                    Vec3 lo{1e30f}, hi{-1e30f};
                    for (int j = j0; j <= j1; ++j)
                        for (int i = i0; i <= i1; ++i) {
                            const Vec3 p = terrain->samplePosition(i, j);
                            lo = glm::min(lo, p);
                            hi = glm::max(hi, p);
                        }
                    chunk.center = (lo + hi) * 0.5f;
                    chunk.radius = glm::length(hi - lo) * 0.5f;
                    for (int lod = 0; lod < 3; ++lod) {
                        const int step = std::min(1 << lod, per);
                        chunk.offset[lod] = static_cast<GLsizei>(idx.size());
                        for (int j = j0; j < j1; j += step)
                            for (int i = i0; i < i1; i += step) {
                                const int i2 = std::min(i + step, i1), j2 = std::min(j + step, j1);
                                // Upward faces, split along (i+1, j)–(i, j+1) like the collider.
                                idx.insert(idx.end(), {at(i, j, 0), at(i, j2, 0), at(i2, j, 0), at(i2, j, 0), at(i, j2, 0), at(i2, j2, 0)});
                            }
                        // Skirts on all four edges, both faces.
                        auto skirt = [&](int ia, int ja, int ib, int jb) {
                            const uint32_t a = at(ia, ja, 0), b = at(ib, jb, 0), al = at(ia, ja, 1), bl = at(ib, jb, 1);
                            idx.insert(idx.end(), {a, b, al, b, bl, al, a, al, b, b, al, bl});
                        };
                        for (int i = i0; i < i1; i += step) {
                            skirt(i, j0, std::min(i + step, i1), j0);
                            skirt(i, j1, std::min(i + step, i1), j1);
                        }
                        for (int j = j0; j < j1; j += step) {
                            skirt(i0, j, i0, std::min(j + step, j1));
                            skirt(i1, j, i1, std::min(j + step, j1));
                        }
                        chunk.count[lod] = static_cast<GLsizei>(idx.size()) - chunk.offset[lod];
                    }
                    gpu->chunks.push_back(chunk);
                }
            glGenVertexArrays(1, &gpu->vao);
            glGenBuffers(1, &gpu->vbo);
            glGenBuffers(1, &gpu->ebo);
            glBindVertexArray(gpu->vao);
            glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(float)), verts.data(), GL_STATIC_DRAW);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ebo);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
            glBindVertexArray(0);
        }
        gpu->used = true;
    }
    // A terrain that is gone (or was rebuilt) frees its buffers.
    for (size_t i = m_terrains.size(); i-- > 0;)
        if (!m_terrains[i].used) {
            glDeleteVertexArrays(1, &m_terrains[i].vao);
            glDeleteBuffers(1, &m_terrains[i].vbo);
            glDeleteBuffers(1, &m_terrains[i].ebo);
            m_terrains.erase(m_terrains.begin() + static_cast<std::ptrdiff_t>(i));
        }

    for (PlantSet& p : m_plantSets) p.used = false;
    size_t total = 0;
    for (Vegetation* v : engine.findAll<Vegetation>()) {
        const auto& inst = v->instances();
        const Terrain* terrain = v->gameObject().getComponent<Terrain>();
        const uint64_t key = (terrain ? terrain->revision() : 0) * 1000003ull + inst.size() * 31ull + static_cast<uint64_t>(v->kind);
        PlantSet* set = nullptr;
        for (PlantSet& p : m_plantSets)
            if (p.owner == v && p.key == key) set = &p;
        if (!set) {
            m_plantSets.emplace_back();
            set = &m_plantSets.back();
            set->owner = v;
            set->key = key;
            set->kind = static_cast<int>(v->kind);
            set->radius = m_plantMeshes[static_cast<size_t>(set->kind)][0].radius;
            set->data.reserve(inst.size() * kInstanceFloats);
            const glm::vec3 leaf = linear(v->color), trunk = linear(v->trunkColor);
            for (const PlantInstance& p : inst) {
                const glm::mat4 m = glm::translate(glm::mat4(1), p.position) * glm::rotate(glm::mat4(1), p.yaw, glm::vec3(0, 1, 0)) *
                                    glm::scale(glm::mat4(1), glm::vec3(p.scale));
                const float* f = glm::value_ptr(m);
                set->data.insert(set->data.end(), f, f + 16);
                const glm::vec3 l = leaf * (1 + 0.18f * p.tint), t = trunk * (1 - 0.1f * p.tint);
                set->data.insert(set->data.end(), {l.x, l.y, l.z, 1, t.x, t.y, t.z, 1});
                set->spheres.emplace_back(p.position + Vec3(0, set->radius * p.scale * 0.5f, 0), set->radius * p.scale);
            }
        }
        set->used = true;
        total += set->spheres.size();
    }
    for (size_t i = m_plantSets.size(); i-- > 0;)
        if (!m_plantSets[i].used) m_plantSets.erase(m_plantSets.begin() + static_cast<std::ptrdiff_t>(i));
    if (m_instanceStage.capacity() < total * kInstanceFloats) m_instanceStage.reserve(total * kInstanceFloats);
    for (auto& l : m_lodLists)
        if (l.capacity() < total) l.reserve(total);
}

void SceneRenderer::render(Engine& engine, int width, int height) {
    m_stats = {};
    m_main.valid = false;
    collect(engine);
    const RenderSettings& settings = engine.renderSettings();
    const QualityLevel& q = qualityLevel(settings.qualityLevel);
    m_time = static_cast<float>(engine.time().realtimeSinceStartup);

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
                      q.shadowDistance, q.shadowMapSize, std::clamp(q.shadowCascades, 1, kMaxCascades));
        m_shadowTaps = q.shadowFilterTaps;
        glViewport(0, 0, width, height);
    }
    const int lodBias = settings.qualityLevel <= 1 ? 1 : 0;
    const float plantDensity = settings.qualityLevel <= 0 ? 0.5f : settings.qualityLevel <= 2 ? 0.75f : 1.0f;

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
            m_exposure = night ? 2.4f : 1.0f;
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
                fogParams = {0, farPlane, (m_rain ? 2.2f : 1.2f) / std::max(farPlane, 50.0f)};
            }

            glUseProgram(m_meshProgram);
            setupLights(*camera);
            if (night && !m_sun) {
                glUniform3fv(m_u.sunDir, 1, glm::value_ptr(kMoonDir));
                glUniform3f(m_u.sunColor, 0.05f, 0.065f, 0.1f);
            }
            glm::vec3 ambient = linear(settings.ambientLight) * 0.3f;
            if (sky) ambient += (linear(sky->color) * 0.5f + linear(sky->horizon) * 0.5f) * (night ? 0.9f : 0.55f);
            glUniform3fv(m_u.ambient, 1, glm::value_ptr(ambient));
            glUniform1i(m_u.fogMode, fogMode);
            // The fog closes in with the draw distance, so the far edge fades instead of cutting off.
            glUniform3fv(m_u.fogParams, 1, glm::value_ptr(fogParams));
            glUniform3fv(m_u.fogColor, 1, glm::value_ptr(fogColor));
            glUniform3fv(m_u.cameraPos, 1, glm::value_ptr(eye));
            glUniform1f(m_u.exposure, m_exposure);
            glUniform1f(m_u.time, m_time);
            glUniform1i(m_u.mode, 0);
            glUniformMatrix4fv(m_u.lightViewProj, kMaxCascades, GL_FALSE, glm::value_ptr(m_lightViewProj[0]));
            glUniform1i(m_u.shadowTaps, m_shadowsOn ? m_shadowTaps : 0);
            glUniform1f(m_u.shadowTexel, m_shadowSize > 0 ? 1.0f / static_cast<float>(m_shadowSize) : 0);
            glUniform1fv(m_u.shadowOffset, kMaxCascades, m_shadowNormalOffset.data());
            glUniform2f(m_u.cascadeEnds, m_cascadeEnds[0], m_cascadeEnds[1]);
            glUniform1i(m_u.cascades, m_shadowsOn ? m_cascades : 0);
            glUniform2f(m_u.shadowFade, m_shadowDistance * 0.8f, m_shadowDistance);
            glUniform1i(m_u.shadowMap, 0);
            glUniform1i(m_u.detail, 1);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, m_detailTex);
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
            drawTerrain(planes, eye, lodBias, false);
            drawPlants(planes, eye, std::min(farPlane, 60 + 220 * q.drawDistanceScale), lodBias, false, plantDensity);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            if (sky) drawSky(*camera, aspect, *sky, m_sun);
            glUseProgram(m_meshProgram);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            if (camera->wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            drawItems(viewProj, planes, *camera, true);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            if (m_rain) drawRain(viewProj, eye, night ? 1.0f : 0.0f);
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
        // Sunlight is several times brighter than the sky's light; the tone curve brings it back to the screen.
        glUniform3fv(m_u.sunColor, 1, glm::value_ptr(linear(m_sun->color) * m_sun->intensity * 2.0f));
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
            slots[count++] = {glm::vec4(-normalized(l->transform().forward()), -1), glm::vec4(linear(l->color) * l->intensity, -2),
                              glm::vec3(0)};
    const int directional = count;
    for (const Light* l : m_lights) {
        if (l->lightType == LightType::Directional || l->range <= 0) continue;
        const Vec3 p = l->transform().position();
        const float cone = l->lightType == LightType::Spot ? std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)) : -2.0f;
        LightSlot s{glm::vec4(p, l->range), glm::vec4(linear(l->color) * l->intensity, cone), normalized(l->transform().forward())};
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
    glUniform1i(m_u.mode, 0);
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
        const glm::vec3 albedo = linear(it->color), emission = linear(it->emission);
        glUniform3fv(m_u.albedo, 1, glm::value_ptr(albedo));
        glUniform3fv(m_u.emission, 1, glm::value_ptr(emission));
        glUniform1f(m_u.alpha, std::clamp(it->color.a, 0.0f, 1.0f));
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++m_stats.drawCalls;
        m_stats.triangles += mesh.indexCount / 3;
    }
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glBindVertexArray(0);
}

void SceneRenderer::drawTerrain(const std::array<glm::vec4, 6>& planes, Vec3 eye, int lodBias, bool depthOnly) {
    for (const TerrainGpu& t : m_terrains) {
        if (!depthOnly) {
            const Terrain& terrain = *t.owner;
            glUniform1i(m_u.mode, 1);
            glUniform1f(m_u.alpha, 1);
            glUniform3f(m_u.emission, 0, 0, 0);
            glUniform3fv(m_u.sand, 1, glm::value_ptr(linear(terrain.sand)));
            glUniform3fv(m_u.grass, 1, glm::value_ptr(linear(terrain.grass)));
            glUniform3fv(m_u.dirt, 1, glm::value_ptr(linear(terrain.dirt)));
            glUniform3fv(m_u.rock, 1, glm::value_ptr(linear(terrain.rock)));
            glUniform3fv(m_u.snow, 1, glm::value_ptr(linear(terrain.snow)));
            glUniform4f(m_u.terrainLayers, terrain.grassHeight, terrain.snowHeight, std::clamp(terrain.dirtAmount, 0.0f, 1.0f),
                        terrain.transform().position().y);
            const glm::mat4 id(1);
            const glm::mat3 nid(1);
            glUniformMatrix4fv(m_u.model, 1, GL_FALSE, glm::value_ptr(id));
            glUniformMatrix3fv(m_u.normalMatrix, 1, GL_FALSE, glm::value_ptr(nid));
        }
        glBindVertexArray(t.vao);
        for (const TerrainGpu::Chunk& c : t.chunks) {
            if (!sphereVisible(planes, c.center, c.radius)) continue;
            const float d = std::max(0.0f, distance(c.center, eye) - c.radius);
            const int lod = std::min(2, (d < 40 ? 0 : d < 130 ? 1 : 2) + lodBias);
            glDrawElements(GL_TRIANGLES, c.count[lod], GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(c.offset[lod]) * sizeof(uint32_t)));
            ++m_stats.drawCalls;
            ++m_stats.terrainChunks;
            m_stats.triangles += c.count[lod] / 3;
        }
    }
    glBindVertexArray(0);
    if (!depthOnly) glUniform1i(m_u.mode, 0);
}

void SceneRenderer::drawPlants(const std::array<glm::vec4, 6>& planes, Vec3 eye, float maxDistance, int lodBias, bool depthOnly, float density) {
    if (m_plantSets.empty()) return;
    if (!depthOnly) glUniform1i(m_u.mode, 2);
    glDisable(GL_CULL_FACE);  // leaves and fronds are open sheets
    for (const PlantSet& set : m_plantSets) {
        for (auto& l : m_lodLists) l.clear();
        // Small plants thin out at low quality and give up sooner with distance.
        const bool small = set.kind == static_cast<int>(PlantKind::Fern) || set.kind == static_cast<int>(PlantKind::Shrub);
        const float reach = small ? maxDistance * 0.45f : maxDistance;
        const int every = density >= 1 ? 1 : density >= 0.7f ? 4 : 2;
        const int skip = density >= 1 ? -1 : density >= 0.7f ? 3 : 1;
        for (size_t i = 0; i < set.spheres.size(); ++i) {
            if (small && skip >= 0 && static_cast<int>(i % static_cast<size_t>(every)) == skip) continue;
            const glm::vec4& s = set.spheres[i];
            const float d = distance(Vec3(s), eye);
            if (d - s.w > reach || !sphereVisible(planes, Vec3(s), s.w)) continue;
            const int lod = depthOnly ? 2 : std::min(2, (d < 35 ? 0 : d < 90 ? 1 : 2) + lodBias);
            m_lodLists[static_cast<size_t>(lod)].push_back(&set.data[i * kInstanceFloats]);
        }
        for (int lod = 0; lod < kPlantLods; ++lod) {
            const auto& list = m_lodLists[static_cast<size_t>(lod)];
            if (list.empty()) continue;
            m_instanceStage.clear();
            for (const float* f : list) m_instanceStage.insert(m_instanceStage.end(), f, f + kInstanceFloats);
            const auto bytes = static_cast<GLsizeiptr>(m_instanceStage.size() * sizeof(float));
            glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
            if (bytes > m_instanceCapacity) {
                m_instanceCapacity = std::max<GLsizeiptr>(bytes, 64 * 1024);
                glBufferData(GL_ARRAY_BUFFER, m_instanceCapacity, nullptr, GL_STREAM_DRAW);
            }
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_instanceStage.data());
            const PlantGpu& mesh = m_plantMeshes[static_cast<size_t>(set.kind)][static_cast<size_t>(lod)];
            glBindVertexArray(mesh.vao);
            const auto n = static_cast<GLsizei>(list.size());
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, n);
            ++m_stats.drawCalls;
            if (depthOnly) m_stats.shadowCasters += n;
            else m_stats.plants += n;
            m_stats.triangles += mesh.indexCount / 3 * n;
        }
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    if (!depthOnly) glUniform1i(m_u.mode, 0);
}

void SceneRenderer::drawRain(const glm::mat4& viewProj, Vec3 eye, float night) {
    const RainFall& r = *m_rain;
    const int drops = std::clamp(r.drops, 0, kMaxRainDrops);
    if (drops == 0) return;
    glUseProgram(m_rainProgram);
    glUniformMatrix4fv(m_rainViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(m_rainEye, 1, glm::value_ptr(eye));
    glUniform1f(m_rainTime, m_time);
    const float radius = std::max(1.0f, r.radius);
    glUniform4f(m_rainParams, radius, r.speed, r.length, radius * 1.2f);
    const float k = night > 0 ? 0.6f : 1.0f;
    glUniform4f(m_rainColor, r.color.r * k, r.color.g * k, r.color.b * k, r.color.a);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(m_rainVao);
    glDrawArrays(GL_LINES, 0, drops * 2);
    ++m_stats.drawCalls;
    glBindVertexArray(0);
    glUseProgram(m_meshProgram);
}

void SceneRenderer::renderShadows(const Camera& camera, float aspect, float farPlane, float distanceLimit, int size, int cascades) {
    if (size != m_shadowSize || cascades != m_cascades) {
        if (!m_shadowFbo) glGenFramebuffers(1, &m_shadowFbo);
        if (m_shadowTex) glDeleteTextures(1, &m_shadowTex);
        glGenTextures(1, &m_shadowTex);
        glBindTexture(GL_TEXTURE_2D, m_shadowTex);
        // One tile per cascade, side by side.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size * cascades, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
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
        m_cascades = cascades;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // No shadows rather than a broken picture.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            m_shadowsOn = false;
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    const Transform& t = camera.transform();
    const float dist = std::min(distanceLimit, farPlane);
    const float nearest = std::max(0.001f, camera.nearClipPlane);
    const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // Each cascade covers a slice of the view; the near ones are small, so close shadows get
    // the finest texels and the far ones still reach the shadow distance.
    float ends[kMaxCascades + 1] = {nearest, dist, dist, dist};
    if (cascades == 2) ends[1] = dist * 0.25f;
    if (cascades == 3) {
        ends[1] = dist * 0.12f;
        ends[2] = dist * 0.35f;
    }
    ends[cascades] = dist;
    m_cascadeEnds = {ends[1], ends[2]};
    m_shadowDistance = dist;

    const Vec3 dir = normalized(m_sun->transform().forward());
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    constexpr float kBehind = 100;  // casters this far up-sun of a covered sphere still cast into it

    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFbo);
    glViewport(0, 0, size * cascades, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // planes and open shapes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(m_depthProgram);
    for (int c = 0; c < cascades; ++c) {
        // A sphere round the slice, seen from the sun.
        Vec3 corners[8];
        int n = 0;
        for (float z : {ends[c], ends[c + 1]})
            for (float sx : {-1.0f, 1.0f})
                for (float sy : {-1.0f, 1.0f}) corners[n++] = t.position() + t.rotation() * Vec3(sx * z * tanHalf * aspect, sy * z * tanHalf, z);
        Vec3 center{0, 0, 0};
        for (const Vec3& k : corners) center += k / 8.0f;
        float radius = 0;
        for (const Vec3& k : corners) radius = std::max(radius, distance(k, center));
        radius = std::ceil(radius);
        glm::mat4 view = glm::lookAt(center - dir * (radius + kBehind), center, up);
        // Moving the map only in whole texels keeps shadow edges from crawling as the camera moves.
        const float texel = 2 * radius / static_cast<float>(size);
        const glm::vec4 origin = view * glm::vec4(center, 1);
        const glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
        view = glm::translate(glm::mat4(1), glm::vec3(snapped - glm::vec2(origin), 0)) * view;
        const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, 2 * radius + kBehind);
        const glm::mat4 lightViewProj = proj * view;
        m_lightViewProj[static_cast<size_t>(c)] = lightViewProj;
        m_shadowNormalOffset[static_cast<size_t>(c)] = texel * 1.5f;

        glViewport(c * size, 0, size, size);
        glUniform1i(m_depthInstanced, 0);
        glUniformMatrix4fv(m_depthViewProj, 1, GL_FALSE, glm::value_ptr(lightViewProj));
        const auto planes = frustumPlanes(lightViewProj);
        for (const Item& it : m_items) {
            if (!it.casts || !sphereVisible(planes, it.center, it.radius)) continue;
            glUniformMatrix4fv(m_depthModel, 1, GL_FALSE, glm::value_ptr(it.model));
            const Mesh& mesh = m_meshes[it.mesh];
            glBindVertexArray(mesh.vao);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++m_stats.shadowCasters;
        }
        // Trees and rocks cast too, with their coarsest mesh.
        glUniform1i(m_depthInstanced, 1);
        drawPlants(planes, center, radius, 0, true, 1);
    }
    glUniform1i(m_depthInstanced, 0);
    m_stats.shadowCascades = cascades;
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::drawSky(const Camera& camera, float aspect, const Material& sky, const Light* sun) {
    const Transform& t = camera.transform();
    const bool night = isNightSky(&sky);
    glUseProgram(m_skyProgram);
    glUniform3fv(m_sky.forward, 1, glm::value_ptr(t.forward()));
    glUniform3fv(m_sky.right, 1, glm::value_ptr(t.right()));
    glUniform3fv(m_sky.up, 1, glm::value_ptr(t.up()));
    glUniform1f(m_sky.tanHalf, std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f));
    glUniform1f(m_sky.aspect, aspect);
    glUniform3fv(m_sky.zenith, 1, glm::value_ptr(linear(sky.color)));
    glUniform3fv(m_sky.horizon, 1, glm::value_ptr(linear(sky.horizon)));
    if (sun) {
        glUniform3fv(m_sky.sunDir, 1, glm::value_ptr(-normalized(sun->transform().forward())));
        glUniform3fv(m_sky.sunColor, 1, glm::value_ptr(linear(sun->color) * std::min(sun->intensity, 1.5f)));
    } else {
        glUniform3f(m_sky.sunDir, 0, 1, 0);
        glUniform3f(m_sky.sunColor, 0, 0, 0);
    }
    glUniform1i(m_sky.night, night ? 1 : 0);
    glUniform1f(m_sky.time, m_time);
    glUniform3fv(m_sky.moonDir, 1, glm::value_ptr(kMoonDir));
    glUniform1f(m_sky.exposure, m_exposure);
    // Fair-weather clouds by day; at night the rain brings more of them, with gaps for the stars.
    glUniform1f(m_sky.cover, night ? (m_rain ? 0.45f : 0.3f) : 0.42f);
    glUniform3fv(m_sky.haze, 1, glm::value_ptr(linear(sky.horizon)));
    glUniform1f(m_sky.hazeAmount, 0.5f);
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
