#pragma once
// Builds smooth-shaded meshes from simple parts (tubes along a path, ellipsoids,
// cones, boxes, lumpy rocks), skins them to a rig by distance to its bones and
// makes the coarser levels of detail.
#include <functional>
#include <vector>

#include "gen_model.h"

namespace modelgen {

/// Colour of a vertex from its position and normal (the game's frame).
using Paint = std::function<vec4(vec3 position, vec3 normal)>;
inline Paint flat(vec4 c) {
    return [c](vec3, vec3) { return c; };
}

/// One cross-section of a tube: an ellipse around `center`, `width` across and `height` up.
struct Ring {
    vec3 center;
    float width;
    float height;
};

/// A small deterministic random stream (the same numbers on every machine).
class Rng {
public:
    explicit Rng(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    /// Uniform over [lo, hi].
    float range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() % 1000001u) / 1000000.0f; }

private:
    uint32_t m_state;
};

class MeshBuilder {
public:
    /// A closed tube through `rings` (at least 2), capped at both ends.
    void tube(const std::vector<Ring>& rings, int sides, const Paint& paint);
    void ellipsoid(vec3 center, vec3 radii, int sides, const Paint& paint, quat rotation = kIdentity);
    /// A cone from a base disc (`radius`) to `tip`, with its base closed.
    void cone(vec3 base, vec3 tip, float radius, int sides, const Paint& paint);
    /// A box with flat faces, `size` across, turned by `rotation`.
    void box(vec3 center, vec3 size, const Paint& paint, quat rotation = kIdentity);
    /// A lumpy sphere: an icosphere pushed in and out by a seeded noise.
    void rock(vec3 center, vec3 radii, uint32_t seed, const Paint& paint);
    /// A thin two-sided leaf card from `base` along `dir`, `width` across, drooping by `droop`.
    void frond(vec3 base, vec3 dir, float length, float width, float droop, const Paint& paint);

    /// Skins the vertices added since `from` to the joints in `allowed`, by distance to their bones.
    void skin(const GenModel& rig, size_t from, const std::vector<int>& allowed);
    /// Skins the vertices added since `from` wholly to joint slot `joint`.
    void bindRigid(size_t from, int joint);
    size_t vertexCount() const { return m_mesh.positions.size(); }

    /// The mesh as built, and the coarser levels (about `ratios` of its triangles each).
    std::vector<GenMesh> lods(const std::string& name, int node, const std::vector<float>& ratios) const;

private:
    uint32_t vertex(vec3 p, vec3 n, vec4 c);
    GenMesh m_mesh;
};

/// The index of `node` in the rig's joint list (adding it).
int jointSlot(GenModel& rig, int node);

}  // namespace modelgen
