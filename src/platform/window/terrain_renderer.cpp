/*
 * Keeps a GPU mesh for each terrain in the engine and draws it as a grid of chunks at three levels
 * of detail. init comes first; collect then matches the meshes to the terrains that exist,
 * building and freeing as needed, and has to run before draw, which reads colours through the
 * stored owner pointers. build puts the levels and the skirts of a chunk into one index buffer as
 * separate ranges, and draw picks the ranges by distance and by the levels of the neighbouring
 * chunks. Skirts are strips hanging from chunk edges that hide the cracks between levels.
 */
#include "platform/window/terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/terrain.h"
#include "platform/runtime/engine.h"
#include "platform/window/mesh_cache.h"
#include "platform/window/mesh_program.h"
#include "platform/window/render_stats.h"
#include "platform/window/scene_lights.h"

namespace hunt {

namespace {
// The aim for chunks along one side, not a limit: 256 cells make 8 chunks of 32, while 100 cells
// make chunks of 12 and a ninth, narrower one.
constexpr int kTerrainChunks = 8;
}  // namespace

// init always creates the detail texture, so it tells whether there was ever a context to free
// things in.
TerrainRenderer::~TerrainRenderer() {
    if (!m_detailTex) return;  // never initialised (or no context)
    for (Gpu& t : m_terrains) {
        glDeleteVertexArrays(1, &t.vao);
        glDeleteBuffers(1, &t.vbo);
        glDeleteBuffers(1, &t.ebo);
    }
    glDeleteTextures(1, &m_detailTex);
}

void TerrainRenderer::init() {
    buildDetailTexture();
    m_terrains.reserve(4);
    // Just a starting capacity, to avoid growing the list while drawing; more chunks than this
    // still fit.
    m_visible.reserve(kTerrainChunks * kTerrainChunks * 4);
}

// Fills the red, green and blue channels with three unrelated noise fields, each finer or coarser
// than the next, for use as data and not as a picture.
void TerrainRenderer::buildDetailTexture() {
    constexpr int kSize = 256;
    std::vector<unsigned char> texels(static_cast<size_t>(kSize * kSize * 4));
    auto tiled = [](float x, float y, float period, uint32_t seed) {
        // Blending four shifted copies makes plain noise tile over `period`.
        const float fx = x / period, fy = y / period;
        // At x = 0 the weight is wholly on a, and at x = period wholly on b, which samples the
        // noise at 0 again. Both ends therefore agree, and the same holds for y.
        const float a = terrainFbm(x, y, seed, 4), b = terrainFbm(x - period, y, seed, 4);
        const float c = terrainFbm(x, y - period, seed, 4), d = terrainFbm(x - period, y - period, seed, 4);
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
    };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float u = static_cast<float>(x) / kSize * 16, v = static_cast<float>(y) / kSize * 16;
            // The scale and period of a field go together: u runs from 0 to 16, so u * 0.5 runs to
            // 8 and u * 0.25 to 4, one full period across the texture. Changing one without the
            // other would leave a visible seam.
            const float n0 = tiled(u, v, 16, 1), n1 = tiled(u * 0.5f, v * 0.5f, 8, 2), n2 = tiled(u * 0.25f, v * 0.25f, 4, 3);
            unsigned char* t = &texels[static_cast<size_t>((y * kSize + x) * 4)];
            // Noise of 0 lands on mid grey and 0.5 on 203. Stronger values could leave the byte
            // range, so they are clamped before the cast.
            t[0] = static_cast<unsigned char>(std::clamp(128 + n0 * 150, 0.0f, 255.0f));
            t[1] = static_cast<unsigned char>(std::clamp(128 + n1 * 170, 0.0f, 255.0f));
            t[2] = static_cast<unsigned char>(std::clamp(128 + n2 * 170, 0.0f, 255.0f));
            t[3] = 255;
        }
    glGenTextures(1, &m_detailTex);
    glBindTexture(GL_TEXTURE_2D, m_detailTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter needs the mipmaps generated above; without them the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Marks the meshes as unused, marks again those whose terrain is still found, and frees the rest.
void TerrainRenderer::collect(Engine& engine) {
    for (Gpu& t : m_terrains) t.used = false;
    engine.findAllInto(m_found);
    for (Terrain* terrain : m_found) {
        const uint64_t rev = terrain->revision();
        Gpu* gpu = nullptr;
        for (Gpu& t : m_terrains)
            if (t.owner == terrain && t.revision == rev) gpu = &t;
        if (!gpu) {
            m_terrains.emplace_back();
            // The pointer is taken after the vector has grown, because growing may move the
            // entries; it is not kept past this pass of the loop.
            gpu = &m_terrains.back();
            gpu->owner = terrain;
            gpu->revision = rev;
            build(*gpu, *terrain);
        }
        gpu->used = true;
    }
    // A terrain that is gone (or was rebuilt) frees its buffers.
    for (size_t i = m_terrains.size(); i-- > 0;)
        if (!m_terrains[i].used) {
            glDeleteVertexArrays(1, &m_terrains[i].vao);
            glDeleteBuffers(1, &m_terrains[i].vbo);
            glDeleteBuffers(1, &m_terrains[i].ebo);
            m_terrains.erase(m_terrains.begin() + static_cast<std::ptrdiff_t>(i));
        }
}

namespace {

/// How deep a chunk's skirt must hang: the most a coarser level's edge strays from the finer
/// one's along any chunk border (the gap a skirt covers), with a margin. Deeper than needed, the
/// skirts are rasterised for nothing: on a software renderer that was half the ground's pixels.
float skirtDepth(const Terrain& terrain, int per, int cells) {
    // The largest height difference found so far. Edges are straight between samples, so comparing
    // at the samples finds the worst case.
    float gap = 0;
    auto height = [&](int i, int j) { return terrain.samplePosition(i, j).y; };
    // Steps of 2 and 4 cells are the spacings of levels 1 and 2 in a chunk at least 4 cells wide.
    for (int step = 2; step <= std::min(4, per); step *= 2)
        for (int border = 0; border <= cells; border += per)
            for (int c0 = 0; c0 < cells; c0 += per) {
                const int c1 = std::min(c0 + per, cells);  // a chunk's coarse grid starts at its own corner
                for (int k = c0; k < c1; k += step) {
                    const int k2 = std::min(k + step, c1);
                    for (int m = k + 1; m < k2; ++m) {
                        const float t = static_cast<float>(m - k) / static_cast<float>(k2 - k);
                        // Along a border line of constant j, then one of constant i.
                        const float along = height(k, border) + (height(k2, border) - height(k, border)) * t;
                        const float across = height(border, k) + (height(border, k2) - height(border, k)) * t;
                        gap = std::max({gap, std::abs(height(m, border) - along), std::abs(height(border, m) - across)});
                    }
                }
            }
    // A gap of 3 gives a skirt of 3.95, flat ground gives 0.2, and gaps above 3.04 are held at 4.
    return std::clamp(gap * 1.25f + 0.2f, 0.2f, 4.0f);
}

}  // namespace

// Makes the vertices once and shares them between the levels, which differ in their indices alone.
// The chunk order, the part order and the index offsets laid down here are what draw relies on.
void TerrainRenderer::build(Gpu& gpu, const Terrain& terrain) {
    const int n = terrain.samples();
    const int cells = n - 1;
    // At least one cell per chunk, so that a terrain of fewer than 8 cells a side does not divide
    // into chunks of zero width.
    const int per = std::max(1, cells / kTerrainChunks);
    const float skirt = skirtDepth(terrain, per, cells);
    gpu.skirt = skirt;
    std::vector<float> verts;
    verts.reserve(static_cast<size_t>(n * n * 2 * 6));
    // Two full layers of samples: the ground first, then a copy lowered by the skirt depth. The
    // copy keeps the ground's normals, so a skirt is lit like the edge it hangs from.
    for (int low = 0; low < 2; ++low)
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                Vec3 p = terrain.samplePosition(i, j);
                const Vec3 nn = terrain.normalAt(p.x, p.z);
                if (low) p.y -= skirt;  // skirt: hangs below the edge of a chunk to cover seams between detail levels
                verts.insert(verts.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z});
            }
    std::vector<uint32_t> idx;
    // The lower layer starts n * n vertices in: with n = 5, sample (2, 1) is vertex 7 on the
    // ground and 32 in the skirt layer.
    const auto at = [n](int i, int j, int low) { return static_cast<uint32_t>(low * n * n + j * n + i); };
    // Rounded up to count a narrower last chunk, which keeps it equal to the number of passes the
    // loops below make. draw uses it as the row length when it looks up neighbours.
    gpu.perSide = (cells + per - 1) / per;
    gpu.chunks.reserve(static_cast<size_t>(gpu.perSide * gpu.perSide));
    for (int cj = 0; cj * per < cells; ++cj)
        for (int ci = 0; ci * per < cells; ++ci) {
            Gpu::Chunk chunk{};
            const int i0 = ci * per, j0 = cj * per, i1 = std::min(cells, i0 + per), j1 = std::min(cells, j0 + per);
            // Starts inside out, so that the first sample sets both corners.
            Vec3 lo{1e30f}, hi{-1e30f};
            for (int j = j0; j <= j1; ++j)
                for (int i = i0; i <= i1; ++i) {
                    const Vec3 p = terrain.samplePosition(i, j);
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
            chunk.center = (lo + hi) * 0.5f;
            // Half the box's diagonal, so the sphere encloses the chunk's ground samples. The
            // skirts are not included; draw adds their depth where it counts.
            chunk.radius = glm::length(hi - lo) * 0.5f;
            chunk.ci = ci;
            chunk.cj = cj;
            for (int lod = 0; lod < 3; ++lod) {
                // Steps of 1, 2 and 4 cells, capped at the chunk's width. In a chunk 2 cells wide,
                // levels 1 and 2 are the same mesh.
                const int step = std::min(1 << lod, per);
                // Offsets and counts are in indices here; draw turns the offsets into bytes.
                auto begin = [&](int part) { chunk.offset[lod][part] = static_cast<GLsizei>(idx.size()); };
                auto end = [&](int part) { chunk.count[lod][part] = static_cast<GLsizei>(idx.size()) - chunk.offset[lod][part]; };
                begin(0);
                for (int j = j0; j < j1; j += step)
                    for (int i = i0; i < i1; i += step) {
                        // The last quad is cut short at the chunk's edge when the step does not
                        // divide its width: 6 cells at step 4 give quads of 4 and 2.
                        const int i2 = std::min(i + step, i1), j2 = std::min(j + step, j1);
                        // Upward faces, split along (i+1, j)–(i, j+1) like the collider.
                        idx.insert(idx.end(), {at(i, j, 0), at(i, j2, 0), at(i2, j, 0), at(i2, j, 0), at(i, j2, 0), at(i2, j2, 0)});
                    }
                end(0);
                // Skirts on all four edges, both faces.
                auto skirt = [&](int ia, int ja, int ib, int jb) {
                    const uint32_t a = at(ia, ja, 0), b = at(ib, jb, 0), al = at(ia, ja, 1), bl = at(ib, jb, 1);
                    // Two triangles for one face and the same two wound the other way, so the
                    // strip shows from both sides even with culling on.
                    idx.insert(idx.end(), {a, b, al, b, bl, al, a, al, b, b, al, bl});
                };
                // Sides run low j, high j, low i, high i and are stored as parts 1 to 4.
                // kNeighbour in draw lists the neighbours in the same order, so the two must
                // change together.
                for (int side = 0; side < 4; ++side) {
                    begin(side + 1);
                    if (side < 2)
                        for (int i = i0; i < i1; i += step) skirt(i, side ? j1 : j0, std::min(i + step, i1), side ? j1 : j0);
                    else
                        for (int j = j0; j < j1; j += step) skirt(side == 3 ? i1 : i0, j, side == 3 ? i1 : i0, std::min(j + step, j1));
                    end(side + 1);
                }
            }
            gpu.chunks.push_back(chunk);
        }
    // One entry per chunk in the order of the chunks, with -1 for a chunk that is not in view.
    gpu.lod.assign(gpu.chunks.size(), -1);
    // Six floats a vertex: position at location 0, then the normal at location 1, starting at the
    // fourth float.
    const GpuMesh mesh = uploadMesh(verts, idx, 6, {{0, 3, 0}, {1, 3, 3}});
    gpu.vao = mesh.vao;
    gpu.vbo = mesh.vbo;
    gpu.ebo = mesh.ebo;
    glBindVertexArray(0);
}

// Goes over the chunks twice. The first pass settles the level of the visible ones, and the second
// draws them, since choosing a skirt requires the neighbours' levels to be known. lodBias makes
// the ground coarser and is to be 0 or more, as just the upper end is capped.
void TerrainRenderer::draw(const MeshProgram& mesh, const ViewLights& lights, const FrustumPlanes& planes, Vec3 eye, int lodBias,
                           RenderStats& stats) {
    const auto& u = mesh.u;
    for (Gpu& t : m_terrains) {
        const Terrain& terrain = *t.owner;
        // The chunks nearest first: those past the shadows' reach switch to the shadowless program.
        auto useProgram = [&](float nearest) {
            // Uniform values belong to a program, so a switch of program means sending the whole
            // set again.
            mesh.setMode(SurfaceMode::Terrain, nearest);
            glUniform1f(u.alpha, 1);
            glUniform3f(u.emission, 0, 0, 0);
            glUniform3fv(u.sand, 1, glm::value_ptr(linear(terrain.sand)));
            glUniform3fv(u.grass, 1, glm::value_ptr(linear(terrain.grass)));
            glUniform3fv(u.dirt, 1, glm::value_ptr(linear(terrain.dirt)));
            glUniform3fv(u.rock, 1, glm::value_ptr(linear(terrain.rock)));
            glUniform3fv(u.snow, 1, glm::value_ptr(linear(terrain.snow)));
            glUniform4f(u.terrainLayers, terrain.grassHeight, terrain.snowHeight, std::clamp(terrain.dirtAmount, 0.0f, 1.0f),
                        terrain.transform().position().y);
            // The vertices and bounds are already in world space, so the model matrix changes
            // nothing.
            const glm::mat4 id(1);
            const glm::mat3 nid(1);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(id));
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(nid));
        };
        bool first = true;
        glBindVertexArray(t.vao);
        m_visible.clear();
        // Clears the levels of the previous view, or a chunk now out of sight would still count as
        // a drawn neighbour.
        std::fill(t.lod.begin(), t.lod.end(), int8_t{-1});
        for (const Gpu::Chunk& c : t.chunks) {
            if (!sphereVisible(planes, c.center, c.radius)) continue;
            // Distance to the near side of the bounding sphere, negative when the eye is inside
            // it. The sign is kept for sorting and dropped for choosing the level.
            const float d = distance(c.center, eye) - c.radius;
            m_visible.push_back({d, &c});
            const float near = std::max(0.0f, d);
            // A chunk centred 100 away with a radius of 30 is 70 off and gets level 1; a bias of 1
            // makes that 2, the coarsest.
            t.lod[static_cast<size_t>(c.cj * t.perSide + c.ci)] = static_cast<int8_t>(std::min(2, (near < 40 ? 0 : near < 130 ? 1 : 2) + lodBias));
        }
        std::sort(m_visible.begin(), m_visible.end(), [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
        for (const Visible& v : m_visible) {
            const Gpu::Chunk& c = *v.chunk;
            const float nearest = v.distance - t.skirt;  // the skirts hang below the chunk's bounds
            // The first visible chunk sets the program up regardless, because the uniforms still
            // hold the colours of whatever was drawn before.
            if (first || mesh.switches(SurfaceMode::Terrain, nearest)) useProgram(nearest);
            first = false;
            lights.uploadReaching(mesh, c.center, c.radius + t.skirt);
            const int lod = t.lod[static_cast<size_t>(c.cj * t.perSide + c.ci)];
            // A skirt covers the crack where a neighbour is drawn at another level (its edge then
            // strays from this one's); between chunks at the same level the edges share their
            // vertices and the skirt would only be rasterised under the ground. The terrain's own
            // border keeps its skirts: they are its edge seen from outside.
            GLsizei counts[5];
            const void* offsets[5];
            int parts = 0;
            static const int kNeighbour[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
            for (int part = 0; part < 5; ++part) {
                if (part > 0) {
                    const int ni = c.ci + kNeighbour[part - 1][0], nj = c.cj + kNeighbour[part - 1][1];
                    const bool border = ni < 0 || nj < 0 || ni >= t.perSide || nj >= t.perSide;
                    if (!border) {
                        // An equal level means shared edge vertices, and -1 means the neighbour is
                        // out of view, so neither leaves a seam to cover.
                        const int other = t.lod[static_cast<size_t>(nj * t.perSide + ni)];
                        if (other == lod || other < 0) continue;
                    }
                }
                const GLsizei offset = c.offset[lod][part], count = c.count[lod][part];
                if (count == 0) continue;
                // Parts that follow one another in the buffer go in one range.
                if (parts > 0 && reinterpret_cast<uintptr_t>(offsets[parts - 1]) + static_cast<uintptr_t>(counts[parts - 1]) * sizeof(uint32_t) ==
                                     static_cast<uintptr_t>(offset) * sizeof(uint32_t)) {
                    counts[parts - 1] += count;
                } else {
                    counts[parts] = count;
                    offsets[parts] = reinterpret_cast<const void*>(static_cast<uintptr_t>(offset) * sizeof(uint32_t));
                    ++parts;
                }
                stats.triangles += count / 3;
            }
            // Draws the remaining ranges in one call; there is at least one, as the ground part is
            // never skipped for its neighbours.
            glMultiDrawElements(GL_TRIANGLES, counts, GL_UNSIGNED_INT, offsets, parts);
            ++stats.drawCalls;
            ++stats.terrainChunks;
        }
    }
    glBindVertexArray(0);
    // Leaves the mesh program in its ordinary mode, so that later draws do not inherit the
    // terrain's.
    mesh.setMode(SurfaceMode::Mesh);
}

}  // namespace hunt
