#pragma once
// The lit surface shader that meshes, terrain and plant instances share (`mode` picks which),
// with its uniform locations, and the tone curve every lit colour passes on its way to the screen.
#include <string>

#include <epoxy/gl.h>

namespace hunt {

/// GLSL: `vec3 toScreen(vec3 linearColor, float exposure)`, to paste into a fragment shader.
extern const char* const kToneMapGlsl;

/// What the mesh shader's `uMode` selects.
enum class SurfaceMode : int { Mesh = 0, Terrain = 1, Plants = 2 };

struct MeshProgram {
    GLuint program = 0;
    struct Uniforms {
        GLint model, normalMatrix, viewProj, lightViewProj, albedo, emission, ambient, sunDir, sunColor, lightCount, lightPos,
            lightColor, lightDir, cameraPos, fogMode, fogColor, fogParams, shadowMap, shadowTaps, shadowTexel, shadowOffset,
            shadowFade, alpha, mode, exposure, sand, grass, dirt, rock, snow, terrainLayers, detail, time, cascadeEnds, cascades,
            boneCount, bones;
    } u{};

    MeshProgram() = default;
    ~MeshProgram();
    MeshProgram(const MeshProgram&) = delete;
    MeshProgram& operator=(const MeshProgram&) = delete;

    /// Needs the GL context current. False with `error` when the shader does not build.
    bool build(std::string& error);
    void setMode(SurfaceMode mode) const { glUniform1i(u.mode, static_cast<int>(mode)); }
};

}  // namespace hunt
