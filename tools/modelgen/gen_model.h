#pragma once
// What the model generator builds before it writes a file: nodes, meshes, one
// skin and animations, all in the game's frame (Y up, +Z forward, +X right).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace modelgen {

using glm::quat;
using glm::vec3;
using glm::vec4;

inline const quat kIdentity{1, 0, 0, 0};

struct GenNode {
    std::string name;
    int parent = -1;
    vec3 position{0};  ///< relative to the parent
    quat rotation = kIdentity;
};

struct GenMesh {
    std::string name;
    int node = -1;  ///< the node a rigid mesh hangs from (-1: the root)
    int lod = 0;
    std::vector<vec3> positions, normals;
    std::vector<vec4> colors;
    std::vector<glm::u16vec4> joints;  ///< indices into GenModel::joints; empty for a rigid mesh
    std::vector<vec4> weights;
    std::vector<uint32_t> indices;  ///< (b-a)×(c-a) along the normals
};

struct GenChannel {
    int node = -1;
    std::vector<float> times;
    std::vector<quat> rotations;  ///< one per time, or empty
    std::vector<vec3> positions;  ///< one per time, or empty
};

struct GenAnimation {
    std::string name;
    std::vector<GenChannel> channels;
};

struct GenModel {
    std::vector<GenNode> nodes;
    std::vector<int> joints;  ///< the skin's joints (nodes), shared by every skinned mesh
    std::vector<GenMesh> meshes;
    std::vector<GenAnimation> animations;

    int addNode(const std::string& name, int parent, vec3 position) {
        nodes.push_back({name, parent, position, kIdentity});
        return static_cast<int>(nodes.size()) - 1;
    }
    /// A node's rest position relative to the root.
    vec3 globalPosition(int node) const {
        vec3 p(0);
        for (int n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent) p += nodes[static_cast<size_t>(n)].position;
        return p;
    }
};

}  // namespace modelgen
