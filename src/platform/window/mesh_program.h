#pragma once
// The lit surface shader that meshes, terrain and plant instances share, with its uniform
// locations, and the tone curve every lit colour passes on its way to the screen. It is built once
// per surface kind and sun-shadow filter with both fixed at compile time: a software renderer runs
// both sides of a branch on a uniform, so one shader for all would shade every mesh with the
// terrain's texturing, and every surface would take all the shadow filters' samples even with the
// shadows off.
#include <string>

#include <epoxy/gl.h>

namespace hunt {

/// GLSL: `vec3 toScreen(vec3 linearColor, float exposure)`, to paste into a fragment shader.
extern const char* const kToneMapGlsl;

/// The kinds of surface the mesh shader is built for.
enum class SurfaceMode : int { Mesh = 0, Terrain = 1, Plants = 2 };
inline constexpr int kSurfaceModes = 3;
/// Sun-shadow filters the mesh shader is built for: none, 1, 4 and 9 taps.
inline constexpr int kShadowFilters = 4;

struct MeshProgram {
    struct Uniforms {
        GLint model, normalMatrix, viewProj, lightViewProj, albedo, emission, ambient, sunDir, sunColor, lightCount, lightPos,
            lightColor, lightDir, cameraPos, fogMode, fogColor, fogParams, shadowMap, shadowTexel, shadowOffset,
            shadowFade, alpha, mode, exposure, sand, grass, dirt, rock, snow, terrainLayers, detail, time, cascadeEnds, cascades,
            boneCount, bones;
    };
    /// The program in use since the last setMode, and its uniform locations.
    mutable GLuint program = 0;
    mutable Uniforms u{};
    GLuint programs[kShadowFilters][kSurfaceModes] = {};
    Uniforms locations[kShadowFilters][kSurfaceModes] = {};
    mutable int filter = 0;  // the shadow filter setMode picks the program for
    mutable float reach = 0;  // m: surfaces wholly beyond are drawn by the shadowless program

    MeshProgram() = default;
    ~MeshProgram();
    MeshProgram(const MeshProgram&) = delete;
    MeshProgram& operator=(const MeshProgram&) = delete;

    /// Needs the GL context current. False with `error` when a shader does not build.
    bool build(std::string& error);
    /// The filter index of a shadow tap count (0 = no sun shadows, 1, 4 or 9 taps).
    static int filterIndex(int taps);
    /// The sun-shadow taps that the next setMode's programs take (0 with the shadows off), out to
    /// `reach` m from the camera, where the shadows have faded out.
    void useShadows(int taps, float shadowReach) const {
        filter = filterIndex(taps);
        reach = shadowReach;
    }
    /// Uses the program for `mode` (uniforms set since stay with the program they were set on).
    /// A surface whose nearest point is `nearest` m or more from the camera, past the shadows'
    /// reach, gets the shadowless program: the same picture without the shadow map's samples.
    void setMode(SurfaceMode mode, float nearest = 0) const { use(mode, nearest >= reach ? 0 : filter); }
    /// Whether setMode(mode, nearest) would switch programs from the one in use.
    bool switches(SurfaceMode mode, float nearest) const { return programs[nearest >= reach ? 0 : filter][static_cast<int>(mode)] != program; }
    /// Uses the program of one filter (0 none .. kShadowFilters - 1) for `mode`.
    void use(SurfaceMode mode, int filterIndex) const {
        const int m = static_cast<int>(mode);
        program = programs[filterIndex][m];
        u = locations[filterIndex][m];
        glUseProgram(program);
    }
};

}  // namespace hunt
