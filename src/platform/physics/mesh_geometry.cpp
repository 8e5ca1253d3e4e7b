#include "platform/physics/mesh_geometry.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace hunt {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSlices = 16;

/// Adds a triangle turned so its face points away from `inside`.
void face(TriangleMesh& m, int a, int b, int c, Vec3 inside) {
    const Vec3 pa = m.vertices[a], pb = m.vertices[b], pc = m.vertices[c];
    const Vec3 n = glm::cross(pb - pa, pc - pa);
    if (glm::dot(n, n) < 1e-12f) return;
    if (glm::dot(n, (pa + pb + pc) / 3.0f - inside) >= 0) m.indices.insert(m.indices.end(), {a, b, c});
    else m.indices.insert(m.indices.end(), {a, c, b});
}

TriangleMesh box() {
    TriangleMesh m;
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    // Each side as two triangles over its four corners.
    const int sides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& s : sides) {
        face(m, s[0], s[1], s[2], {0, 0, 0});
        face(m, s[0], s[2], s[3], {0, 0, 0});
    }
    return m;
}

/// A convex solid of revolution about Y from an outline of (radius, height) points, top to bottom.
TriangleMesh lathe(const std::vector<Vec2>& outline) {
    TriangleMesh m;
    const int rows = static_cast<int>(outline.size());
    for (const Vec2& p : outline)
        for (int s = 0; s < kSlices; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSlices;
            m.vertices.push_back({p.x * std::cos(a), p.y, p.x * std::sin(a)});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < kSlices; ++s) {
            const int a = r * kSlices + s, b = r * kSlices + (s + 1) % kSlices;
            const int c = (r + 1) * kSlices + (s + 1) % kSlices, d = (r + 1) * kSlices + s;
            // Every primitive is convex about its origin, which orients the faces.
            face(m, a, b, c, {0, 0, 0});
            face(m, a, c, d, {0, 0, 0});
        }
    return m;
}

std::vector<Vec2> arc(float radius, float centreY, float from, float to, int steps) {
    std::vector<Vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float t = from + (to - from) * static_cast<float>(i) / steps;
        out.push_back({radius * std::sin(t), centreY + radius * std::cos(t)});
    }
    return out;
}

TriangleMesh plane() {
    TriangleMesh m;
    m.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    // Faces up: (v1 - v0) × (v2 - v0) points along +Y.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace

const TriangleMesh& primitiveMesh(PrimitiveMesh mesh) {
    static const TriangleMesh meshes[] = {
        box(),
        lathe(arc(0.5f, 0, 0, kPi, 8)),
        [] {
            std::vector<Vec2> o = arc(0.5f, 0.5f, 0, kPi / 2, 4);
            for (Vec2 p : arc(0.5f, -0.5f, kPi / 2, kPi, 4)) o.push_back(p);
            return lathe(o);
        }(),
        lathe({{0.001f, 1}, {0.5f, 1}, {0.5f, -1}, {0.001f, -1}}),
        plane(),
    };
    const int i = static_cast<int>(mesh);
    return meshes[i >= 0 && i < 5 ? i : 0];
}

}  // namespace hunt
