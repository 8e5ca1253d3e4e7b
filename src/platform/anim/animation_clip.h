#pragma once
// A clip: a length, how it wraps, curves that move parts of the object it plays
// on, and events that call an operation on that object at a time. Clips are
// content assets (content/assets/<path>.json, "type": "AnimationClip").
#include <string>
#include <vector>

#include "platform/math/math.h"
#include "platform/object/asset.h"
#include "platform/object/value_type.h"

namespace hunt {

enum class WrapMode {
    Default,      ///< the player's own default: Once for Animation, ClampForever for Animator states
    Once,         ///< stops at the end and rewinds
    Loop,         ///< starts over
    PingPong,     ///< runs back and forth
    ClampForever  ///< holds the last frame and keeps playing
};
const EnumInfo& enumInfoOf(WrapMode);

/// What a curve drives on its target transform.
enum class AnimatedProperty { LocalPosition, LocalEulerAngles, LocalScale };
const EnumInfo& enumInfoOf(AnimatedProperty);

/// Keys of one vector property of one transform below the player's object ("" is the object itself).
struct ClipCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    std::vector<float> times;  ///< s, increasing
    std::vector<Vec3> values;  ///< one per key; straight lines between keys
    /// The value at `t` s, held flat before the first key and after the last.
    Vec3 sample(float t) const;
};

/// Calls operation `op` (with `arg`) on the playing object's behaviours when the clip passes `time`.
struct ClipEvent {
    float time = 0;  ///< s
    std::string op;
    OpArg arg;
};

class AnimationClip : public Asset {
public:
    float length = 1;  ///< s
    WrapMode wrapMode = WrapMode::Default;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  ///< in time order
};
template <> struct AssetTraits<AnimationClip> { static constexpr AssetType kType = AssetType::AnimationClip; };

}  // namespace hunt
