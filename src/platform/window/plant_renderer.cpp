/*
 * Turns each Vegetation into ready-made instance records, then picks, groups and draws them with
 * instanced calls. init must come first, since collect reads the built-in meshes' radii and ties
 * m_instanceVbo to the models' vertex arrays. collect keeps a PlantSet while its key matches and
 * builds a new one otherwise; draw only reads the sets, so it can run for several views after one
 * collect. Every group is copied to the start of that one buffer before its draw, which is why the
 * instance pointers can stay at offset 0.
 */
#include "platform/window/plant_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/model.h"
#include "platform/render/plant_meshes.h"
#include "platform/render/terrain.h"
#include "platform/render/vegetation.h"
#include "platform/runtime/engine.h"
#include "platform/window/mesh_program.h"
#include "platform/window/render_stats.h"
#include "platform/window/scene_lights.h"

namespace hunt {

namespace {

// 16 + 4 + 4 floats, a stride of 96 bytes. The order must match the offsets in
// bindInstanceAttributes and the inserts in collect.
constexpr int kInstanceFloats = 24;  // model matrix, leaf colour, trunk colour

// Writes into the vertex array bound at the time and records the buffer then bound to
// GL_ARRAY_BUFFER, so both must be bound first. The matrix takes slots 3 to 6, one column each;
// leaf and trunk colour take 7 and 8, at bytes 64 and 80. A divisor of 1 advances them once per
// plant instead of once per vertex.
void bindInstanceAttributes(GLintptr offset) {
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                              reinterpret_cast<const void*>(offset + static_cast<GLintptr>(i * 4 * sizeof(float))));
        glVertexAttribDivisor(3 + i, 1);
    }
    for (int i = 0; i < 2; ++i) {
        glEnableVertexAttribArray(7 + i);
        glVertexAttribPointer(7 + i, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
                              reinterpret_cast<const void*>(offset + static_cast<GLintptr>((16 + i * 4) * sizeof(float))));
        glVertexAttribDivisor(7 + i, 1);
    }
}

}  // namespace

PlantRenderer::~PlantRenderer() {
    if (!m_instanceVbo) return;  // never initialised (or no context)
    for (auto& kind : m_meshes)
        for (GpuMesh& m : kind) destroyMesh(m);
    glDeleteBuffers(1, &m_instanceVbo);
}

void PlantRenderer::init() {
    glGenBuffers(1, &m_instanceVbo);
    for (int k = 0; k < 7; ++k)
        for (int lod = 0; lod < kPlantLods; ++lod) {
            const PlantMesh data = buildPlantMesh(static_cast<PlantKind>(k), lod);
            GpuMesh& m = m_meshes[static_cast<size_t>(k)][static_cast<size_t>(lod)];
            m = uploadMesh(data.vertices, data.indices, PlantMesh::kStride, {{0, 3, 0}, {1, 3, 3}, {2, 2, 6}});
            // The instance attributes go into the mesh's own vertex array, which has to be still
            // bound after uploadMesh.
            glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
            bindInstanceAttributes(0);
            m.radius = data.boundingRadius;
        }
    glBindVertexArray(0);
    m_sets.reserve(16);
}

// Marks every set unused, marks again those whose vegetation is unchanged, builds the missing ones
// and sweeps out the rest.
void PlantRenderer::collect(Engine& engine) {
    for (PlantSet& p : m_sets) p.used = false;
    size_t total = 0;
    engine.findAllInto(m_found);
    for (Vegetation* v : m_found) {
        const auto& inst = v->instances();
        const std::span<Model* const> models = v->models();
        const Terrain* terrain = v->gameObject().getComponent<Terrain>();
        // Anything that changes the key causes a rebuild. Terrain revision 2, 10 plants and kind 1
        // give 2000006 + 310 + 1 = 2000317; each model's address is then mixed in by xor and
        // multiply, so the models' order counts too.
        uint64_t key = (terrain ? terrain->revision() : 0) * 1000003ull + inst.size() * 31ull + static_cast<uint64_t>(v->kind);
        for (const Model* m : models) key = (key ^ reinterpret_cast<uintptr_t>(m)) * 0x9E3779B97F4A7C15ull;
        bool found = false;
        // No early exit: a Vegetation with several models owns several sets under the same key,
        // and each has to be marked.
        for (PlantSet& p : m_sets)
            if (p.owner == v && p.key == key) {
                p.used = found = true;
                total += p.spheres.size();
            }
        if (found) continue;
        // One set per model, each holding the plants drawn as that model.
        const size_t variants = std::max<size_t>(1, models.size());
        for (size_t variant = 0; variant < variants; ++variant) {
            m_sets.emplace_back();
            // Good only until the next emplace_back, which may move the sets; nothing is added to
            // m_sets while it is in use.
            PlantSet* set = &m_sets.back();
            set->owner = v;
            set->key = key;
            set->kind = static_cast<int>(v->kind);
            set->radius = m_meshes[static_cast<size_t>(set->kind)][0].radius;
            glm::vec3 leaf = linear(v->color), trunk = linear(v->trunkColor);
            if (const Model* model = models.empty() ? nullptr : models[variant]) {
                // The model's own colours, tinted halfway to the hue of the Vegetation's colour so one model
                // suits several biomes (sandstone in the desert, grey granite in the mountains).
                const float top = std::max({leaf.r, leaf.g, leaf.b, 1e-3f});
                leaf = trunk = glm::mix(glm::vec3(1), leaf / top, 0.5f);
                set->usesModel = true;
                set->radius = model->radius();
                for (int lod = 0; lod < kPlantLods; ++lod)
                    for (size_t m = 0; m < model->meshes.size(); ++m) {
                        // A model with fewer levels repeats its coarsest: with lodCount 2, levels
                        // 0, 1, 2 take the meshes of 0, 1, 1.
                        if (model->meshes[m].lod != std::min(lod, model->lodCount - 1) || model->meshes[m].indices.empty()) continue;
                        const GpuMesh& g = m_models.get(*model, m);
                        glBindVertexArray(g.vao);
                        glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
                        bindInstanceAttributes(0);
                        set->model[static_cast<size_t>(lod)].push_back(&g);
                    }
                glBindVertexArray(0);
            }
            for (const PlantInstance& p : inst) {
                if (v->modelIndexOf(p) != variant) continue;
                // Applied right to left: scale, turn about the vertical, then move into place.
                const glm::mat4 m = glm::translate(glm::mat4(1), p.position) * glm::rotate(glm::mat4(1), p.yaw, glm::vec3(0, 1, 0)) *
                                    glm::scale(glm::mat4(1), glm::vec3(p.scale));
                const float* f = glm::value_ptr(m);
                set->data.insert(set->data.end(), f, f + 16);
                // A tint of 1 brightens the leaves by 18% and darkens the trunk by 10%.
                const glm::vec3 l = leaf * (1 + 0.18f * p.tint), t = trunk * (1 - 0.1f * p.tint);
                set->data.insert(set->data.end(), {l.x, l.y, l.z, 1, t.x, t.y, t.z, 1});
                // Culling sphere, its centre raised by half its radius: radius 4 at scale 1.5
                // gives w = 6, centred 3 above the plant's position. Sphere i must stay in step
                // with the 24 floats starting at data[i * 24].
                set->spheres.emplace_back(p.position + Vec3(0, set->radius * p.scale * 0.5f, 0), set->radius * p.scale);
            }
            set->used = true;
            total += set->spheres.size();
        }
    }
    // Runs backwards so that an erase shifts only sets already checked.
    for (size_t i = m_sets.size(); i-- > 0;)
        if (!m_sets[i].used) m_sets.erase(m_sets.begin() + static_cast<std::ptrdiff_t>(i));
    // Room for the worst case, every plant in a single list, so that draw need not allocate.
    if (m_instanceStage.capacity() < total * kInstanceFloats) m_instanceStage.reserve(total * kInstanceFloats);
    for (auto& l : m_lodLists)
        if (l.capacity() < total) l.reserve(total);
}

void PlantRenderer::draw(const MeshProgram& mesh, const ViewLights* lights, const FrustumPlanes& planes, Vec3 eye, float maxDistance,
                         int lodBias, float density, RenderStats& stats) {
    if (m_sets.empty()) return;
    const bool depthOnly = lights == nullptr;
    if (!depthOnly) mesh.setMode(SurfaceMode::Plants);
    glDisable(GL_CULL_FACE);  // leaves and fronds are open sheets
    // What the vertex arrays lack: built-in meshes have no vertex colours (white), models no shade
    // and part (full shade, and a leaf's tint and sway).
    glVertexAttrib4f(kModelColorSlot, 1, 1, 1, 1);
    glVertexAttrib2f(2, 1, 1);
    for (const PlantSet& set : m_sets) {
        for (auto& l : m_lodLists) l.clear();
        // An inside-out box, so the first plant's bounds replace both corners.
        m_listLo.fill(Vec3(1e30f));
        m_listHi.fill(Vec3(-1e30f));
        // Small plants thin out at low quality and give up sooner with distance.
        const bool small = set.kind == static_cast<int>(PlantKind::Fern) || set.kind == static_cast<int>(PlantKind::Shrub);
        const float reach = small ? maxDistance * 0.45f : maxDistance;
        // At density 1 or more nothing is skipped; from 0.7 up, indices 3, 7, 11 and so on go (a
        // quarter); below that, the odd ones (half). Going by index drops the same plants every
        // frame, so none flicker.
        const int every = density >= 1 ? 1 : density >= 0.7f ? 4 : 2;
        const int skip = density >= 1 ? -1 : density >= 0.7f ? 3 : 1;
        for (size_t i = 0; i < set.spheres.size(); ++i) {
            if (small && skip >= 0 && static_cast<int>(i % static_cast<size_t>(every)) == skip) continue;
            const glm::vec4& s = set.spheres[i];
            const float d = distance(Vec3(s), eye);
            // Measured to the sphere's near side: at distance 205 with radius 6 and a reach of
            // 200, 199 still counts as within.
            if (d - s.w > reach || !sphereVisible(planes, Vec3(s), s.w)) continue;
            // A bias of 1 moves a plant at distance 50 from level 1 to 2. Only the upper end is
            // clamped, so the bias must not be negative.
            const int lod = depthOnly ? 2 : std::min(2, (d < 35 ? 0 : d < 90 ? 1 : 2) + lodBias);
            // Past the reach they need no shadow samples (a metre spare for leaves swaying out of the sphere).
            const bool far = !depthOnly && mesh.filter != 0 && d - s.w - 1 >= mesh.reach;
            // Even groups are near and odd ones far: level 1 past the reach is group 3.
            const size_t group = static_cast<size_t>(lod * 2 + (far ? 1 : 0));
            m_lodLists[group].push_back(&set.data[i * kInstanceFloats]);
            m_listLo[group] = glm::min(m_listLo[group], Vec3(s) - (s.w + 1));
            m_listHi[group] = glm::max(m_listHi[group], Vec3(s) + (s.w + 1));
        }
        for (int group = 0; group < kPlantLods * 2; ++group) {
            const int lod = group / 2;
            const auto& list = m_lodLists[static_cast<size_t>(group)];
            if (list.empty()) continue;
            const float nearest = group % 2 ? mesh.reach : 0;
            if (!depthOnly && mesh.switches(SurfaceMode::Plants, nearest)) mesh.setMode(SurfaceMode::Plants, nearest);
            const Vec3 lo = m_listLo[static_cast<size_t>(group)], hi = m_listHi[static_cast<size_t>(group)];
            // Lights are chosen by the sphere round the group's box: its middle and half its
            // diagonal.
            if (lights) lights->uploadReaching(mesh, (lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f);
            m_instanceStage.clear();
            for (const float* f : list) m_instanceStage.insert(m_instanceStage.end(), f, f + kInstanceFloats);
            const auto bytes = static_cast<GLsizeiptr>(m_instanceStage.size() * sizeof(float));
            glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
            // The buffer grows but never shrinks, starting at 64 KiB, enough for 682 plants. Its
            // name stays the same, so the vertex arrays' pointers still hold after a resize.
            if (bytes > m_instanceCapacity) {
                m_instanceCapacity = std::max<GLsizeiptr>(bytes, 64 * 1024);
                glBufferData(GL_ARRAY_BUFFER, m_instanceCapacity, nullptr, GL_STREAM_DRAW);
            }
            // GL keeps command order, so overwriting the data does not disturb the groups drawn
            // before.
            glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_instanceStage.data());
            const auto n = static_cast<GLsizei>(list.size());
            if (depthOnly) stats.shadowCasters += n;
            else stats.plants += n;
            auto drawMesh = [&](const GpuMesh& m) {
                glBindVertexArray(m.vao);
                glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, n);
                ++stats.drawCalls;
                stats.triangles += m.indexCount / 3 * n;
            };
            const auto& modelMeshes = set.model[static_cast<size_t>(lod)];
            if (!set.usesModel) drawMesh(m_meshes[static_cast<size_t>(set.kind)][static_cast<size_t>(lod)]);
            else
                for (const GpuMesh* m : modelMeshes) drawMesh(*m);
        }
    }
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    if (!depthOnly) mesh.setMode(SurfaceMode::Mesh);
}

}  // namespace hunt
