#pragma once
// The pose of a model's nodes as the skeletal clips of a clip mixer leave it:
// each playing state's animation sampled at the time the mixer shows, blended
// by weight and layer as the mixer blends curves, over the model's rest pose.
// Buffers are sized once per model, so a steady frame allocates nothing.
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/render/model.h"

namespace hunt {

class ClipMixer;
class SkeletalClip;

class SkeletonPose {
public:
    /// Starts over at `model`'s rest pose.
    void bind(const Model& model);
    const Model* model() const { return m_model; }

    /// The rest pose with every skeletal clip of `mixer` blended over it.
    void evaluate(const ClipMixer& mixer);
    /// The rest pose.
    void reset();
    /// One animation of the model alone, at `t` s (held at its ends).
    void sample(const ModelAnimation& animation, float t);

    /// Each node relative to the model's root.
    const std::vector<glm::mat4>& globals() const { return m_globals; }
    /// Joint matrices of skinned mesh `mesh` (model space at rest → model space posed), one per joint.
    const std::vector<glm::mat4>& skinMatrices(size_t mesh) const { return m_skins[mesh]; }
    /// A node's local position and rotation in the current pose.
    Vec3 localPosition(int node) const { return m_position[static_cast<size_t>(node)]; }
    Quat localRotation(int node) const { return m_rotation[static_cast<size_t>(node)]; }

private:
    const std::vector<int>& channelNodes(const SkeletalClip& clip);
    void finish();

    const Model* m_model = nullptr;
    std::vector<Vec3> m_position, m_scale;
    std::vector<Quat> m_rotation;
    // The current layer's weighted sums per node, and how much weight each got.
    std::vector<Vec3> m_sumPosition, m_sumScale;
    std::vector<Quat> m_sumRotation;
    std::vector<float> m_weight;
    std::vector<glm::mat4> m_globals;
    std::vector<std::vector<glm::mat4>> m_skins;
    // Per clip: the node of this model each channel drives (-1: none), matched by name when the clip
    // comes from another file, so one rig's clips can play on another with the same node names.
    std::vector<std::pair<const SkeletalClip*, std::vector<int>>> m_channelNodes;
};

}  // namespace hunt
