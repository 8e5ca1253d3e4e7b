#pragma once
// A model: meshes, the node tree that places them, the skins that bend them and
// the skeletal animations that move the nodes. Loaded from glTF 2.0 files
// (content/assets/<path>.glb or .gltf) and held in the engine's coordinates:
// the file's right-handed frame is mirrored across X, so a model that faces +Z
// in the file faces +Z in the world with its right side on +X.
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/math/math.h"
#include "platform/object/asset.h"

namespace hunt {

/// One node of the model's tree; parents come before their children.
struct ModelNode {
    std::string name;
    int parent = -1;
    Vec3 position{0, 0, 0};       ///< rest pose, relative to the parent
    Quat rotation = kQuatIdentity;
    Vec3 scale{1, 1, 1};
};

/// Triangles with per-vertex data; `joints`/`weights` are empty for a rigid mesh.
struct ModelMesh {
    std::string name;
    int node = -1;  ///< the node that places a rigid mesh (a skinned mesh follows its joints)
    int lod = 0;    ///< level of detail, 0 the finest
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;    ///< unit length
    std::vector<glm::vec4> colors;  ///< linear RGBA; white when the file has none
    std::vector<Vec2> uvs;          ///< empty when the file has none
    std::vector<glm::u16vec4> joints;  ///< indices into `jointNodes`
    std::vector<glm::vec4> weights;    ///< sum to 1
    std::vector<uint32_t> indices;     ///< triangles; (b-a)×(c-a) points along the normals
    std::vector<int> jointNodes;            ///< node of each joint
    std::vector<glm::mat4> inverseBind;     ///< model space → joint space at rest, one per joint
    Color baseColor{1, 1, 1, 1};            ///< the material's colour, multiplied with the vertex colours
    Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  ///< m, in model space at rest

    bool skinned() const { return !jointNodes.empty(); }
    size_t triangleCount() const { return indices.size() / 3; }
};

/// Keys of one node's motion; each list may be empty (the node keeps its rest value).
struct NodeChannel {
    int node = -1;
    std::vector<float> positionTimes;  ///< s, increasing
    std::vector<Vec3> positions;
    std::vector<float> rotationTimes;
    std::vector<Quat> rotations;
    std::vector<float> scaleTimes;
    std::vector<Vec3> scales;
};

struct ModelAnimation {
    std::string name;
    float duration = 0;  ///< s
    std::vector<NodeChannel> channels;
};

class Model : public Asset {
public:
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelAnimation> animations;
    int lodCount = 1;                 ///< levels of detail: meshes carry lod 0 .. lodCount-1
    Vec3 boundsMin{0, 0, 0}, boundsMax{0, 0, 0};  ///< m, every mesh at rest

    /// Index of the node called `name`, or -1.
    int findNode(std::string_view name) const;
    /// The animation called `name`, or nullptr.
    const ModelAnimation* findAnimation(std::string_view name) const;
    /// Each node's transform relative to the model's root at rest.
    std::vector<glm::mat4> restGlobals() const;
    /// Bounding sphere radius around the origin, m.
    float radius() const;
};
template <> struct AssetTraits<Model> { static constexpr AssetType kType = AssetType::Model; };

/// Local transform of a node from its parts.
glm::mat4 composeTransform(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace hunt
