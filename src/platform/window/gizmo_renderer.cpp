/*
 * Gathers coloured world-space segments into one float array each frame and draws them with a
 * single call and a small unlit shader. init builds the shader and records the vertex layout, and
 * has to succeed before draw is used. draw appends the given lines first, then shapes for the
 * lights and cameras it finds in the engine, then the axes, and uploads the lot.
 */
#include "platform/window/gizmo_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/window/gl_util.h"
#include "platform/window/render_stats.h"

namespace hunt {

namespace {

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

}  // namespace

GizmoRenderer::~GizmoRenderer() {
    // A zero program also covers a failed init, which stops before making the array and buffer.
    // Otherwise the GL context must still be current here.
    if (!m_program) return;  // never initialised (or no context)
    glDeleteVertexArrays(1, &m_vao);
    glDeleteBuffers(1, &m_vbo);
    glDeleteProgram(m_program);
}

bool GizmoRenderer::init(std::string& error) {
    m_program = buildProgram("lines", kLineVs, kLineFs, error);
    if (!m_program) return false;
    m_viewProj = glGetUniformLocation(m_program, "uViewProj");
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    // Bound before the pointers are set, because glVertexAttribPointer stores the current array
    // buffer in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void GizmoRenderer::draw(Engine& engine, const std::vector<Gizmos::Line>& lines, const CameraView& view) {
    if (!view.valid) return;
    m_data.clear();
    // One segment is two vertices of 7 floats. This layout must match the stride in init and the
    // division by 7 at the draw call.
    auto add = [this](Vec3 a, Vec3 b, Color c) {
        const float v[14] = {a.x, a.y, a.z, c.r, c.g, c.b, c.a, b.x, b.y, b.z, c.r, c.g, c.b, c.a};
        m_data.insert(m_data.end(), v, v + 14);
    };
    for (const auto& l : lines) add(l.a, l.b, l.color);
    // Lights: where directional ones shine, how far point lights reach.
    engine.findAllInto(m_foundLights);
    for (const Light* l : m_foundLights) {
        const Vec3 p = l->transform().position();
        const Color c{1, 0.92f, 0.3f, l->enabled() ? 1.0f : 0.35f};
        if (l->lightType == LightType::Directional) {
            add(p, p + l->transform().forward() * 3.0f, c);
        } else {
            // Every type but Directional gets two rings of radius range, flat and upright. Each
            // step is 15 degrees, and the last a1 is a full turn, which closes the ring.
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
    engine.findAllInto(m_foundCameras);
    for (const Camera* cam : m_foundCameras) {
        const Transform& t = cam->transform();
        const float z = std::min(2.0f, cam->farClipPlane);
        // The clamp keeps the half angle below 90 degrees, where the tangent blows up. A 90 degree
        // view gives th = 1, so with z = 2 and aspect 1.5 the corners sit 3 sideways and 2 up or
        // down.
        const float th = std::tan(glm::radians(std::clamp(cam->fieldOfView, 1.0f, 179.0f)) * 0.5f), a = cam->aspect(screen);
        const Vec3 o = t.position();
        Vec3 c[4];
        int i = 0;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) c[i++] = o + t.rotation() * Vec3(sx * z * th * a, sy * z * th, z);
        const Color col{0.8f, 0.8f, 0.8f, 1};
        for (const Vec3& p : c) add(o, p, col);
        // Corners were filled as (-,-), (-,+), (+,-), (+,+), so the outline runs 0, 1, 3, 2; plain
        // index order would cut across the face.
        add(c[0], c[1], col);
        add(c[1], c[3], col);
        add(c[3], c[2], col);
        add(c[2], c[0], col);
    }
    // The world axes at the origin: x red, y green, z blue.
    add({0, 0, 0}, {1, 0, 0}, {1, 0.2f, 0.2f, 1});
    add({0, 0, 0}, {0, 1, 0}, {0.2f, 1, 0.2f, 1});
    add({0, 0, 0}, {0, 0, 1}, {0.3f, 0.5f, 1, 1});
    if (m_data.empty()) return;

    glViewport(view.x, view.y, view.width, view.height);
    glUseProgram(m_program);
    glUniformMatrix4fv(m_viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_data.size() * sizeof(float)), m_data.data(), GL_STREAM_DRAW);
    // Without blending, the 0.35 alpha of disabled lights would not show.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(m_data.size() / 7));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Undoes the narrowing to the camera's rectangle, so later drawing covers the full screen
    // again.
    glViewport(0, 0, screen.width, screen.height);
}

}  // namespace hunt
