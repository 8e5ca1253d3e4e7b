#pragma once
// Terrains on the GPU: each terrain's grid in 8 × 8 chunks with three levels of detail (and
// skirts hiding the seams between them), built when its scene first draws and rebuilt when the
// terrain changes, drawn with frustum culling and textured by height and slope through a tiling
// detail texture.
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

#include "platform/math/math.h"
#include "platform/window/render_math.h"

namespace hunt {

class Engine;
class Terrain;
struct MeshProgram;
struct RenderStats;
class ViewLights;

class TerrainRenderer {
public:
    TerrainRenderer() = default;
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    /// Needs the GL context current: builds the detail texture.
    void init();
    /// Builds the buffers of new or changed terrains and frees those of terrains that are gone.
    void collect(Engine& engine);
    /// The visible chunks, nearest first (so the depth test spares the shading of hidden ground), the
    /// nearer the finer (`lodBias` coarser levels at low quality).
    void draw(const MeshProgram& mesh, const ViewLights& lights, const FrustumPlanes& planes, Vec3 eye, int lodBias, RenderStats& stats);
    /// Three tiling noise layers (grain, patches, blotches) that the terrain mixes at several scales.
    GLuint detailTexture() const { return m_detailTex; }

private:
    struct Gpu {
        const Terrain* owner = nullptr;
        uint64_t revision = 0;
        GLuint vao = 0, vbo = 0, ebo = 0;
        struct Chunk {
            Vec3 center;
            float radius;
            int ci, cj;  // place in the grid of chunks
            // Per level of detail, the ground then the skirts along the -j, +j, -i and +i edges, one after another.
            GLsizei offset[3][5], count[3][5];
        };
        std::vector<Chunk> chunks;
        int perSide = 0;         // chunks along each side of the grid
        float skirt = 0;         // m the skirts hang below the ground
        std::vector<int8_t> lod;  // the level each chunk is drawn at this frame, -1 unseen; kept between frames
        bool used = false;
    };
    void build(Gpu& gpu, const Terrain& terrain);
    void buildDetailTexture();

    std::vector<Gpu> m_terrains;
    std::vector<Terrain*> m_found;  // kept between frames
    struct Visible {
        float distance;
        const Gpu::Chunk* chunk;
    };
    std::vector<Visible> m_visible;  // kept between frames
    GLuint m_detailTex = 0;
};

}  // namespace hunt
