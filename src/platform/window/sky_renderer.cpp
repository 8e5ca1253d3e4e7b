/*
 * Works out the colour of the sky for each pixel from its view direction, as a gradient with sun
 * or night details, clouds and haze blended over it in that order. init joins the tone mapping
 * code and the fragment shader into one program; draw then turns the camera, sky material, sun and
 * weather into uniforms and issues one triangle without vertex buffers. draw belongs after the
 * solid geometry, since it fills just the pixels whose depth is still at the far plane. It hands
 * back depth writing and the LESS test, but leaves face culling off.
 */
#include "platform/window/sky_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/window/gl_util.h"
#include "platform/window/mesh_program.h"
#include "platform/window/render_math.h"
#include "platform/window/render_stats.h"

namespace hunt {

// Has to be of unit length: the shader compares its dot product with the view direction against
// limits such as 0.9996 to draw the disc.
const Vec3 kMoonDir = glm::normalize(Vec3(0.45f, 0.62f, 0.64f));

// A null material counts as day; the shader name must match exactly.
bool isNightSky(const Material* sky) { return sky && sky->shader == "Skybox/Night"; }

namespace {

// One triangle that covers the viewport, drawn at the far plane behind everything already drawn.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Has no version line, because init puts it in front together with kToneMapGlsl, which must supply
// toScreen. The gradient is steep at the horizon: at up = 0.2 it is already 1 - 0.8^3 = 0.49 of
// the way to the zenith colour. Clouds lie on a flat layer, found by dividing by up + 0.15, where
// the 0.15 avoids a division by zero at the horizon. Stars come from hashing cells of the
// direction, and about one cell in forty passes the 0.975 limit.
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
uniform int uOctaves;  // of the cloud noise: fewer at low quality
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
    for (int i = 0; i < uOctaves; ++i) {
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

}  // namespace

// The vertex array is made whenever the program was built, so the program alone tells whether
// there is anything to delete.
SkyRenderer::~SkyRenderer() {
    if (!m_program) return;  // never initialised (or no context)
    glDeleteVertexArrays(1, &m_vao);
    glDeleteProgram(m_program);
}

bool SkyRenderer::init(std::string& error) {
    const std::string fs = std::string("#version 330 core\n") + kToneMapGlsl + kSkyFs;
    m_program = buildProgram("sky", kSkyVs, fs.c_str(), error);
    if (!m_program) return false;
    const GLuint s = m_program;
    auto us = [s](const char* n) { return glGetUniformLocation(s, n); };
    // The order must be that of the fields in Uniforms. They share one type, so a swapped pair
    // would compile and send values to the wrong uniform.
    m_u = {us("uForward"), us("uRight"), us("uUp"), us("uTanHalf"), us("uAspect"), us("uZenith"), us("uHorizon"),
           us("uSunDir"), us("uSunColor"), us("uNight"), us("uTime"), us("uHaze"), us("uHazeAmount"), us("uExposure"),
           us("uMoonDir"), us("uCover"), us("uOctaves")};
    // Stays empty, as the vertex shader builds its corners from gl_VertexID, but the core profile
    // still demands a bound vertex array for drawing.
    glGenVertexArrays(1, &m_vao);
    return true;
}

void SkyRenderer::draw(const Camera& camera, float aspect, const Material& sky, const Light* sun, float time, float exposure,
                       bool raining, int cloudOctaves, RenderStats& stats) const {
    const Transform& t = camera.transform();
    const bool night = isNightSky(&sky);
    glUseProgram(m_program);
    glUniform3fv(m_u.forward, 1, glm::value_ptr(t.forward()));
    glUniform3fv(m_u.right, 1, glm::value_ptr(t.right()));
    glUniform3fv(m_u.up, 1, glm::value_ptr(t.up()));
    // The field of view has to match the one the scene is drawn with, or the sun and stars would
    // slide against the ground as the camera turns.
    glUniform1f(m_u.tanHalf, std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f));
    glUniform1f(m_u.aspect, aspect);
    glUniform3fv(m_u.zenith, 1, glm::value_ptr(linear(sky.color)));
    glUniform3fv(m_u.horizon, 1, glm::value_ptr(linear(sky.horizon)));
    if (sun) {
        // The light's forward is the way its rays travel, so the sun itself lies in the opposite
        // direction. Capping the intensity at 1.5 limits the glow, since the shader multiplies the
        // disc by 40.
        glUniform3fv(m_u.sunDir, 1, glm::value_ptr(-normalized(sun->transform().forward())));
        glUniform3fv(m_u.sunColor, 1, glm::value_ptr(linear(sun->color) * std::min(sun->intensity, 1.5f)));
    } else {
        // Black removes the disc and glow. The direction still has to be a unit vector, because
        // the day clouds brighten towards it.
        glUniform3f(m_u.sunDir, 0, 1, 0);
        glUniform3f(m_u.sunColor, 0, 0, 0);
    }
    glUniform1i(m_u.night, night ? 1 : 0);
    glUniform1f(m_u.time, time);
    glUniform3fv(m_u.moonDir, 1, glm::value_ptr(kMoonDir));
    glUniform1f(m_u.exposure, exposure);
    // Fair-weather clouds by day; at night the rain brings more of them, with gaps for the stars.
    glUniform1f(m_u.cover, night ? (raining ? 0.45f : 0.3f) : 0.42f);
    glUniform3fv(m_u.haze, 1, glm::value_ptr(linear(sky.horizon)));
    // Half haze at and below the horizon, thinning to none at up = 0.22, roughly 13 degrees.
    glUniform1f(m_u.hazeAmount, 0.5f);
    // The noise loop runs twice for each pixel above the horizon, so this bound also limits the
    // cost of the clouds.
    glUniform1i(m_u.octaves, std::clamp(cloudOctaves, 1, 5));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);  // only where nothing was drawn (the depth still reads the clear value)
    // The sky leaves the depth buffer as the geometry made it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(m_vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glBindVertexArray(0);
    // A later depth clear obeys this mask and would do nothing if it stayed off.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace hunt
