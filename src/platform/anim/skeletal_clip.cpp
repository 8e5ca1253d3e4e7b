/*
 * Samples the keys of a model's animation and builds the clip that plays one. Position, rotation
 * and scale have separate key times, so each is looked up by itself. The reader takes the
 * animation from the model and leaves the remaining settings to the general clip reader.
 */
#include "platform/anim/skeletal_clip.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/anim/clip_json.h"
#include "platform/runtime/json_value.h"

namespace hunt {

namespace {

/// Index of the last key at or before t, and how far t lies toward the next (0..1).
template <class V>
bool keyAt(const std::vector<float>& times, const std::vector<V>& values, float t, size_t& i, float& f) {
    // False tells the caller to leave its value as it was.
    if (values.empty() || times.size() != values.size()) return false;
    if (t <= times.front()) {
        i = 0;
        f = 0;
        return true;
    }
    if (t >= times.back()) {
        i = times.size() - 1;
        // With f at 0 the caller does not read key i + 1, which does not exist here.
        f = 0;
        return true;
    }
    // The times must be sorted. For keys at 0, 1 and 2 and t = 1.5, upper_bound finds index 2, so
    // i is 1 and f is 0.5.
    i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
    const float span = times[i + 1] - times[i];
    f = span > 0 ? (t - times[i]) / span : 0;
    return true;
}

}  // namespace

void sampleChannel(const NodeChannel& c, float t, Vec3& position, Quat& rotation, Vec3& scale) {
    size_t i = 0;
    float f = 0;
    if (keyAt(c.positionTimes, c.positions, t, i, f))
        position = f > 0 ? glm::mix(c.positions[i], c.positions[i + 1], f) : c.positions[i];
    if (keyAt(c.rotationTimes, c.rotations, t, i, f))
        rotation = f > 0 ? glm::slerp(c.rotations[i], c.rotations[i + 1], f) : c.rotations[i];
    if (keyAt(c.scaleTimes, c.scales, t, i, f)) scale = f > 0 ? glm::mix(c.scales[i], c.scales[i + 1], f) : c.scales[i];
}

std::unique_ptr<SkeletalClip> readSkeletalClip(const nlohmann::json& j, const Model& model) {
    if (!j.contains("animation") || !j.at("animation").is_string()) throw ValueError{"/animation", "expected the name of one of the model's animations"};
    const std::string name = j.at("animation").get<std::string>();
    const ModelAnimation* a = model.findAnimation(name);
    if (!a) {
        std::vector<std::string> names;
        for (const ModelAnimation& m : model.animations) names.push_back(m.name);
        throw ValueError{"/animation", fmt::format("the model has no animation {} (it has: {})", name, fmt::join(names, ", "))};
    }
    // The rest of the asset reads like any clip: wrap mode, events, an optional length.
    nlohmann::json rest = j;
    rest.erase("model");
    rest.erase("animation");
    // A length in the asset wins; an animation without a duration gets 1 s, so the clip can still
    // wrap.
    if (!rest.contains("length")) rest["length"] = a->duration > 0 ? a->duration : 1.0f;
    if (rest.contains("curves")) throw ValueError{"/curves", "a clip that plays a model's animation has no curves of its own"};
    std::unique_ptr<AnimationClip> base = readAnimationClip(rest);
    auto clip = std::make_unique<SkeletalClip>();
    clip->length = base->length;
    clip->wrapMode = base->wrapMode;
    clip->events = std::move(base->events);
    // Neither pointer owns anything, and the animation lies inside the model's own list: the model
    // must outlive the clip and that list must not change.
    clip->model = &model;
    clip->animation = a;
    return clip;
}

}  // namespace hunt
