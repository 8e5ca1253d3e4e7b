#pragma once
// The debug lines over the main camera's view: the engine's gizmos, where lights shine and
// reach, a short frustum outline in front of each camera and the world axes at the origin.
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/render/gizmos.h"

namespace hunt {

class Camera;
class Engine;
class Light;
struct CameraView;

class GizmoRenderer {
public:
    GizmoRenderer() = default;
    ~GizmoRenderer();
    GizmoRenderer(const GizmoRenderer&) = delete;
    GizmoRenderer& operator=(const GizmoRenderer&) = delete;

    /// Needs the GL context current. False with `error` when the shader does not build.
    bool init(std::string& error);
    /// Nothing when `view` is not valid (no camera drew).
    void draw(Engine& engine, const std::vector<Gizmos::Line>& lines, const CameraView& view);

private:
    GLuint m_program = 0, m_vao = 0, m_vbo = 0;
    GLint m_viewProj = -1;
    std::vector<float> m_data;  // x y z r g b a, kept between frames
    std::vector<Light*> m_foundLights;
    std::vector<Camera*> m_foundCameras;
};

}  // namespace hunt
