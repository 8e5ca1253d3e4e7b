#pragma once
// Rain: short streaks that fall and wrap inside a box round the camera, moved by the shader
// from fixed random spots, dimmer at night.
#include <string>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "platform/math/math.h"

namespace hunt {

class RainFall;
struct RenderStats;

class RainRenderer {
public:
    RainRenderer() = default;
    ~RainRenderer();
    RainRenderer(const RainRenderer&) = delete;
    RainRenderer& operator=(const RainRenderer&) = delete;

    /// Needs the GL context current. False with `error` when the shader does not build.
    bool init(std::string& error);
    /// Leaves its own program bound.
    void draw(const RainFall& rain, const glm::mat4& viewProj, Vec3 eye, bool night, float time, RenderStats& stats) const;

private:
    GLuint m_program = 0, m_vao = 0, m_vbo = 0;
    GLint m_viewProj = -1, m_eye = -1, m_time = -1, m_params = -1, m_color = -1;
};

}  // namespace hunt
