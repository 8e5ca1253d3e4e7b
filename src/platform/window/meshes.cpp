#include "platform/window/meshes.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace hunt {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
    MeshData m;
    uint32_t vertex(Vec3 p, Vec3 n) {
        const float v[6] = {p.x, p.y, p.z, n.x, n.y, n.z};
        m.vertices.insert(m.vertices.end(), v, v + 6);
        return static_cast<uint32_t>(m.vertexCount() - 1);
    }
    /// Adds a triangle turned so its face agrees with its vertex normals; slivers are dropped.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vec3 pa = m.position(a), pb = m.position(b), pc = m.position(c);
        const Vec3 face = glm::cross(pb - pa, pc - pa);
        if (glm::dot(face, face) < 1e-14f) return;
        const Vec3 n = m.normal(a) + m.normal(b) + m.normal(c);
        if (glm::dot(face, n) >= 0) m.indices.insert(m.indices.end(), {a, b, c});
        else m.indices.insert(m.indices.end(), {a, c, b});
    }
    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
};

/// A ring of the outline a lathe turns about the Y axis: radius, height and the outline's normal.
struct Ring {
    float r, y, nr, ny;
};

/// Turns each run of rings about Y into a band of quads; runs do not join (hard edges between them).
void lathe(Builder& b, const std::vector<std::vector<Ring>>& runs, int slices) {
    for (const auto& run : runs) {
        const uint32_t first = static_cast<uint32_t>(b.m.vertexCount());
        for (const Ring& ring : run) {
            for (int j = 0; j <= slices; ++j) {
                const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
                const float c = std::cos(phi), s = std::sin(phi);
                b.vertex({ring.r * c, ring.y, ring.r * s}, glm::normalize(Vec3(ring.nr * c, ring.ny, ring.nr * s)));
            }
        }
        const uint32_t row = static_cast<uint32_t>(slices + 1);
        for (uint32_t i = 0; i + 1 < run.size(); ++i)
            for (uint32_t j = 0; j < static_cast<uint32_t>(slices); ++j) {
                const uint32_t a = first + i * row + j;
                b.quad(a, a + 1, a + row + 1, a + row);
            }
    }
}

/// Rings of a half circle of `radius` around height `cy`, from angle `from` to `to` (0 = top, pi = bottom).
std::vector<Ring> arc(float radius, float cy, float from, float to, int steps) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        rings.push_back({radius * std::sin(t), cy + radius * std::cos(t), std::sin(t), std::cos(t)});
    }
    return rings;
}

void box(Builder& b) {
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes across the face, so its corners are n/2 ± u/2 ± v/2.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(n, u);
        const Vec3 c = n * 0.5f;
        const uint32_t a = b.vertex(c - u * 0.5f - v * 0.5f, n);
        const uint32_t q = b.vertex(c + u * 0.5f - v * 0.5f, n);
        const uint32_t r = b.vertex(c + u * 0.5f + v * 0.5f, n);
        const uint32_t s = b.vertex(c - u * 0.5f + v * 0.5f, n);
        b.quad(a, q, r, s);
    }
    b.m.boundingRadius = std::sqrt(3.0f) * 0.5f;
}

void plane(Builder& b) {
    // A grid rather than two triangles, so per-vertex work (and clipping) stays small per triangle.
    constexpr int kCells = 10;
    const uint32_t first = static_cast<uint32_t>(b.m.vertexCount());
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j)
            b.vertex({-5 + 10.0f * static_cast<float>(j) / kCells, 0, -5 + 10.0f * static_cast<float>(i) / kCells}, {0, 1, 0});
    for (uint32_t i = 0; i < kCells; ++i)
        for (uint32_t j = 0; j < kCells; ++j) {
            const uint32_t a = first + i * (kCells + 1) + j;
            b.quad(a, a + 1, a + kCells + 2, a + kCells + 1);
        }
    b.m.boundingRadius = 5 * std::sqrt(2.0f);
}

}  // namespace

MeshData buildPrimitive(PrimitiveMesh mesh, int detail) {
    Builder b;
    // Each level of detail halves the rings and slices of the round shapes.
    const int level = std::clamp(detail, 0, kMeshDetailLevels - 1);
    const int slices = 32 >> level;
    const int stacks = 16 >> level, capStacks = 8 >> level;
    switch (mesh) {
        case PrimitiveMesh::Box:
            box(b);
            break;
        case PrimitiveMesh::Sphere:
            lathe(b, {arc(0.5f, 0, 0, kPi, stacks)}, slices);
            b.m.boundingRadius = 0.5f;
            break;
        case PrimitiveMesh::Capsule: {
            // Two half spheres 1 m apart; the band between their equators is the straight side.
            std::vector<Ring> outline = arc(0.5f, 0.5f, 0, kPi / 2, capStacks);
            const std::vector<Ring> bottom = arc(0.5f, -0.5f, kPi / 2, kPi, capStacks);
            outline.insert(outline.end(), bottom.begin(), bottom.end());
            lathe(b, {outline}, slices);
            b.m.boundingRadius = 1;
            break;
        }
        case PrimitiveMesh::Cylinder:
            lathe(b, {{{0, 1, 0, 1}, {0.5f, 1, 0, 1}}, {{0.5f, 1, 1, 0}, {0.5f, -1, 1, 0}}, {{0.5f, -1, 0, -1}, {0, -1, 0, -1}}},
                  slices);
            b.m.boundingRadius = std::sqrt(1.25f);
            break;
        case PrimitiveMesh::Plane:
            plane(b);
            break;
    }
    return std::move(b.m);
}

}  // namespace hunt
