/*
 * Generates plant and rock meshes from code, at a level of detail that sets how many segments and
 * parts they get. Each kind is assembled in a shared builder from surfaces of revolution, lumpy
 * ellipsoids and two-sided strips, which append vertices and triangles to common lists. A last
 * pass derives the normals from the triangles, so winding decides which way a surface faces, and
 * packs everything into one interleaved array.
 */
#include "platform/render/plant_meshes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/terrain.h"

namespace hunt {

namespace {

constexpr float kTau = 6.2831853f;

// Gathers the geometry of one plant. pos, shade and part run in parallel, one entry per vertex, so
// vertices must be added through vertex(). The plants below use part 0 for trunks and branches and
// 1 for everything else.
struct Builder {
    std::vector<Vec3> pos;
    std::vector<float> shade, part;
    std::vector<uint32_t> idx;

    uint32_t vertex(Vec3 p, float s, float k) {
        pos.push_back(p);
        shade.push_back(s);
        part.push_back(k);
        return static_cast<uint32_t>(pos.size() - 1);
    }
    /// v00 → v10 runs around the surface, v00 → v01 up it; the face points along (up × around).
    void quad(uint32_t v00, uint32_t v10, uint32_t v01, uint32_t v11) { idx.insert(idx.end(), {v00, v01, v10, v10, v01, v11}); }

    /// A ring-by-ring surface of revolution about the axis from `base` along `axis`: radii[k] at heights[k] (m along the axis).
    void lathe(Vec3 base, Vec3 axis, const std::vector<float>& heights, const std::vector<float>& radii, int segments, float s0, float s1,
               float k, float wobble = 0, uint32_t seed = 0) {
        axis = normalized(axis);
        // The helper direction must not be parallel to the axis, or the cross product would
        // vanish; a nearly vertical axis therefore uses X.
        const Vec3 side = std::abs(axis.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 u = normalized(glm::cross(side, axis)), w = glm::cross(axis, u);
        const uint32_t first = static_cast<uint32_t>(pos.size());
        const int rings = static_cast<int>(heights.size());
        for (int r = 0; r < rings; ++r) {
            const float t = rings > 1 ? static_cast<float>(r) / static_cast<float>(rings - 1) : 0;
            for (int i = 0; i <= segments; ++i) {
                // Each ring has segments + 1 vertices, the last on top of the first. The modulo
                // gives both exactly angle 0, so rounding cannot open a gap at the seam.
                const float a = static_cast<float>(i % segments) / static_cast<float>(segments) * kTau;
                float rad = radii[static_cast<size_t>(r)];
                // Sampling the noise by cosine and sine rather than by the angle gives both seam
                // vertices the same radius.
                if (wobble > 0) rad *= 1 + wobble * terrainNoise(std::cos(a) * 1.7f + static_cast<float>(r) * 0.9f, std::sin(a) * 1.7f, seed);
                // Starting along w and turning towards u makes (axis × around) point outward.
                const Vec3 p = base + axis * heights[static_cast<size_t>(r)] + (w * std::cos(a) + u * std::sin(a)) * rad;
                vertex(p, s0 + (s1 - s0) * t, k);
            }
        }
        for (int r = 0; r + 1 < rings; ++r)
            for (int i = 0; i < segments; ++i) {
                // Rings are segments + 1 vertices apart: with 6 segments, r = 1 and i = 2 give
                // first + 9, and the vertex above it is first + 16.
                const uint32_t v00 = first + static_cast<uint32_t>(r * (segments + 1) + i);
                const uint32_t v01 = v00 + static_cast<uint32_t>(segments + 1);
                quad(v00, v00 + 1, v01, v01 + 1);
            }
    }
    /// A closed, gently lumpy ellipsoid.
    void blob(Vec3 c, Vec3 radius, int segments, float s0, float s1, float k, float lump, uint32_t seed) {
        // Ten segments give 6 rings and four give 3, the fewest that still have a middle between
        // the two poles.
        const int rings = std::max(3, segments / 2 + 1);
        std::vector<float> hs, rs;
        for (int r = 0; r < rings; ++r) {
            const float lat = -kTau / 4 + static_cast<float>(r) / static_cast<float>(rings - 1) * kTau / 2;
            hs.push_back(std::sin(lat) * radius.y);
            // Radii are those of a unit sphere, because lathe makes circles; X and Z are stretched
            // afterwards. The small minimum keeps the pole rings from shrinking to a point.
            rs.push_back(std::max(0.001f, std::cos(lat)));
        }
        const uint32_t first = static_cast<uint32_t>(pos.size());
        lathe(c, {0, 1, 0}, hs, rs, segments, s0, s1, k);
        // Starts at this blob's first vertex, so parts already in the builder are left alone.
        // Vertices are pushed along their line from the centre, and the coinciding seam vertices
        // get the same noise and stay together.
        for (size_t i = first; i < pos.size(); ++i) {
            Vec3 d = pos[i] - c;
            d.x *= radius.x;
            d.z *= radius.z;
            const float n = 1 + lump * terrainNoise(d.x * 1.3f + static_cast<float>(seed), d.z * 1.3f + d.y, seed);
            pos[i] = c + d * n;
        }
    }
    /// A tapered, drooping strip seen from both sides (fronds, fern blades).
    void blade(Vec3 root, Vec3 dir, float length, float width, float droop, int steps, float k) {
        // Only the horizontal heading counts, so `dir` must not be vertical; the rise and fall
        // come from the curve below.
        dir = normalized(Vec3(dir.x, 0, dir.z));
        const Vec3 side = normalized(glm::cross(Vec3(0, 1, 0), dir));
        // The back gets its own vertices and the opposite winding. With shared vertices the two
        // sides' normals would cancel out in finish().
        for (int face = 0; face < 2; ++face) {
            const uint32_t first = static_cast<uint32_t>(pos.size());
            for (int i = 0; i <= steps; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(steps);
                // The strip rises first, then falls: a palm frond with droop 0.9 and length 3.4
                // peaks near t = 0.19 and ends 0.55 · 3.4 = 1.87 m below its root.
                const Vec3 c = root + dir * (t * length) + Vec3(0, (0.35f * t - droop * t * t) * length, 0);
                // About a quarter of the width at the root, widest near t = 0.37, and down to the
                // 0.01 m minimum from t = 0.8 on.
                const float half = width * 0.5f * std::sin(std::min(1.0f, t * 1.15f + 0.08f) * kTau / 2) + 0.01f;
                vertex(c - side * half, 0.7f + 0.3f * t, k);
                vertex(c + side * half, 0.7f + 0.3f * t, k);
            }
            for (int i = 0; i < steps; ++i) {
                const uint32_t a = first + static_cast<uint32_t>(i * 2);
                if (face == 0) quad(a, a + 1, a + 2, a + 3);
                else quad(a + 1, a, a + 3, a + 2);
            }
        }
    }

    // Smooths the normals by summing the face normals at each vertex. The cross product is left
    // unnormalised, so its length grows with the triangle's area and large triangles count for
    // more.
    PlantMesh finish() const {
        std::vector<Vec3> n(pos.size(), Vec3(0));
        for (size_t t = 0; t + 2 < idx.size(); t += 3) {
            const Vec3 a = pos[idx[t]], b = pos[idx[t + 1]], c = pos[idx[t + 2]];
            const Vec3 f = glm::cross(b - a, c - a);
            n[idx[t]] += f;
            n[idx[t + 1]] += f;
            n[idx[t + 2]] += f;
        }
        PlantMesh m;
        m.vertices.reserve(pos.size() * PlantMesh::kStride);
        for (size_t i = 0; i < pos.size(); ++i) {
            const float len = glm::length(n[i]);
            // A vertex without any usable triangle gets an upward normal instead of a division by
            // zero.
            const Vec3 nn = len > 1e-8f ? n[i] / len : Vec3(0, 1, 0);
            m.vertices.insert(m.vertices.end(), {pos[i].x, pos[i].y, pos[i].z, nn.x, nn.y, nn.z, shade[i], part[i]});
            // Measured from the origin, where the plant stands, not from the middle of the mesh.
            m.boundingRadius = std::max(m.boundingRadius, glm::length(pos[i]));
        }
        m.indices = idx;
        return m;
    }
};

}  // namespace

PlantMesh buildPlantMesh(PlantKind kind, int lod) {
    // A level outside the range uses the nearest valid one.
    lod = std::clamp(lod, 0, kPlantLods - 1);
    const int seg = lod == 0 ? 10 : lod == 1 ? 6 : 4;
    Builder b;
    switch (kind) {
    case PlantKind::Conifer: {
        b.lathe({0, 0, 0}, {0, 1, 0}, {0, 2.5f}, {0.28f, 0.18f}, std::max(4, seg / 2), 0.6f, 0.8f, 0);
        const int tiers = lod == 2 ? 2 : 4;
        for (int t = 0; t < tiers; ++t) {
            const float f = static_cast<float>(t) / static_cast<float>(tiers);
            // Higher tiers are narrower and shorter but overlap: of four, the first spans 1.3 to
            // 4.5 m and the second already starts at 2.6 m.
            const float y0 = 1.3f + f * 5.2f, r = 2.3f * (1 - f * 0.7f), h = 3.2f - f * 1.2f;
            b.lathe({0, y0, 0}, {0, 1, 0}, {0, 0.25f * h, h}, {r, r * 0.8f, 0.02f}, seg, 0.55f + 0.1f * f, 1.0f, 1, lod == 0 ? 0.12f : 0, 3u + static_cast<uint32_t>(t));
            // The underside, so the tree is closed from below.
            const uint32_t c = b.vertex({0, y0, 0}, 0.4f, 1), first = static_cast<uint32_t>(b.pos.size());
            for (int i = 0; i <= seg; ++i) {
                const float a = static_cast<float>(i % seg) / static_cast<float>(seg) * kTau;
                b.vertex(Vec3(std::cos(a) * r, y0, std::sin(a) * r), 0.45f, 1);
            }
            // The rim angle runs from X towards Z, so this order makes the triangles face down.
            for (int i = 0; i < seg; ++i) b.idx.insert(b.idx.end(), {c, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1});
        }
        break;
    }
    case PlantKind::Broadleaf: {
        b.lathe({0, 0, 0}, {0, 1, 0}, {0, 2.0f, 3.6f}, {0.34f, 0.24f, 0.16f}, std::max(4, seg / 2), 0.6f, 0.85f, 0);
        b.lathe({0, 2.6f, 0}, {0.6f, 1, 0.2f}, {0, 1.4f}, {0.13f, 0.08f}, 4, 0.7f, 0.8f, 0);
        const Vec3 lobes[4] = {{0, 4.8f, 0}, {1.2f, 4.2f, 0.5f}, {-1.0f, 4.3f, -0.6f}, {0.2f, 5.6f, -0.3f}};
        // At the coarsest level one larger lobe stands in for the four.
        const int count = lod == 2 ? 1 : 4;
        for (int i = 0; i < count; ++i)
            b.blob(lobes[i], lod == 2 ? Vec3(2.4f, 1.9f, 2.4f) : Vec3(1.6f, 1.3f, 1.6f), seg, 0.5f, 1.0f, 1, lod == 0 ? 0.18f : 0.08f, 11u + static_cast<uint32_t>(i));
        break;
    }
    case PlantKind::Palm: {
        // A trunk that leans and curves a little, in rings.
        const int parts = lod == 2 ? 2 : 5;
        Vec3 at{0, 0, 0};
        for (int i = 0; i < parts; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(parts);
            const Vec3 dir = normalized(Vec3(0.12f + 0.18f * f, 1, 0));
            // The pieces add up to 6 m however many there are, so the trunk keeps its length at
            // each level.
            const float len = 6.0f / static_cast<float>(parts);
            b.lathe(at, dir, {0, len}, {0.26f - 0.08f * f, 0.22f - 0.08f * f}, std::max(4, seg / 2), 0.55f, 0.8f, 0);
            // Moves to the end of this piece, where the next begins; after the loop it is the
            // crown the fronds grow from.
            at += dir * len;
        }
        const int fronds = lod == 2 ? 5 : 8;
        for (int i = 0; i < fronds; ++i) {
            const float a = static_cast<float>(i) / static_cast<float>(fronds) * kTau;
            b.blade(at, {std::cos(a), 0, std::sin(a)}, 3.4f, 0.9f, 0.9f, lod == 0 ? 6 : 3, 1);
        }
        break;
    }
    case PlantKind::Cactus: {
        b.lathe({0, 0, 0}, {0, 1, 0}, {0, 2.4f, 2.8f, 3.0f}, {0.32f, 0.3f, 0.22f, 0.02f}, seg, 0.65f, 1.0f, 1);
        const int arms = lod == 2 ? 0 : 2;
        for (int i = 0; i < arms; ++i) {
            const float s = i == 0 ? 1.0f : -1.0f, y = i == 0 ? 1.2f : 1.6f;
            b.lathe({0, y, 0}, {s, 0.25f, 0}, {0, 0.75f}, {0.17f, 0.17f}, std::max(4, seg - 2), 0.7f, 0.8f, 1);
            // The sideways piece ends about 0.73 m out and 0.18 m up; the upright one starts at
            // 0.72 m out and 0.1 m up, so they overlap without a gap.
            b.lathe({s * 0.72f, y + 0.1f, 0}, {0, 1, 0}, {0, 0.8f, 1.0f, 1.1f}, {0.17f, 0.16f, 0.12f, 0.02f}, std::max(4, seg - 2), 0.75f, 1.0f, 1);
        }
        break;
    }
    case PlantKind::Shrub: {
        const int count = lod == 2 ? 1 : 3;
        const Vec3 lobes[3] = {{0, 0.45f, 0}, {0.5f, 0.35f, 0.2f}, {-0.4f, 0.38f, -0.3f}};
        for (int i = 0; i < count; ++i)
            b.blob(lobes[i], lod == 2 ? Vec3(0.9f, 0.6f, 0.9f) : Vec3(0.6f, 0.5f, 0.6f), seg, 0.45f, 1.0f, 1, 0.2f, 21u + static_cast<uint32_t>(i));
        break;
    }
    case PlantKind::Fern: {
        const int blades = lod == 2 ? 4 : lod == 1 ? 6 : 9;
        for (int i = 0; i < blades; ++i) {
            // Odd blades are turned by a further 0.3 rad to break the even spacing: with nine, the
            // gap from blade 0 to 1 is 1.0 rad and from 1 to 2 only 0.4.
            const float a = static_cast<float>(i) / static_cast<float>(blades) * kTau + 0.3f * static_cast<float>(i % 2);
            b.blade({0, 0.05f, 0}, {std::cos(a), 0, std::sin(a)}, 1.1f, 0.35f, 0.75f, lod == 0 ? 4 : 2, 1);
        }
        break;
    }
    case PlantKind::Rock: {
        // Two extra segments make the outline rounder: 12 around and 7 rings at the finest level.
        b.blob({0, 0.2f, 0}, {1.0f, 0.65f, 0.85f}, seg + 2, 0.55f, 1.0f, 1, 0.28f, 31u);
        break;
    }
    }
    return b.finish();
}

}  // namespace hunt
