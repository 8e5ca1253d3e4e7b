#pragma once
// Draws the 3D scene with OpenGL 3.3: every enabled camera in depth order
// (field of view, clip planes, viewport), terrain, instanced vegetation and
// primitive meshes lit in linear light by the sun (or the moon at night),
// directional, point and spot lights, sun shadows, fog, the sky dome (sun,
// clouds and haze by day, moon and stars at night) and rain, tone-mapped to
// the screen, as the quality level allows. Also the debug lines (gizmos).
#include <array>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "platform/window/effects_renderer.h"
#include "platform/math/math.h"
#include "platform/render/gizmos.h"
#include "platform/render/render_types.h"

namespace hunt {

class Engine;
class Terrain;
class Vegetation;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int shadowCascades = 0;  ///< sun shadow maps drawn, each covering a slice of the view
    int trails = 0;  ///< trail ribbons drawn, over all cameras
    int flares = 0;  ///< lens-flare glares drawn, over all cameras
    int plants = 0;         ///< plant instances drawn
    int terrainChunks = 0;  ///< terrain chunks drawn
};

/// Where the main camera looked in the last frame (for gizmos and flares drawn over it).
struct CameraView {
    bool valid = false;
    glm::mat4 viewProj{1};
    int x = 0, y = 0, width = 0, height = 0;  ///< px, viewport from the bottom left
    Vec3 position{0, 0, 0};
};

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Needs the GL context current. False with `error` when a shader does not build.
    bool init(std::string& error);
    /// Every enabled camera into the `width` × `height` px framebuffer.
    void render(Engine& engine, int width, int height);
    /// The debug lines (the engine's gizmos and those of lights and cameras) with the main camera.
    void drawGizmos(Engine& engine, const std::vector<Gizmos::Line>& lines);

    const RenderStats& stats() const { return m_stats; }
    const CameraView& mainView() const { return m_main; }

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        float radius = 0;
    };
    struct Item {
        const MeshRenderer* renderer;
        glm::mat4 model;
        glm::mat3 normalMatrix;
        Vec3 center;
        float radius;
        int mesh;
        Color color, emission;
        bool drawn, casts, twoSided;
        float sortKey;
    };
    /// A terrain's grid on the GPU: 8 × 8 chunks, each with three levels of detail (and skirts hiding the seams).
    struct TerrainGpu {
        const Terrain* owner = nullptr;
        uint64_t revision = 0;
        GLuint vao = 0, vbo = 0, ebo = 0;
        struct Chunk {
            Vec3 center;
            float radius;
            GLsizei offset[3], count[3];
        };
        std::vector<Chunk> chunks;
        bool used = false;
    };
    struct PlantGpu {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        float radius = 0;
    };
    /// One Vegetation's instances as instance data (model matrix, leaf colour, trunk colour).
    struct PlantSet {
        const Vegetation* owner = nullptr;
        uint64_t key = 0;
        int kind = 0;
        float radius = 0;  // bounding radius at scale 1
        std::vector<float> data;
        std::vector<glm::vec4> spheres;  // xyz centre, w radius
        bool used = false;
    };
    struct LightSlot {
        glm::vec4 position;  // xyz: position, or direction toward the light; w: range, < 0 for directional
        glm::vec4 color;     // rgb × intensity; w: cos of the spot's half cone, -2 for no cone
        glm::vec3 direction; // spot: where it points
    };
    static constexpr int kMaxLights = 8;

    void collect(Engine& engine);
    void renderShadows(const Camera& camera, float aspect, float farPlane, float distance, int size, int cascades);
    void drawItems(const glm::mat4& viewProj, const std::array<glm::vec4, 6>& planes, const Camera& camera, bool transparent);
    void drawSky(const Camera& camera, float aspect, const Material& sky, const Light* sun);
    void setupLights(const Camera& camera);
    void collectTerrain(Engine& engine);
    void drawTerrain(const std::array<glm::vec4, 6>& planes, Vec3 eye, int lodBias, bool depthOnly);
    void drawPlants(const std::array<glm::vec4, 6>& planes, Vec3 eye, float maxDistance, int lodBias, bool depthOnly, float density);
    void drawRain(const glm::mat4& viewProj, Vec3 eye, float night);
    void buildDetailTexture();

    EffectsRenderer m_effects;  // trails and lens flares, after each camera's surfaces
    GLuint m_meshProgram = 0, m_depthProgram = 0, m_skyProgram = 0, m_lineProgram = 0, m_rainProgram = 0;
    GLuint m_detailTex = 0, m_instanceVbo = 0, m_rainVao = 0, m_rainVbo = 0;
    GLsizeiptr m_instanceCapacity = 0;
    std::vector<TerrainGpu> m_terrains;
    std::array<std::array<PlantGpu, 3>, 7> m_plantMeshes{};
    std::vector<PlantSet> m_plantSets;
    std::vector<float> m_instanceStage;
    std::array<std::vector<const float*>, 3> m_lodLists;
    const class RainFall* m_rain = nullptr;
    float m_time = 0;
    GLuint m_skyVao = 0, m_lineVao = 0, m_lineVbo = 0;
    GLuint m_shadowFbo = 0, m_shadowTex = 0;
    int m_shadowSize = 0;
    std::array<Mesh, kPrimitiveMeshCount * kMeshDetailLevels> m_meshes{};  // by mesh × detail
    std::vector<Item> m_items;
    std::vector<const Item*> m_drawList;
    std::vector<Camera*> m_cameras;
    std::vector<Light*> m_lights;
    std::vector<float> m_lineData;
    const Light* m_sun = nullptr;
    bool m_shadowsOn = false;
    float m_shadowDistance = 0;
    int m_shadowTaps = 0;
    static constexpr int kMaxCascades = 3;
    int m_cascades = 0;
    std::array<float, kMaxCascades> m_shadowNormalOffset{};
    std::array<glm::mat4, kMaxCascades> m_lightViewProj{};
    glm::vec2 m_cascadeEnds{0, 0};
    RenderStats m_stats;
    CameraView m_main;

    struct MeshUniforms {
        GLint model, normalMatrix, viewProj, lightViewProj, albedo, emission, ambient, sunDir, sunColor, lightCount, lightPos,
            lightColor, lightDir, cameraPos, fogMode, fogColor, fogParams, shadowMap, shadowTaps, shadowTexel, shadowOffset,
            shadowFade, alpha, mode, exposure, sand, grass, dirt, rock, snow, terrainLayers, detail, time, cascadeEnds, cascades;
    } m_u{};
    struct SkyUniforms {
        GLint forward, right, up, tanHalf, aspect, zenith, horizon, sunDir, sunColor, night, time, haze, hazeAmount, exposure, moonDir, cover;
    } m_sky{};
    GLint m_depthModel = -1, m_depthViewProj = -1, m_depthInstanced = -1, m_lineViewProj = -1;
    GLint m_rainViewProj = -1, m_rainEye = -1, m_rainTime = -1, m_rainParams = -1, m_rainColor = -1;
    float m_exposure = 1;
};

}  // namespace hunt
