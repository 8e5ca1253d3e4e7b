#pragma once
// What the scene renderer draws after the scene's surfaces for each camera: the ribbons of
// trail renderers and the glare of lights marked with a flare, the latter only through a
// camera whose lens-flare layer is enabled. Both blend over the scene and are hidden behind
// what stands in front of them.
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

namespace hunt {

class Engine;
class Camera;
class Light;
class TrailRenderer;

class EffectsRenderer {
public:
    EffectsRenderer() = default;
    ~EffectsRenderer();
    EffectsRenderer(const EffectsRenderer&) = delete;
    EffectsRenderer& operator=(const EffectsRenderer&) = delete;

    /// Needs the GL context current. False with `error` when the shader does not build.
    bool init(std::string& error);
    /// Trails and flares seen by `camera` through `viewProj` (the viewport is already set).
    void draw(Engine& engine, const Camera& camera, const glm::mat4& viewProj, float farPlane);

    /// Ribbons and flares drawn in the last call.
    int trailsDrawn() const { return m_trails; }
    int flaresDrawn() const { return m_flares; }

private:
    void vertex(const glm::vec3& p, const glm::vec4& c, float u, float v);

    GLuint m_program = 0, m_vao = 0, m_vbo = 0;
    GLint m_viewProj = -1;
    std::vector<float> m_data;   // x y z r g b a u v, kept between frames
    std::vector<int> m_strips;   // first vertex and count of each ribbon, in pairs
    std::vector<TrailRenderer*> m_foundTrails;  // what the finds return, kept between frames
    std::vector<Light*> m_foundLights;
    int m_trails = 0, m_flares = 0;
};

}  // namespace hunt
