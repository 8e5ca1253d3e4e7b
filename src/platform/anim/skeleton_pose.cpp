/*
 * Computes where a model's nodes stand, from its rest pose, a single animation or the states of a
 * clip mixer. Each way fills the local positions, rotations and scales, then ends in finish, which
 * derives the global and skin matrices from them. Bind must come first, as it sizes the buffers;
 * until then the other calls that set a pose return without doing anything. To show the current
 * frame, evaluate has to run after the mixer's advance, whose sample times and contributions it
 * reads.
 */
#include "platform/anim/skeleton_pose.h"

#include <algorithm>

#include "platform/anim/clip_mixer.h"
#include "platform/anim/skeletal_clip.h"

namespace hunt {

void SkeletonPose::bind(const Model& model) {
    m_model = &model;
    const size_t n = model.nodes.size();
    m_position.resize(n);
    m_rotation.resize(n);
    m_scale.resize(n);
    m_sumPosition.resize(n);
    m_sumRotation.resize(n);
    m_sumScale.resize(n);
    m_weight.resize(n);
    m_globals.resize(n);
    m_skins.assign(model.meshes.size(), {});
    for (size_t i = 0; i < model.meshes.size(); ++i) m_skins[i].resize(model.meshes[i].jointNodes.size());
    // The maps hold node indices of the model bound before.
    m_channelNodes.clear();
    reset();
}

void SkeletonPose::reset() {
    if (!m_model) return;
    for (size_t i = 0; i < m_model->nodes.size(); ++i) {
        m_position[i] = m_model->nodes[i].position;
        m_rotation[i] = m_model->nodes[i].rotation;
        m_scale[i] = m_model->nodes[i].scale;
    }
    finish();
}

void SkeletonPose::sample(const ModelAnimation& animation, float t) {
    if (!m_model) return;
    // Starting from rest matters: nodes without a channel, and parts without keys, would otherwise
    // keep the previous pose.
    for (size_t i = 0; i < m_model->nodes.size(); ++i) {
        m_position[i] = m_model->nodes[i].position;
        m_rotation[i] = m_model->nodes[i].rotation;
        m_scale[i] = m_model->nodes[i].scale;
    }
    for (const NodeChannel& c : animation.channels)
        if (c.node >= 0 && static_cast<size_t>(c.node) < m_model->nodes.size()) {
            const size_t k = static_cast<size_t>(c.node);
            sampleChannel(c, t, m_position[k], m_rotation[k], m_scale[k]);
        }
    finish();
}

// Looks the clip up by address and builds its map on first use. The reference holds until a
// further clip is added, which may move the entries.
const std::vector<int>& SkeletonPose::channelNodes(const SkeletalClip& clip) {
    for (const auto& [c, nodes] : m_channelNodes)
        if (c == &clip) return nodes;
    std::vector<int> nodes;
    for (const NodeChannel& ch : clip.animation->channels) {
        if (clip.model == m_model) {
            nodes.push_back(ch.node);
        } else {
            const bool known = ch.node >= 0 && static_cast<size_t>(ch.node) < clip.model->nodes.size();
            // The -1 is stored rather than skipped, so that the map has one entry per channel and
            // both share an index.
            nodes.push_back(known ? m_model->findNode(clip.model->nodes[static_cast<size_t>(ch.node)].name) : -1);
        }
    }
    m_channelNodes.emplace_back(&clip, std::move(nodes));
    return m_channelNodes.back().second;
}

void SkeletonPose::evaluate(const ClipMixer& mixer) {
    if (!m_model) return;
    const size_t n = m_model->nodes.size();
    for (size_t i = 0; i < n; ++i) {
        m_position[i] = m_model->nodes[i].position;
        m_rotation[i] = m_model->nodes[i].rotation;
        m_scale[i] = m_model->nodes[i].scale;
    }
    int topLayer = 0;
    // Stopped states count as well; their layers just find no weight.
    for (const AnimationState& s : mixer.states()) topLayer = std::max(topLayer, s.layer);
    // Every clip the mixer holds gets its node map now rather than when it first plays, mid-hunt.
    if (m_channelNodes.size() < mixer.states().size())
        for (const AnimationState& s : mixer.states())
            if (const auto* clip = dynamic_cast<const SkeletalClip*>(s.clip); clip && clip->animation && clip->model) channelNodes(*clip);
    // Layer by layer, lowest first: each blends over what the layers below left, as the curves do.
    for (int layer = 0; layer <= topLayer; ++layer) {
        std::fill(m_weight.begin(), m_weight.end(), 0.0f);
        for (const AnimationState& s : mixer.states()) {
            // Asks for the contribution, not for `enabled`, because a state that ended in this
            // advance is already disabled but still has its last frame to show.
            const float w = s.contribution();
            if (w <= 0 || s.layer != layer) continue;
            const auto* clip = dynamic_cast<const SkeletalClip*>(s.clip);
            if (!clip || !clip->animation) continue;
            const std::vector<int>& nodes = channelNodes(*clip);
            const float t = s.sampleTime();
            for (size_t c = 0; c < clip->animation->channels.size(); ++c) {
                const int node = nodes[c];
                if (node < 0) continue;
                const size_t k = static_cast<size_t>(node);
                // Parts the channel has no keys for take part as the rest pose at the clip's
                // weight, so one weight per node serves position, rotation and scale alike.
                Vec3 p = m_model->nodes[k].position, sc = m_model->nodes[k].scale;
                Quat r = m_model->nodes[k].rotation;
                sampleChannel(clip->animation->channels[c], t, p, r, sc);
                // Only the weights are cleared between layers; the first clip to reach a node
                // overwrites what the layer before left in the sums.
                if (m_weight[k] <= 0) {
                    m_sumPosition[k] = p * w;
                    m_sumScale[k] = sc * w;
                    m_sumRotation[k] = r * w;
                } else {
                    m_sumPosition[k] += p * w;
                    m_sumScale[k] += sc * w;
                    // Quaternions q and -q are one rotation: add the one on the same side.
                    m_sumRotation[k] += (glm::dot(m_sumRotation[k], r) < 0 ? -r : r) * w;
                }
                m_weight[k] += w;
            }
        }
        for (size_t k = 0; k < n; ++k) {
            const float w = m_weight[k];
            // No clip of this layer drives the node, so the result from below stands.
            if (w <= 0) continue;
            const Vec3 p = m_sumPosition[k] / w, sc = m_sumScale[k] / w;
            // Normalising replaces the division by w, since scaling a quaternion does not change
            // its direction.
            const Quat r = glm::normalize(m_sumRotation[k]);
            // Full weight hides the layers below; during a cross-fade, weights of 0.4 and 0.6 do
            // so together.
            if (w >= 1) {
                m_position[k] = p;
                m_rotation[k] = r;
                m_scale[k] = sc;
            } else {
                // Blended over what lies below: the lower layers' result, else the rest pose.
                m_position[k] = glm::mix(m_position[k], p, w);
                // At a layer weight of 0.25 the node turns a quarter of the way from what lies
                // below.
                m_rotation[k] = glm::slerp(m_rotation[k], r, w);
                m_scale[k] = glm::mix(m_scale[k], sc, w);
            }
        }
    }
    finish();
}

// Must run after each change to the local values, or the matrices still describe the old pose.
void SkeletonPose::finish() {
    const size_t n = m_model->nodes.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::mat4 local = composeTransform(m_position[i], m_rotation[i], m_scale[i]);
        const int parent = m_model->nodes[i].parent;
        // Reads the parent's matrix from this same pass, so a parent has to come before its
        // children in the node list.
        m_globals[i] = parent >= 0 ? m_globals[static_cast<size_t>(parent)] * local : local;
    }
    for (size_t m = 0; m < m_model->meshes.size(); ++m) {
        const ModelMesh& mesh = m_model->meshes[m];
        // The inverse bind matrix takes a vertex from the model's space into the joint's, and the
        // joint's global matrix brings it back out as posed. Each joint node needs an inverse bind
        // matrix at the same index.
        for (size_t j = 0; j < mesh.jointNodes.size(); ++j)
            m_skins[m][j] = m_globals[static_cast<size_t>(mesh.jointNodes[j])] * mesh.inverseBind[j];
    }
}

}  // namespace hunt
