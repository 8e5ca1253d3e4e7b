#pragma once
// The lit surface shader that meshes, terrain and plant instances share, with its uniform
// locations, and the tone curve every lit colour passes on its way to the screen. It is built once
// per surface kind with the kind fixed at compile time: a software renderer runs both sides of a
// branch on a uniform, so one shader for all would shade every mesh with the terrain's texturing.
#include <string>

#include <epoxy/gl.h>

namespace hunt {

/// GLSL: `vec3 toScreen(vec3 linearColor, float exposure)`, to paste into a fragment shader.
extern const char* const kToneMapGlsl;

/// The kinds of surface the mesh shader is built for.
enum class SurfaceMode : int { Mesh = 0, Terrain = 1, Plants = 2 };
inline constexpr int kSurfaceModes = 3;

struct MeshProgram {
    struct Uniforms {
        GLint model, normalMatrix, viewProj, lightViewProj, albedo, emission, ambient, sunDir, sunColor, lightCount, lightPos,
            lightColor, lightDir, cameraPos, fogMode, fogColor, fogParams, shadowMap, shadowTaps, shadowTexel, shadowOffset,
            shadowFade, alpha, mode, exposure, sand, grass, dirt, rock, snow, terrainLayers, detail, time, cascadeEnds, cascades,
            boneCount, bones;
    };
    /// The program in use since the last setMode, and its uniform locations.
    mutable GLuint program = 0;
    mutable Uniforms u{};
    GLuint programs[kSurfaceModes] = {};
    Uniforms locations[kSurfaceModes] = {};

    MeshProgram() = default;
    ~MeshProgram();
    MeshProgram(const MeshProgram&) = delete;
    MeshProgram& operator=(const MeshProgram&) = delete;

    /// Needs the GL context current. False with `error` when a shader does not build.
    bool build(std::string& error);
    /// Uses the program for `mode` (uniforms set since stay with the program they were set on).
    void setMode(SurfaceMode mode) const {
        const int m = static_cast<int>(mode);
        program = programs[m];
        u = locations[m];
        glUseProgram(program);
    }
};

}  // namespace hunt
