#pragma once
// Cascaded sun shadows: the view in up to three slices, each drawn from the sun into its own
// square tile of one depth texture (tiles side by side), snapped to whole texels so edges do not
// crawl; the mesh shader picks the cascade by view distance.
#include <array>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace hunt {

class Camera;
class Light;
class MeshCache;
class PlantRenderer;
struct MeshProgram;
struct RenderItem;
struct RenderStats;

class ShadowPass {
public:
    static constexpr int kMaxCascades = 3;

    ShadowPass() = default;
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    /// Needs the GL context current. False with `error` when the depth shader does not build.
    bool init(std::string& error);
    /// Draws the casters (`items` that cast, and the plants) into `cascades` tiles of `size` texels
    /// covering `camera`'s view up to `distance` m. False when the shadow target cannot be made.
    bool render(const Camera& camera, float aspect, float farPlane, float distance, int size, int cascades, const Light& sun,
                const std::vector<RenderItem>& items, const MeshCache& meshes, PlantRenderer& plants, const MeshProgram& mesh,
                RenderStats& stats);
    /// Sets the mesh shader's shadow uniforms on its program in use; `on` false draws no shadows
    /// (the filter is the program's: MeshProgram::useShadows).
    void apply(const MeshProgram& mesh, bool on) const;
    GLuint texture() const { return m_tex; }
    /// m from the camera where the shadows have faded out: farther surfaces are lit as if unshadowed.
    float reach() const { return m_distance; }

private:
    GLuint m_program = 0, m_fbo = 0, m_tex = 0;
    GLint m_model = -1, m_viewProj = -1, m_instanced = -1, m_boneCount = -1, m_bones = -1;
    int m_size = 0;
    int m_cascades = 0;
    float m_distance = 0;
    std::array<float, kMaxCascades> m_normalOffset{};
    std::array<glm::mat4, kMaxCascades> m_lightViewProj{};
    glm::vec2 m_cascadeEnds{0, 0};
};

}  // namespace hunt
