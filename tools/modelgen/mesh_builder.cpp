/*
 * Turns simple parametric parts into one growing indexed triangle mesh, and that mesh into levels
 * of detail. The part methods append vertices, note the index their first one got and add
 * triangles relative to it, so parts share the arrays but no vertices. Winding is checked against
 * the outward direction so that it agrees with the normals. Skinning is a second step: the caller
 * notes the vertex count, adds a part, then binds or skins the vertices from that count on. Taking
 * the levels of detail comes last and works on a copy of the finished mesh.
 */
#include "mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include <meshoptimizer.h>

namespace modelgen {

namespace {

constexpr float kPi = 3.14159265358979f;

/// Two unit vectors across `dir`, the first kept as level as it can be.
void basis(vec3 dir, vec3& side, vec3& up) {
    // A zero `dir` has no direction to normalise, so callers must pass two distinct points.
    const vec3 d = glm::normalize(dir);
    // Near the vertical the cross product with y would shrink to nothing, so z stands in. For a
    // path along +z this gives side = +x and up = +y; for one along +y it gives side = -x and up =
    // +z, so a standing tube has its width along x and its height along z.
    const vec3 ref = std::abs(d.y) > 0.95f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    side = glm::normalize(glm::cross(ref, d));
    up = glm::normalize(glm::cross(d, side));
}

// Gives a value from 0 to 1 that depends only on the point and the seed: the eight corners of the
// point's lattice cell get hashed values, blended along x, then y, then z.
float hashNoise(vec3 p, uint32_t seed) {
    // Value noise on a lattice, smoothly interpolated: lumps a few tenths of the size across.
    auto h = [seed](int x, int y, int z) {
        uint32_t v = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ static_cast<uint32_t>(z) * 83492791u ^ seed * 2654435761u;
        v ^= v >> 13;
        v *= 0x5bd1e995u;
        v ^= v >> 15;
        return static_cast<float>(v & 0xffff) / 65535.0f;
    };
    // Floor rather than a plain cast, which would round towards zero: -0.3 belongs to cell -1 at
    // offset 0.7, and a cast would put it in cell 0 at offset -0.3, outside the blend.
    const vec3 f = glm::floor(p);
    const vec3 t = p - f;
    // The curve is flat at 0 and 1, so the slope doesn't jump from one cell to the next. An offset
    // of 0.25 becomes about 0.156.
    const vec3 s = t * t * (3.0f - 2.0f * t);
    const int x = static_cast<int>(f.x), y = static_cast<int>(f.y), z = static_cast<int>(f.z);
    float c[2][2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) c[i][j][k] = h(x + i, y + j, z + k);
    auto lerp = [](float a, float b, float u) { return a + (b - a) * u; };
    return lerp(lerp(lerp(c[0][0][0], c[1][0][0], s.x), lerp(c[0][1][0], c[1][1][0], s.x), s.y),
                lerp(lerp(c[0][0][1], c[1][0][1], s.x), lerp(c[0][1][1], c[1][1][1], s.x), s.y), s.z);
}

}  // namespace

// Keeps positions, normals and colours the same length and returns the new index. Joints and
// weights are not extended here; bindRigid, skin and lods fill them up later. The normal may have
// any length but zero.
uint32_t MeshBuilder::vertex(vec3 p, vec3 n, vec4 c) {
    m_mesh.positions.push_back(p);
    m_mesh.normals.push_back(glm::normalize(n));
    m_mesh.colors.push_back(c);
    return static_cast<uint32_t>(m_mesh.positions.size() - 1);
}

// Places one loop of `sides` vertices per ring, joins neighbouring loops with two triangles per
// side and closes the ends with a pole vertex each. Three rings of 10 sides give 30 + 2 vertices
// and 40 + 20 triangles.
void MeshBuilder::tube(const std::vector<Ring>& rings, int sides, const Paint& paint) {
    const size_t n = rings.size();
    const uint32_t first = static_cast<uint32_t>(m_mesh.positions.size());
    std::vector<vec3> pos;
    for (size_t i = 0; i < n; ++i) {
        // The direction runs from the previous centre to the next, so a ring at a bend stands
        // halfway between both stretches. The clamped indices make the end rings use their only
        // neighbour. The two centres compared must differ.
        const vec3 dir = rings[std::min(i + 1, n - 1)].center - rings[i > 0 ? i - 1 : 0].center;
        vec3 side, up;
        basis(dir, side, up);
        for (int s = 0; s < sides; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
            pos.push_back(rings[i].center + side * (std::cos(a) * rings[i].width * 0.5f) + up * (std::sin(a) * rings[i].height * 0.5f));
        }
    }
    // Normals from the surface itself: the sum of the faces around each vertex.
    std::vector<vec3> nrm(pos.size(), vec3(0));
    // Wraps s round the ring, so s = sides comes back to vertex 0 and the tube closes without a
    // doubled seam.
    auto at = [sides](size_t ring, int s) { return ring * static_cast<size_t>(sides) + static_cast<size_t>((s + sides) % sides); };
    std::vector<std::array<size_t, 3>> tris;
    for (size_t i = 0; i + 1 < n; ++i)
        for (int s = 0; s < sides; ++s) {
            // Around the ring s runs from side toward up: the outside sees the corners in this order.
            tris.push_back({at(i, s), at(i, s + 1), at(i + 1, s)});
            tris.push_back({at(i, s + 1), at(i + 1, s + 1), at(i + 1, s)});
        }
    for (auto& t : tris) {
        // Left unnormalised on purpose: the length of the cross product is twice the triangle's
        // area, so large faces pull the vertex normal more than slivers do.
        const vec3 fn = glm::cross(pos[t[1]] - pos[t[0]], pos[t[2]] - pos[t[0]]);
        for (size_t k : t) nrm[k] += fn;
    }
    // Which way is out: the faces must point away from the path.
    float outward = 0;
    // One vote over the whole tube decides the flip, so the faces turn together or not at all.
    // Dividing i by `sides` finds the ring again: vertex 23 with 10 sides belongs to ring 2.
    for (size_t i = 0; i < pos.size(); ++i) outward += glm::dot(nrm[i], pos[i] - rings[i / static_cast<size_t>(sides)].center);
    const bool flip = outward < 0;
    for (size_t i = 0; i < pos.size(); ++i) {
        // Where the faces cancel out or have no area there is nothing to normalise; straight up
        // stands in to keep NaN out of the mesh.
        const vec3 nn = glm::length(nrm[i]) > 1e-9f ? (flip ? -nrm[i] : nrm[i]) : vec3(0, 1, 0);
        vertex(pos[i], nn, paint(pos[i], glm::normalize(nn)));
    }
    for (auto& t : tris) {
        // The vertices were appended in the order of `pos`, so `first` plus the local index is the
        // final one. Swapping two corners turns the face over to match the negated normals.
        if (flip) m_mesh.indices.insert(m_mesh.indices.end(), {first + static_cast<uint32_t>(t[0]), first + static_cast<uint32_t>(t[2]), first + static_cast<uint32_t>(t[1])});
        else m_mesh.indices.insert(m_mesh.indices.end(), {first + static_cast<uint32_t>(t[0]), first + static_cast<uint32_t>(t[1]), first + static_cast<uint32_t>(t[2])});
    }
    // Caps: a pole a little beyond each end ring rounds the ends off.
    for (int end = 0; end < 2; ++end) {
        const size_t ring = end == 0 ? 0 : n - 1;
        const vec3 dir = glm::normalize(end == 0 ? rings[0].center - rings[1].center : rings[n - 1].center - rings[n - 2].center);
        // Width and height are full sizes, so the pole stands 0.6 of the smaller half-axis beyond
        // the ring: a ring of 0.04 by 0.06 gets a pole 0.012 out. The drawn tube is longer than
        // its path by that much at either end.
        const float r = std::min(rings[ring].width, rings[ring].height) * 0.3f;
        const vec3 pole = rings[ring].center + dir * r;
        const uint32_t p = vertex(pole, dir, paint(pole, dir));
        for (int s = 0; s < sides; ++s) {
            // The cap reuses the ring's vertices, whose normals were settled before the caps
            // existed, so the shading runs on from the wall into the rounded end.
            const uint32_t a = first + static_cast<uint32_t>(at(ring, s)), b = first + static_cast<uint32_t>(at(ring, s + 1));
            const vec3 fn = glm::cross(m_mesh.positions[b] - m_mesh.positions[a], pole - m_mesh.positions[a]);
            // The two ends look in opposite directions, so the same corner order can't suit both;
            // the test against `dir` picks the one facing out.
            if (glm::dot(fn, dir) >= 0) m_mesh.indices.insert(m_mesh.indices.end(), {a, b, p});
            else m_mesh.indices.insert(m_mesh.indices.end(), {a, p, b});
        }
    }
}

// Lays out rows from pole to pole, `sides` + 1 vertices to a row, the last at the place of the
// first. With 12 sides there are 6 stacks, 7 rows of 13 vertices and 120 triangles. The radii must
// not be zero, since the normals divide by them.
void MeshBuilder::ellipsoid(vec3 center, vec3 radii, int sides, const Paint& paint, quat rotation) {
    const int stacks = std::max(3, sides / 2);
    const uint32_t first = static_cast<uint32_t>(m_mesh.positions.size());
    for (int i = 0; i <= stacks; ++i) {
        const float v = kPi * static_cast<float>(i) / static_cast<float>(stacks);
        for (int s = 0; s <= sides; ++s) {
            const float u = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
            const vec3 unit(std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u));
            const vec3 p = center + rotation * (unit * radii);
            // Normals divide by the radii where positions multiply. With radii (2, 1, 1) the point
            // halfway up sits at (1.41, 0.71), but its normal is (0.45, 0.89): the long side is
            // the flatter one.
            const vec3 n = glm::normalize(rotation * (unit / radii));
            vertex(p, n, paint(p, n));
        }
    }
    const uint32_t row = static_cast<uint32_t>(sides + 1);
    // Marks where this part's triangles begin, so the winding pass below leaves earlier parts
    // alone.
    const size_t start = m_mesh.indices.size();
    for (int i = 0; i < stacks; ++i)
        for (int s = 0; s < sides; ++s) {
            const uint32_t a = first + static_cast<uint32_t>(i) * row + static_cast<uint32_t>(s);
            const uint32_t b = a + 1, c = a + row, d = c + 1;
            // The rows at the poles shrink to a point: one triangle per quad there.
            if (i > 0) m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
            if (i < stacks - 1) m_mesh.indices.insert(m_mesh.indices.end(), {b, d, c});
        }
    // Fix the winding against the normals where the parametrisation runs the other way.
    for (size_t t = start; t < m_mesh.indices.size(); t += 3) {
        uint32_t* tri = &m_mesh.indices[t];
        const vec3 fn = glm::cross(m_mesh.positions[tri[1]] - m_mesh.positions[tri[0]], m_mesh.positions[tri[2]] - m_mesh.positions[tri[0]]);
        if (glm::dot(fn, m_mesh.normals[tri[0]] + m_mesh.normals[tri[1]] + m_mesh.normals[tri[2]]) < 0) std::swap(tri[1], tri[2]);
    }
}

// Uses two sets of rim vertices, one for the slope and one for the base, plus the tip and the base
// centre: 12 sides give 26 vertices and 24 triangles. Base and tip must differ.
void MeshBuilder::cone(vec3 base, vec3 tip, float radius, int sides, const Paint& paint) {
    vec3 side, up;
    basis(tip - base, side, up);
    const vec3 axis = glm::normalize(tip - base);
    const float h = glm::length(tip - base);
    const uint32_t first = static_cast<uint32_t>(m_mesh.positions.size());
    for (int s = 0; s < sides; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
        const vec3 radial = side * std::cos(a) + up * std::sin(a);
        const vec3 p = base + radial * radius;
        // This is at right angles to the slope. With height 3 and radius 1 the slope runs as (-1
        // out, 3 along) and the normal as (3 out, 1 along), whose product is zero.
        const vec3 n = glm::normalize(radial * h + axis * radius);
        vertex(p, n, paint(p, n));
    }
    const uint32_t apex = vertex(tip, axis, paint(tip, axis));
    // The base disc has corners of its own: its faces look down the axis, not out to the side.
    const uint32_t disc = static_cast<uint32_t>(m_mesh.positions.size());
    // Points are looked up by index for every call because the arrays grow inside vertex; a
    // reference kept across calls could dangle.
    for (int s = 0; s < sides; ++s) vertex(m_mesh.positions[first + static_cast<uint32_t>(s)], -axis, paint(m_mesh.positions[first + static_cast<uint32_t>(s)], -axis));
    const uint32_t centre = vertex(base, -axis, paint(base, -axis));
    for (int s = 0; s < sides; ++s) {
        const uint32_t a = first + static_cast<uint32_t>(s), b = first + static_cast<uint32_t>((s + 1) % sides);
        const uint32_t da = disc + static_cast<uint32_t>(s), db = disc + static_cast<uint32_t>((s + 1) % sides);
        const vec3 fn = glm::cross(m_mesh.positions[b] - m_mesh.positions[a], tip - m_mesh.positions[a]);
        const bool out = glm::dot(fn, m_mesh.normals[a]) >= 0;
        // The base triangle runs round the rim the opposite way to the side triangle, since it is
        // seen from the other end. One test therefore settles both.
        if (out) m_mesh.indices.insert(m_mesh.indices.end(), {a, b, apex, db, da, centre});
        else m_mesh.indices.insert(m_mesh.indices.end(), {a, apex, b, da, db, centre});
    }
}

// Gives every face four corners of its own, 24 in all, because a shared corner could hold only one
// normal and would round the edges.
void MeshBuilder::box(vec3 center, vec3 size, const Paint& paint, quat rotation) {
    const vec3 h = size * 0.5f;
    static const vec3 kNormals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const vec3& n : kNormals) {
        // Any axis across the normal will do, but it must not be parallel to it, or v would be
        // zero; the top and bottom faces therefore take x instead of y.
        const vec3 u = std::abs(n.y) > 0.5f ? vec3(1, 0, 0) : vec3(0, 1, 0);
        const vec3 v = glm::cross(n, u);
        uint32_t idx[4];
        const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            // The sum has 1 or -1 in each component, so multiplying by the half size lands on a
            // corner: size (2, 4, 6) gives (±1, ±2, ±3). The signs walk round the square, which
            // lets corners 0, 1, 2 and 0, 2, 3 cover it.
            const vec3 local = (n + u * su[k] + v * sv[k]) * h;
            const vec3 p = center + rotation * local;
            const vec3 wn = rotation * n;
            idx[k] = vertex(p, wn, paint(p, wn));
        }
        const vec3 fn = glm::cross(m_mesh.positions[idx[1]] - m_mesh.positions[idx[0]], m_mesh.positions[idx[2]] - m_mesh.positions[idx[0]]);
        if (glm::dot(fn, rotation * n) >= 0) m_mesh.indices.insert(m_mesh.indices.end(), {idx[0], idx[1], idx[2], idx[0], idx[2], idx[3]});
        else m_mesh.indices.insert(m_mesh.indices.end(), {idx[0], idx[2], idx[1], idx[0], idx[3], idx[2]});
    }
}

void MeshBuilder::rock(vec3 center, vec3 radii, uint32_t seed, const Paint& paint) {
    // An icosahedron split twice, each corner pushed out by the noise, normals from the faces.
    const float t = (1 + std::sqrt(5.0f)) / 2;
    // These are the 12 corners of a regular icosahedron, with t the golden ratio. Two splits take
    // the 20 faces to 80 and then 320, and the corners to 42 and then 162.
    std::vector<vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<uint32_t, 3>> f = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                              {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8}, {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    for (auto& p : v) p = glm::normalize(p);
    for (int level = 0; level < 2; ++level) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        auto middle = [&](uint32_t a, uint32_t b) {
            // Sorting the pair makes edge 5-2 and edge 2-5 one key, so the triangles on both sides
            // share a midpoint. Separate midpoints would split the normals along the edge.
            const auto key = std::minmax(a, b);
            if (auto it = mid.find(key); it != mid.end()) return it->second;
            v.push_back(glm::normalize(v[a] + v[b]));
            return mid[key] = static_cast<uint32_t>(v.size() - 1);
        };
        std::vector<std::array<uint32_t, 3>> next;
        for (auto& tri : f) {
            const uint32_t a = middle(tri[0], tri[1]), b = middle(tri[1], tri[2]), c = middle(tri[2], tri[0]);
            // Three corner triangles and the middle one replace the parent, all running round the
            // same way as it did.
            next.push_back({tri[0], a, c});
            next.push_back({tri[1], b, a});
            next.push_back({tri[2], c, b});
            next.push_back({a, b, c});
        }
        f = std::move(next);
    }
    std::vector<vec3> pos;
    for (const vec3& p : v) {
        // Noise from 0 to 1 becomes a factor from 0.75 to 1.25. The seed both shifts the sample
        // point and enters the hash, so seeds 17 apart share the shift but not the hash input.
        const float lump = 0.75f + 0.5f * hashNoise(p * 2.2f + vec3(static_cast<float>(seed % 17)), seed);
        // Rocks sit flatter at the bottom.
        vec3 q = p * radii * lump;
        // With a vertical radius of 0.8 and a factor of 1 the lowest point ends up 0.36 below the
        // centre instead of 0.8.
        if (q.y < 0) q.y *= 0.45f;
        pos.push_back(center + q);
    }
    std::vector<vec3> nrm(pos.size(), vec3(0));
    for (auto& tri : f) {
        vec3 fn = glm::cross(pos[tri[1]] - pos[tri[0]], pos[tri[2]] - pos[tri[0]]);
        // Points only move along their own side of the centre, so away from the centre is outward.
        // The face and its normal are turned together to keep the sum below consistent.
        if (glm::dot(fn, pos[tri[0]] - center) < 0) std::swap(tri[1], tri[2]), fn = -fn;
        for (uint32_t k : tri) nrm[k] += fn;
    }
    const uint32_t first = static_cast<uint32_t>(m_mesh.positions.size());
    for (size_t i = 0; i < pos.size(); ++i) vertex(pos[i], nrm[i], paint(pos[i], glm::normalize(nrm[i])));
    for (auto& tri : f) m_mesh.indices.insert(m_mesh.indices.end(), {first + tri[0], first + tri[1], first + tri[2]});
}

// Bends a strip of five segments, two vertices per row, and lays it down twice with opposite
// normals: 24 vertices and 20 triangles. `dir` needs no unit length but must not be zero.
void MeshBuilder::frond(vec3 base, vec3 dir, float length, float width, float droop, const Paint& paint) {
    vec3 side, up;
    basis(dir, side, up);
    const vec3 d = glm::normalize(dir);
    const int segments = 5;
    std::vector<vec3> spine;
    for (int i = 0; i <= segments; ++i) {
        const float s = static_cast<float>(i) / segments;
        // The drop grows with the square of the distance: a quarter of `droop` halfway along, all
        // of it at the tip, so the leaf leaves its base along `dir`.
        spine.push_back(base + d * (length * s) - vec3(0, droop * s * s, 0));
    }
    // Two layers back to back so the card shows from both sides with the light on the right face.
    for (int face = 0; face < 2; ++face) {
        const uint32_t first = static_cast<uint32_t>(m_mesh.positions.size());
        for (int i = 0; i <= segments; ++i) {
            const float s = static_cast<float>(i) / segments;
            // The width starts at about a quarter of the full one and is widest a little over a
            // third of the way out. The min stops the angle at half a turn; beyond it the sine
            // goes negative and the two edges would cross over.
            const float w = width * 0.5f * std::sin(3.14159f * std::min(1.0f, s * 1.15f + 0.08f));
            const vec3 along = spine[static_cast<size_t>(std::min(i + 1, segments))] - spine[static_cast<size_t>(std::max(i - 1, 0))];
            vec3 n = glm::normalize(glm::cross(along, side));
            // The first layer looks upward whichever way the cross product fell; the second takes
            // the opposite normal, and the winding test below follows it.
            if (n.y < 0) n = -n;
            if (face == 1) n = -n;
            for (int k = -1; k <= 1; k += 2) {
                const vec3 p = spine[static_cast<size_t>(i)] + side * (w * static_cast<float>(k));
                vertex(p, n, paint(p, n));
            }
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = first + static_cast<uint32_t>(i * 2), b = a + 1, c = a + 2, e = a + 3;
            const vec3 fn = glm::cross(m_mesh.positions[b] - m_mesh.positions[a], m_mesh.positions[c] - m_mesh.positions[a]);
            if (glm::dot(fn, m_mesh.normals[a]) >= 0) m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c, b, e, c});
            else m_mesh.indices.insert(m_mesh.indices.end(), {a, c, b, b, c, e});
        }
    }
}

// Vertices store positions in the joint list, not node numbers. With joints {4, 7}, node 7 gives
// 1, while node 9 is appended and gives 2. Looking before adding keeps a node from getting two
// slots.
int jointSlot(GenModel& rig, int node) {
    for (size_t i = 0; i < rig.joints.size(); ++i)
        if (rig.joints[i] == node) return static_cast<int>(i);
    rig.joints.push_back(node);
    return static_cast<int>(rig.joints.size()) - 1;
}

void MeshBuilder::bindRigid(size_t from, int joint) {
    // Growing the arrays gives slot 0 at full weight to earlier vertices that were never bound,
    // and leaves existing bindings as they are.
    m_mesh.joints.resize(m_mesh.positions.size(), glm::u16vec4(0));
    m_mesh.weights.resize(m_mesh.positions.size(), vec4(1, 0, 0, 0));
    for (size_t v = from; v < m_mesh.positions.size(); ++v) {
        m_mesh.joints[v] = glm::u16vec4(static_cast<uint16_t>(joint), 0, 0, 0);
        m_mesh.weights[v] = vec4(1, 0, 0, 0);
    }
}

// `allowed` holds slots from jointSlot, not node numbers. Everything from `from` to the end is
// overwritten, so a part must be skinned before the next one with other joints is added.
void MeshBuilder::skin(const GenModel& rig, size_t from, const std::vector<int>& allowed) {
    m_mesh.joints.resize(m_mesh.positions.size(), glm::u16vec4(0));
    m_mesh.weights.resize(m_mesh.positions.size(), vec4(1, 0, 0, 0));
    struct Bone {
        int slot;
        vec3 a, b;
    };
    std::vector<Bone> bones;
    for (int slot : allowed) {
        const int node = rig.joints[static_cast<size_t>(slot)];
        const vec3 a = rig.globalPosition(node);
        // A bone runs from the joint to its first child in node order; further children don't
        // count. Without a child it stays a single point.
        vec3 b = a;
        for (size_t c = 0; c < rig.nodes.size(); ++c)
            if (rig.nodes[c].parent == node) {
                b = rig.globalPosition(static_cast<int>(c));
                break;
            }
        bones.push_back({slot, a, b});
    }
    for (size_t v = from; v < m_mesh.positions.size(); ++v) {
        const vec3 p = m_mesh.positions[v];
        // The huge distances mean "none found". With a single bone the second entry keeps its
        // value and gets no weight below.
        std::array<std::pair<float, int>, 2> best{{{1e30f, 0}, {1e30f, 0}}};
        for (const Bone& b : bones) {
            const vec3 ab = b.b - b.a;
            const float len2 = glm::dot(ab, ab);
            // Finds the nearest point on the bone, held between its ends. A point bone has no
            // length to divide by, so it uses its start.
            const float t = len2 > 1e-9f ? std::clamp(glm::dot(p - b.a, ab) / len2, 0.0f, 1.0f) : 0.0f;
            const float d = glm::length(p - (b.a + ab * t));
            if (d < best[0].first) best = {{{d, b.slot}, best[0]}};
            else if (d < best[1].first) best[1] = {d, b.slot};
        }
        // Vertices near two bones bend with both, the nearer one more; far from the second, it has no say.
        float w0 = 1, w1 = 0;
        if (best[1].first < 1e29f) {
            // The ratio runs from 0 on the nearest bone to 1 midway. Up to 0.45 the nearer bone
            // has full weight; 0.725 gives the second 0.25, and 1 gives 0.5. Ending at half and
            // half avoids a jump where the two swap places.
            const float ratio = best[0].first / std::max(best[1].first, 1e-6f);
            w1 = std::clamp((ratio - 0.45f) / 0.55f, 0.0f, 1.0f) * 0.5f;
            w0 = 1 - w1;
        }
        m_mesh.joints[v] = glm::u16vec4(static_cast<uint16_t>(best[0].second), static_cast<uint16_t>(best[1].second), 0, 0);
        m_mesh.weights[v] = vec4(w0, w1, 0, 0);
    }
}

// Level 0 is the full mesh; each ratio then asks for one coarser level. The mesh must have at
// least one vertex, because the address of the first position is taken.
std::vector<GenMesh> MeshBuilder::lods(const std::string& name, int node, const std::vector<float>& ratios) const {
    std::vector<GenMesh> out;
    GenMesh base = m_mesh;
    base.node = node;
    base.lod = 0;
    base.name = name + "_LOD0";
    // Covers parts added after the last binding call. A mesh that was never bound keeps both
    // arrays empty and stays unskinned.
    if (!base.joints.empty()) {
        base.joints.resize(base.positions.size(), glm::u16vec4(0));
        base.weights.resize(base.positions.size(), vec4(1, 0, 0, 0));
    }
    out.push_back(base);
    const float* positions = &base.positions[0].x;
    for (size_t l = 0; l < ratios.size(); ++l) {
        // The simplifier may need room for the full index count while it works, so the buffer
        // starts at that size and is cut afterwards.
        std::vector<uint32_t> idx(base.indices.size());
        // Rounds down to whole triangles: 1092 indices at 0.15 give 163, then 162. Levels start
        // from the full mesh, not from the level before, so their errors don't add up.
        const size_t target = static_cast<size_t>(static_cast<float>(base.indices.size()) * ratios[l]) / 3 * 3;
        size_t n = meshopt_simplify(idx.data(), base.indices.data(), base.indices.size(), positions, base.positions.size(), sizeof(vec3), target, 0.08f, 0, nullptr);
        // Many small closed parts keep the careful simplifier from getting far: then merge freely.
        if (n > target * 13 / 10) n = meshopt_simplifySloppy(idx.data(), base.indices.data(), base.indices.size(), positions, base.positions.size(), sizeof(vec3), target, 0.5f, nullptr);
        idx.resize(n);
        // Keep only the vertices the coarser triangles still use.
        GenMesh m;
        m.name = name + "_LOD" + std::to_string(l + 1);
        m.node = node;
        m.lod = static_cast<int>(l + 1);
        // UINT32_MAX marks a vertex not copied yet. Others get new numbers in order of first use,
        // so indices 7, 2, 9 become 0, 1, 2.
        std::vector<uint32_t> remap(base.positions.size(), UINT32_MAX);
        for (uint32_t& i : idx) {
            if (remap[i] == UINT32_MAX) {
                remap[i] = static_cast<uint32_t>(m.positions.size());
                m.positions.push_back(base.positions[i]);
                m.normals.push_back(base.normals[i]);
                m.colors.push_back(base.colors[i]);
                if (!base.joints.empty()) {
                    m.joints.push_back(base.joints[i]);
                    m.weights.push_back(base.weights[i]);
                }
            }
            i = remap[i];
        }
        m.indices = std::move(idx);
        // A level simplified to nothing is left out, so the result can hold fewer levels than
        // there are ratios; the others keep their numbers.
        if (!m.indices.empty()) out.push_back(std::move(m));
    }
    return out;
}

}  // namespace modelgen
