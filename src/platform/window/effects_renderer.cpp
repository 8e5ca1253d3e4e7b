/*
 * Turns trails and flaring lights into one list of vertices on the CPU, uploads it once per call
 * and draws it in two passes: ribbons as alpha-blended strips, then flare quads as additive
 * triangles. init has to succeed before draw, which uses the program, vertex array and buffer made
 * there. Ribbon vertices come first in m_data, with their ranges kept in m_strips, and flares
 * follow in one run, so a single buffer serves both passes.
 */
#include "platform/window/effects_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/engine.h"
#include "platform/window/gl_util.h"

namespace hunt {

namespace {

const char* kVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() { vColor = aColor; vUv = aUv; gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

// A ribbon has uv (0, 0) and draws flat; a flare quad spans uv -1..1 and fades to its rim.
const char* kFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
out vec4 fragColor;
void main() {
    float f = 1.0 - clamp(dot(vUv, vUv), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * f * f);
}
)";

// Position 3, colour 4 and uv 2 make 9. The attribute offsets in init (0, 3 and 7 floats), the
// array in vertex() and the divisions of m_data.size() in draw all rest on this layout and must
// change together.
constexpr int kFloatsPerVertex = 9;
/// Size of a flare as a share of its distance from the camera: it keeps its size on screen.
constexpr float kFlareSize = 0.035f;
// The share is the half side of the quad: at distance 100 the sun reaches 12 units each way,
// another flare 3.5.
constexpr float kSunFlareSize = 0.12f;

// Linear in t without clamping: 0 gives a, 1 gives b, and a t outside that range overshoots both.
glm::vec4 mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Needs the GL context still current. Names left at 0 are skipped, so an object whose init failed
// or never ran makes no GL call here.
EffectsRenderer::~EffectsRenderer() {
    if (m_program) glDeleteProgram(m_program);
    if (m_vao) glDeleteVertexArrays(1, &m_vao);
    if (m_vbo) glDeleteBuffers(1, &m_vbo);
}

bool EffectsRenderer::init(std::string& error) {
    m_program = buildProgram("effects", kVs, kFs, error);
    if (!m_program) return false;
    m_viewProj = glGetUniformLocation(m_program, "uViewProj");
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    // The attribute pointers record the buffer bound at the time of the call, so m_vbo has to be
    // bound before them.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void EffectsRenderer::vertex(const glm::vec3& p, const glm::vec4& c, float u, float v) {
    const float f[kFloatsPerVertex] = {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v};
    m_data.insert(m_data.end(), f, f + kFloatsPerVertex);
}

void EffectsRenderer::draw(Engine& engine, const Camera& camera, const glm::mat4& viewProj, float farPlane) {
    m_trails = m_flares = 0;
    m_data.clear();
    m_strips.clear();
    const Transform& eye = camera.transform();
    const Vec3 eyePos = eye.position();
    const double now = engine.time().time;

    // Ribbons: each point of a trail widens across the line of sight, from the object back.
    engine.findAllInto(m_foundTrails);
    for (const TrailRenderer* trail : m_foundTrails) {
        if (!trail->enabled() || trail->pointCount() < 1) continue;
        const int first = static_cast<int>(m_data.size() / kFloatsPerVertex);
        const int n = trail->pointCount();
        auto pointAt = [&](int i) { return i < n ? trail->point(i).position : trail->transform().position(); };
        for (int i = 0; i <= n; ++i) {
            const Vec3 p = pointAt(i);
            // The direction runs between both neighbours, or from one side at the ends. With n =
            // 3, point 1 uses 2 minus 0, and the object itself (index 3) uses 3 minus 2.
            const Vec3 along = pointAt(std::min(i + 1, n)) - pointAt(std::max(i - 1, 0));
            Vec3 side = glm::cross(along, eyePos - p);
            const float len = glm::length(side);
            // The cross product vanishes where the trail stands still or runs straight at the eye.
            // Such a point has no sideways direction and is left out rather than divided by zero.
            if (len < 1e-5f) continue;
            side /= len;
            const float age = i < n ? trail->age(i, now) : 0.0f;
            // With widths 1 to 0 and an age of 0.25 the ribbon is 0.75 wide, so each edge lies
            // 0.375 from the centre.
            const float half = (trail->startWidth + (trail->endWidth - trail->startWidth) * age) * 0.5f;
            const glm::vec4 c = mix(trail->startColor, trail->endColor, age);
            vertex(p - side * half, c, 0, 0);
            vertex(p + side * half, c, 0, 0);
        }
        const int count = static_cast<int>(m_data.size() / kFloatsPerVertex) - first;
        // Each point adds two vertices, so four is the least that covers an area. Shorter runs
        // stay in m_data, but no strip refers to them.
        if (count >= 4) {
            m_strips.push_back(first);
            m_strips.push_back(count);
            ++m_trails;
        }
    }

    // Flares: a soft disc of each flaring light's colour, facing the camera.
    const int flareFirst = static_cast<int>(m_data.size() / kFloatsPerVertex);
    const FlareLayer* layer = camera.gameObject().getComponent<FlareLayer>();
    if (layer && layer->enabled()) {
        const Vec3 right = eye.right(), up = eye.up();
        engine.findAllInto(m_foundLights);
        for (const Light* light : m_foundLights) {
            if (!light->enabled() || !light->flare || light->intensity <= 0) continue;
            const Transform& t = light->transform();
            Vec3 at = t.position();
            float size = kFlareSize;
            float strength = std::min(1.0f, light->intensity);
            if (light->lightType == LightType::Directional) {
                // A directional light has no place of its own, so its disc is put against the
                // light's direction at 80% of the far plane, where it is not clipped.
                at = eyePos - t.forward() * (farPlane * 0.8f);
                size = kSunFlareSize;
            } else if (light->lightType == LightType::Spot) {
                // A headlight glares only while it points towards the camera.
                strength *= std::clamp(glm::dot(t.forward(), normalized(eyePos - at)), 0.0f, 1.0f);
            }
            const Vec3 toLight = at - eyePos;
            if (glm::dot(toLight, eye.forward()) <= 0 || strength <= 0.01f) continue;
            const float r = glm::length(toLight) * size;
            const glm::vec4 c{light->color.r, light->color.g, light->color.b, 0.75f * strength};
            const Vec3 a = at + (-right - up) * r, b = at + (right - up) * r, d = at + (right + up) * r, e = at + (-right + up) * r;
            vertex(a, c, -1, -1);
            vertex(b, c, 1, -1);
            vertex(d, c, 1, 1);
            vertex(a, c, -1, -1);
            vertex(d, c, 1, 1);
            vertex(e, c, -1, 1);
            ++m_flares;
        }
    }
    if (m_data.empty()) return;

    glUseProgram(m_program);
    glUniformMatrix4fv(m_viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_data.size() * sizeof(float)), m_data.data(), GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth is tested but not written, so overlapping ribbons and flares do not cut holes in each
    // other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t i = 0; i + 1 < m_strips.size(); i += 2) glDrawArrays(GL_TRIANGLE_STRIP, m_strips[i], m_strips[i + 1]);
    if (m_flares > 0) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // glare adds light
        glDrawArrays(GL_TRIANGLES, flareFirst, m_flares * 6);
    }
    // Clearing the depth buffer obeys this mask, so leaving it off would make a later depth clear
    // do nothing.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace hunt
