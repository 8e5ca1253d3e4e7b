#pragma once
// A clip that moves a model's nodes: one animation of a model file, played by
// the same Animation component (play, cross-fade, wrap, events) as the curve
// clips. Content: { "type": "AnimationClip", "model": "models/deer",
// "animation": "walk", "wrapMode": "Loop", "events": [...] }; its length is
// the animation's unless the asset gives one.
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/animation_clip.h"
#include "platform/render/model.h"

namespace hunt {

class SkeletalClip : public AnimationClip {
public:
    const Model* model = nullptr;              ///< the file the animation came from
    const ModelAnimation* animation = nullptr;  ///< never null once loaded
};

/// Position, rotation and scale of a channel at `t` s, held flat outside its keys;
/// a part without keys leaves the value passed in.
void sampleChannel(const NodeChannel& c, float t, Vec3& position, Quat& rotation, Vec3& scale);

/// The clip described by `j` over `model`; throws ValueError {pointer, what} on a fault.
std::unique_ptr<SkeletalClip> readSkeletalClip(const nlohmann::json& j, const Model& model);

}  // namespace hunt
