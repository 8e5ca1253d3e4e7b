// The "mediation" section of the "ads" configuration: content/config.json and a scenario's
// {"ads": {"mediation": {...}}} step both come through mergeMediationAdConfig.
#include <cmath>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/ads/mediation_ad_service.h"

namespace hunt {

namespace {

using nlohmann::json;

// Always returns false, so a caller can set the error and leave with one `return fail(...)`. A
// non-empty `at` goes in front of the text, as in "/video/fill: expected a bool"; an empty one
// leaves the text alone.
bool fail(std::string& error, const std::string& at, std::string_view what) {
    error = at.empty() ? std::string(what) : at + ": " + std::string(what);
    return false;
}

// Refuses any key outside `known`, so a misspelt setting is reported instead of silently ignored.
// The list differs by object: "amount" passes under "rewarded", but under "video" it gives
// "/video/amount: unknown key".
bool expectObject(const json& v, const std::string& at, std::initializer_list<std::string_view> known,
                  std::string& error) {
    if (!v.is_object()) return fail(error, at, "expected an object");
    for (const auto& item : v.items()) {
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || item.key() == k;
        if (!isKnown) return fail(error, at + "/" + item.key(), "unknown key");
    }
    return true;
}

// The pointer refers into `obj` and lasts only as long as it does. A key that is present with a
// JSON null still gives a non-null pointer, so the readers reject it as a wrong type rather than
// treat it as absent.
const json* find(const json& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// An absent key is success and leaves `out` as it was; that is what makes this a merge. Only a
// present value of the wrong type fails.
bool readBool(const json& obj, std::string_view key, const std::string& at, bool& out, std::string& error) {
    const json* v = find(obj, key);
    if (!v) return true;
    if (!v->is_boolean()) return fail(error, at + "/" + std::string(key), "expected a bool");
    out = v->get<bool>();
    return true;
}

bool readSeconds(const json& obj, std::string_view key, const std::string& at, double& out, std::string& error) {
    const json* v = find(obj, key);
    if (!v) return true;
    // The type is tested first because get<double>() throws on a value that is not a number.
    // Writing the range test as !(x >= 0) also refuses NaN, for which every ordered comparison is
    // false.
    if (!v->is_number() || !(v->get<double>() >= 0) || !std::isfinite(v->get<double>()))
        return fail(error, at + "/" + std::string(key), "expected a number of seconds >= 0");
    out = v->get<double>();
    return true;
}

bool mergeKind(const json& obj, const std::string& at, MediationKindConfig& kind, std::string& error) {
    if (const json* v = find(obj, "fill")) {
        if (!v->is_boolean()) return fail(error, at + "/fill", "expected a bool");
        kind.fill = v->get<bool>();
    }
    // readSeconds succeeds for an absent key too, so presence is tested here first. Without this
    // test an object that gives only "fill" would store an override of 0 seconds in place of
    // leaving the SDK-wide latency in force.
    if (find(obj, "loadSeconds")) {
        double s = 0;
        if (!readSeconds(obj, "loadSeconds", at, s, error)) return false;
        kind.loadSeconds = s;
    }
    return true;
}

// Writes into `cfg` as it goes and can fail halfway, so the caller must pass a copy it can throw
// away.
bool merge(const json& obj, MediationAdConfig& cfg, std::string& error) {
    if (!expectObject(obj, "", {"configLoads", "fill", "loadSeconds", "interstitial", "video", "rewarded", "native", "banner"},
                      error))
        return false;
    constexpr std::pair<std::string_view, MediationAdKind> kKinds[] = {
        {"interstitial", MediationAdKind::Interstitial}, {"video", MediationAdKind::Video},
        {"rewarded", MediationAdKind::RewardedVideo},    {"native", MediationAdKind::Native},
        {"banner", MediationAdKind::Banner},
    };
    if (!readBool(obj, "configLoads", "", cfg.configLoads, error)) return false;
    // SDK-wide values first: they speak for every kind, and the kind objects then refine them.
    if (find(obj, "fill")) {
        if (!readBool(obj, "fill", "", cfg.fill, error)) return false;
        // Only a present "fill" drops the overrides. If video.fill is false, {"fill": true} makes
        // video fill again, while {"fill": true, "video": {"fill": false}} ends with video
        // unfilled, because the kind objects are merged after this.
        for (const auto& [key, k] : kKinds) cfg.kind(k).fill.reset();
    }
    if (find(obj, "loadSeconds")) {
        if (!readSeconds(obj, "loadSeconds", "", cfg.loadSeconds, error)) return false;
        for (const auto& [key, k] : kKinds) cfg.kind(k).loadSeconds.reset();
    }
    for (const auto& [key, k] : kKinds) {
        const json* v = find(obj, key);
        if (!v) continue;
        std::string at(1, '/');
        at.append(key);
        bool ok = false;
        // Rewarded and native adverts accept settings of their own besides the two shared ones, so
        // the allowed keys are chosen by kind before anything is read.
        if (k == MediationAdKind::RewardedVideo)
            ok = expectObject(*v, at, {"fill", "loadSeconds", "amount", "name", "valid"}, error);
        else if (k == MediationAdKind::Native)
            ok = expectObject(*v, at, {"fill", "loadSeconds", "imageLoads", "imageSeconds"}, error);
        else
            ok = expectObject(*v, at, {"fill", "loadSeconds"}, error);
        // expectObject has to pass before mergeKind runs; the short-circuit keeps the key lookups
        // below away from a value that is not an object.
        if (!ok || !mergeKind(*v, at, cfg.kind(k), error)) return false;
        if (k == MediationAdKind::RewardedVideo) {
            if (const json* a = find(*v, "amount")) {
                // The JSON type counts, not the value: 10 is accepted, while 10.0 is a
                // floating-point number and is refused.
                if (!a->is_number_integer()) return fail(error, at + "/amount", "expected an integer");
                cfg.rewardAmount = a->get<int>();
            }
            if (const json* n = find(*v, "name")) {
                if (!n->is_string()) return fail(error, at + "/name", "expected a string");
                cfg.rewardName = n->get<std::string>();
            }
            if (!readBool(*v, "valid", at, cfg.rewardValid, error)) return false;
        }
        if (k == MediationAdKind::Native) {
            if (!readBool(*v, "imageLoads", at, cfg.nativeImageLoads, error)) return false;
            if (!readSeconds(*v, "imageSeconds", at, cfg.nativeImageSeconds, error)) return false;
        }
    }
    return true;
}

}  // namespace

// The one mapping from kind to field; fillFor, loadSecondsFor and the merge all go through it. A
// new kind needs a case here, or it would share the interstitial settings through the final
// return.
const MediationKindConfig& MediationAdConfig::kind(MediationAdKind k) const {
    switch (k) {
        case MediationAdKind::Interstitial: return interstitial;
        case MediationAdKind::Video: return video;
        case MediationAdKind::RewardedVideo: return rewarded;
        case MediationAdKind::Native: return native;
        case MediationAdKind::Banner: return banner;
    }
    return interstitial;
}

MediationKindConfig& MediationAdConfig::kind(MediationAdKind k) {
    // Reuses the const overload. Casting const away is valid because this overload is only called
    // on a non-const object.
    return const_cast<MediationKindConfig&>(std::as_const(*this).kind(k));
}

bool mergeMediationAdConfig(const std::string& objectText, MediationAdConfig& config, std::string& error) {
    json obj;
    try {
        obj = json::parse(objectText);
    } catch (const json::parse_error& e) {
        return fail(error, "", std::string("invalid JSON: ") + e.what());
    }
    // The merge works on a copy that replaces `config` only on success. If "fill" is good but a
    // later "video" object is bad, neither takes effect.
    MediationAdConfig merged = config;
    if (!merge(obj, merged, error)) return false;
    config = std::move(merged);
    return true;
}

// Works in two steps: the text is checked and merged at once, and the returned commit applies the
// result when it is called. On bad text the commit is empty and the service is untouched.
AdConfigSection mediationAdConfigSection() {
    return [](const std::string& text, std::string& error) -> AdConfigCommit {
        MediationAdConfig config = mediationAds().config();
        if (!mergeMediationAdConfig(text, config, error)) return {};
        // The commit holds the complete merged configuration, not just the changed keys, so
        // running it overwrites whatever was configured between the check and the commit.
        return [config = std::move(config)] { mediationAds().configure(config); };
    };
}

}  // namespace hunt
