/*
 * Turns clip JSON into an AnimationClip and evaluates its curves. readAnimationClip checks each
 * value as it reads it and throws a ValueError carrying the path of the first bad one, so a caller
 * gets a complete clip or none. The checks on keys set up what ClipCurve::sample relies on: at
 * least one key, times that never go back, and one value per time.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/anim/clip_json.h"
#include "platform/runtime/json_value.h"

namespace hunt {

const EnumInfo& enumInfoOf(WrapMode) {
    // The names stand in the order of the enumerators, because enumValue casts the index of the
    // matching name: "Loop" is at 2 and becomes WrapMode::Loop.
    static const EnumInfo e{"WrapMode", {"Default", "Once", "Loop", "PingPong", "ClampForever"}};
    return e;
}

const EnumInfo& enumInfoOf(AnimatedProperty) {
    static const EnumInfo e{"AnimatedProperty", {"localPosition", "localEulerAngles", "localScale"}};
    return e;
}

Vec3 ClipCurve::sample(float t) const {
    if (values.empty()) return Vec3(0);
    // Written so a time that is not a number lands on the first key, never past the ends.
    if (!(t > times.front())) return values.front();
    if (t >= times.back()) return values.back();
    // The two returns above leave t strictly between the first and last key, so i is at least 1
    // and below the size. With times 0, 1, 3 and t = 2, i is 2, span is 2 and f is 0.5, halfway
    // between the last two values. Where two inner keys share a time, the later one wins at that
    // time, which makes a clean jump.
    const size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const float span = times[i] - times[i - 1];
    const float f = span > 0 ? (t - times[i - 1]) / span : 1;
    return values[i - 1] + (values[i] - values[i - 1]) * f;
}

namespace {

// Being noreturn lets enumValue end in a call to it without a return value.
[[noreturn]] void fail(const std::string& p, std::string what) { throw ValueError{p, std::move(what)}; }

float number(const nlohmann::json& j, const std::string& p) {
    if (!j.is_number()) fail(p, fmt::format("expected a number, found {}", jsonKindName(j)));
    return j.get<float>();
}

template <class E>
E enumValue(const nlohmann::json& j, const std::string& p) {
    // The E{} argument serves only to pick the enumInfoOf overload for this enum.
    const EnumInfo& e = enumInfoOf(E{});
    if (j.is_string())
        for (size_t i = 0; i < e.names.size(); ++i)
            if (e.names[i] == j.get<std::string>()) return static_cast<E>(i);
    fail(p, fmt::format("expected one of: {}", fmt::join(e.names, ", ")));
}

// Rejects a misspelt key instead of silently leaving the field it was meant for at its default.
void onlyKeys(const nlohmann::json& j, std::initializer_list<const char*> keys, const std::string& p) {
    for (const auto& item : j.items()) {
        const std::string& k = item.key();  // a plain name: clang cannot capture a structured binding
        if (std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; })) fail(p + "/" + k, fmt::format("unknown key {}", k));
    }
}

}  // namespace

std::unique_ptr<AnimationClip> readAnimationClip(const nlohmann::json& j) {
    auto clip = std::make_unique<AnimationClip>();
    onlyKeys(j, {"type", "length", "wrapMode", "curves", "events"}, "");
    if (j.contains("length")) clip->length = number(j.at("length"), "/length");
    // Also covers a missing length, which keeps the default of 1 and passes.
    if (!(clip->length > 0)) fail("/length", "a clip lasts more than 0 s");
    if (j.contains("wrapMode")) clip->wrapMode = enumValue<WrapMode>(j.at("wrapMode"), "/wrapMode");
    if (j.contains("curves")) {
        const auto& cs = j.at("curves");
        if (!cs.is_array()) fail("/curves", "expected an array of curves");
        for (size_t i = 0; i < cs.size(); ++i) {
            const std::string p = fmt::format("/curves/{}", i);
            const auto& c = cs[i];
            if (!c.is_object()) fail(p, "expected a curve {\"path\", \"property\", \"keys\"}");
            onlyKeys(c, {"path", "property", "keys"}, p);
            ClipCurve curve;
            if (c.contains("path")) {
                if (!c.at("path").is_string()) fail(p + "/path", "expected a child path such as \"Body/Head\"");
                curve.path = c.at("path").get<std::string>();
            }
            // The property is required, while a missing path stays "" and targets the playing
            // object itself.
            if (!c.contains("property")) fail(p + "/property", "a curve needs a property");
            curve.property = enumValue<AnimatedProperty>(c.at("property"), p + "/property");
            if (!c.contains("keys") || !c.at("keys").is_array() || c.at("keys").empty()) fail(p + "/keys", "expected keys [[time, x, y, z], ...]");
            for (size_t k = 0; k < c.at("keys").size(); ++k) {
                const auto& key = c.at("keys")[k];
                const std::string kp = fmt::format("{}/keys/{}", p, k);
                if (!key.is_array() || key.size() != 4) fail(kp, "expected [time, x, y, z]");
                const float t = number(key[0], kp + "/0");
                // Equal times are accepted, so 0, 1, 1, 2 is a valid list with a jump at 1. A step
                // back is refused because sample does a binary search over the times.
                if (!curve.times.empty() && t < curve.times.back()) fail(kp + "/0", "key times go forward");
                curve.times.push_back(t);
                curve.values.push_back({number(key[1], kp + "/1"), number(key[2], kp + "/2"), number(key[3], kp + "/3")});
            }
            clip->curves.push_back(std::move(curve));
        }
    }
    if (j.contains("events")) {
        const auto& es = j.at("events");
        if (!es.is_array()) fail("/events", "expected an array of events");
        for (size_t i = 0; i < es.size(); ++i) {
            const std::string p = fmt::format("/events/{}", i);
            const auto& e = es[i];
            if (!e.is_object()) fail(p, "expected an event {\"time\", \"op\", \"arg\"}");
            onlyKeys(e, {"time", "op", "arg"}, p);
            ClipEvent ev;
            if (!e.contains("time")) fail(p + "/time", "an event needs a time");
            ev.time = number(e.at("time"), p + "/time");
            if (!e.contains("op") || !e.at("op").is_string()) fail(p + "/op", "an event needs an operation name");
            ev.op = e.at("op").get<std::string>();
            if (e.contains("arg")) {
                const auto& a = e.at("arg");
                // The order matters: is_number is also true for integers, so the integer test has
                // to come first. An argument of 3 is kept as an int, 3.0 as a float.
                if (a.is_boolean()) ev.arg = a.get<bool>();
                else if (a.is_number_integer()) ev.arg = a.get<int>();
                else if (a.is_number()) ev.arg = a.get<float>();
                else if (a.is_string()) ev.arg = a.get<std::string>();
                else fail(p + "/arg", "an event's argument is a bool, a number or a string");
            }
            clip->events.push_back(std::move(ev));
        }
        // Events may be listed in any order in the content; the stable sort keeps those with the
        // same time in the order they were written.
        std::stable_sort(clip->events.begin(), clip->events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return clip;
}

}  // namespace hunt
