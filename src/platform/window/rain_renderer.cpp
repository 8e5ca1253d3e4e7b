/*
 * Draws rain as GL lines from a static buffer of random drops, all movement being done in the
 * vertex shader. init builds the program and fills the buffer once; draw then sets only uniforms
 * and the number of drops. The shader's mod wraps x and z around the eye without dragging drops
 * along: with radius 10, a drop at 5 and the eye at 100, x becomes 90 + mod(-85, 20) = 105, a
 * whole number of box widths from where it began.
 */
#include "platform/window/rain_renderer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/rain_fall.h"
#include "platform/window/gl_util.h"
#include "platform/window/render_stats.h"

namespace hunt {

namespace {

constexpr int kMaxRainDrops = 8000;

// Each drop is a short line that falls and wraps inside a box around the camera.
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

}  // namespace

RainRenderer::~RainRenderer() {
    if (!m_program) return;  // never initialised (or no context)
    glDeleteVertexArrays(1, &m_vao);
    glDeleteBuffers(1, &m_vbo);
    glDeleteProgram(m_program);
}

bool RainRenderer::init(std::string& error) {
    m_program = buildProgram("rain", kRainVs, kRainFs, error);
    // Nothing else has been made yet, so a zero program is enough for the destructor to skip its
    // deletes.
    if (!m_program) return false;
    m_viewProj = glGetUniformLocation(m_program, "uViewProj");
    m_eye = glGetUniformLocation(m_program, "uEye");
    m_time = glGetUniformLocation(m_program, "uTime");
    m_params = glGetUniformLocation(m_program, "uParams");
    m_color = glGetUniformLocation(m_program, "uColor");
    // Fixed random spots in a unit box, two vertices each; the shader moves them.
    std::vector<float> drops;
    drops.reserve(kMaxRainDrops * 8);
    uint32_t h = 12345;
    auto next = [&h] {
        // Unsigned overflow wraps, which this generator relies on. The top 24 bits over 2^24 fit a
        // float exactly and stay below 1; the fixed seed gives the same drops every run.
        h = h * 1664525u + 1013904223u;
        return static_cast<float>(h >> 8) / 16777216.0f;
    };
    for (int i = 0; i < kMaxRainDrops; ++i) {
        const float x = next(), y = next(), z = next();
        // Both ends share one spot, and w alone tells the shader which one to lift by the streak's
        // length.
        drops.insert(drops.end(), {x, y, z, 0, x, y, z, 1});
    }
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(drops.size() * sizeof(float)), drops.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void RainRenderer::draw(const RainFall& r, const glm::mat4& viewProj, Vec3 eye, bool night, float time, RenderStats& stats) const {
    // The cap is what the buffer holds; zero or a negative count returns before any GL state
    // changes.
    const int drops = std::clamp(r.drops, 0, kMaxRainDrops);
    if (drops == 0) return;
    glUseProgram(m_program);
    glUniformMatrix4fv(m_viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(m_eye, 1, glm::value_ptr(eye));
    glUniform1f(m_time, time);
    // At least 1, so the shader's mod never divides by zero. Radius 20 gives a box 40 wide and 24
    // high.
    const float radius = std::max(1.0f, r.radius);
    glUniform4f(m_params, radius, r.speed, r.length, radius * 1.2f);
    // Night dims the colour but leaves alpha alone.
    const float k = night ? 0.6f : 1.0f;
    glUniform4f(m_color, r.color.r * k, r.color.g * k, r.color.b * k, r.color.a);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(m_vao);
    // Two vertices a drop; a smaller count draws the front of the same buffer, so lighter rain is
    // a subset of heavier.
    glDrawArrays(GL_LINES, 0, drops * 2);
    ++stats.drawCalls;
    glBindVertexArray(0);
}

}  // namespace hunt
