#pragma once
// Reads an AnimationClip asset from its JSON (the resource cache calls it). It
// pulls in nlohmann/json, so only the loader includes it.
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/anim/animation_clip.h"

namespace hunt {

/// The clip described by `j`; throws ValueError {pointer, what} on a fault.
std::unique_ptr<AnimationClip> readAnimationClip(const nlohmann::json& j);

}  // namespace hunt
