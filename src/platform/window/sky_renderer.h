#pragma once
// The sky dome: one triangle over the viewport at the far plane, behind everything drawn before
// it. By day a gradient with the sun's disc and glow, drifting fbm clouds and haze at the horizon;
// at night twinkling stars, the moon and darker clouds.
#include <string>

#include <epoxy/gl.h>

#include "platform/math/math.h"

namespace hunt {

class Camera;
class Light;
class Material;
struct RenderStats;

/// The moon stands high in the south-east; it lights the night when the sun is off.
extern const Vec3 kMoonDir;

/// A skybox material of the night shader.
bool isNightSky(const Material* sky);

class SkyRenderer {
public:
    SkyRenderer() = default;
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    /// Needs the GL context current. False with `error` when the shader does not build.
    bool init(std::string& error);
    /// `raining` brings more clouds at night; `time` (s) drifts the clouds and twinkles the stars;
    /// `cloudOctaves` (1-5) is the clouds' detail.
    void draw(const Camera& camera, float aspect, const Material& sky, const Light* sun, float time, float exposure, bool raining,
              int cloudOctaves, RenderStats& stats) const;

private:
    GLuint m_program = 0, m_vao = 0;
    struct Uniforms {
        GLint forward, right, up, tanHalf, aspect, zenith, horizon, sunDir, sunColor, night, time, haze, hazeAmount, exposure, moonDir, cover, octaves;
    } m_u{};
};

}  // namespace hunt
