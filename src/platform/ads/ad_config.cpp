/*
 * Turns JSON text into new configurations for the ad services, in two phases. configureAdsFromJson
 * looks each key up in a table of section parsers and hands the parser that key's value as text. A
 * built-in parser merges the text into a copy of its service's current configuration and returns a
 * closure that installs the result; the closures run once the last section has parsed. The helpers
 * share one convention: they return false with `error` set to a JSON pointer and a reason, and
 * callers pass both up unchanged until the section's own key is put in front.
 */
#include "platform/ads/ad_config.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ads/advert_presenter.h"
#include "platform/ads/social_ad_service.h"

namespace hunt {

namespace {

using nlohmann::json;

// Appends one key to a JSON pointer with the standard escapes: under "/placements", the key "a/b"
// gives "/placements/a~1b". Unescaped, its slash would read as another level.
std::string child(const std::string& at, std::string_view key) {
    std::string out = at + "/";
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// The constant false lets callers write `return fail(...)`. An empty `at` means the root value,
// and the message then has no leading slash, which configureAdsFromJson checks when it joins the
// two parts.
bool fail(std::string& error, const std::string& at, std::string_view what) {
    error = at.empty() ? std::string(what) : at + ": " + std::string(what);
    return false;
}

// The parser stores signed, unsigned and floating numbers as separate types; the default case
// gives them one name.
std::string kindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "a number";
    }
}

// Callers run this before reading any key, so a misspelt key is reported instead of being silently
// ignored.
bool expectObject(const json& v, const std::string& at, std::initializer_list<std::string_view> known,
                  std::string& error) {
    if (!v.is_object()) return fail(error, at, "expected an object, got " + kindOf(v));
    for (const auto& item : v.items()) {
        bool isKnown = false;
        for (std::string_view k : known) isKnown = isKnown || item.key() == k;
        if (!isKnown) return fail(error, child(at, item.key()), "unknown key");
    }
    return true;
}

bool readBool(const json& v, const std::string& at, bool& out, std::string& error) {
    if (!v.is_boolean()) return fail(error, at, "expected a bool, got " + kindOf(v));
    out = v.get<bool>();
    return true;
}

bool readSeconds(const json& v, const std::string& at, double& out, std::string& error) {
    if (!v.is_number()) return fail(error, at, "expected a number of seconds, got " + kindOf(v));
    const double s = v.get<double>();
    // Written as !(s >= 0) because a NaN fails that test too, while s < 0 would let it through.
    if (!(s >= 0) || !std::isfinite(s)) return fail(error, at, "expected a number of seconds >= 0");
    out = s;
    return true;
}

bool readResult(const json& v, const std::string& at, ShowResult& out, std::string& error) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The accepted spellings come from toString, so the match is exact and case-sensitive.
        for (ShowResult r : {ShowResult::Finished, ShowResult::Skipped, ShowResult::Failed}) {
            if (s == toString(r)) {
                out = r;
                return true;
            }
        }
    }
    return fail(error, at, R"(expected "Finished", "Skipped" or "Failed")");
}

// Null means the key is absent. A key holding JSON null still yields a pointer, so it fails the
// reader's type check instead of counting as left out. The pointer refers into `obj` and must not
// outlive it.
const json* find(const json& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// Writes into `cfg` as it goes, so a failure can leave it half changed; mergeText therefore passes
// a copy. The order of the steps is fixed here, so the order of keys in the text has no effect.
bool mergeVideo(const json& obj, const std::string& at, VideoAdConfig& cfg, std::string& error) {
    if (!expectObject(obj, at, {"ready", "result", "defaultPlacement", "placements"}, error)) return false;
    // Service-wide values first: they speak for every placement, and "placements" then refines them.
    if (const json* v = find(obj, "ready")) {
        if (!readBool(*v, child(at, "ready"), cfg.ready, error)) return false;
        // Clears older overrides so the new value reaches them. If placement "a" had ready false,
        // {"ready": true} makes it follow true; adding {"placements": {"a": {"ready": false}}} in
        // the same object sets it to false again below.
        for (auto& [name, p] : cfg.placements) p.ready.reset();
    }
    if (const json* v = find(obj, "result")) {
        if (!readResult(*v, child(at, "result"), cfg.result, error)) return false;
        for (auto& [name, p] : cfg.placements) p.result.reset();
    }
    if (const json* v = find(obj, "defaultPlacement")) {
        const std::string where = child(at, "defaultPlacement");
        if (!v->is_string()) return fail(error, where, "expected a string, got " + kindOf(*v));
        if (v->get_ref<const std::string&>().empty()) return fail(error, where, "expected a placement name, got \"\"");
        cfg.defaultPlacement = v->get<std::string>();
    }
    if (const json* v = find(obj, "placements")) {
        const std::string where = child(at, "placements");
        if (!v->is_object()) return fail(error, where, "expected an object, got " + kindOf(*v));
        for (const auto& item : v->items()) {
            const std::string placementAt = child(where, item.key());
            if (item.key().empty()) return fail(error, placementAt, "a placement needs a name");
            if (!expectObject(item.value(), placementAt, {"ready", "result"}, error)) return false;
            // Creates the entry when the name is new; for a known placement, a field not given
            // here keeps its earlier override.
            VideoPlacementConfig& p = cfg.placements[item.key()];
            if (const json* r = find(item.value(), "ready")) {
                bool ready = false;
                if (!readBool(*r, child(placementAt, "ready"), ready, error)) return false;
                p.ready = ready;
            }
            if (const json* r = find(item.value(), "result")) {
                ShowResult result = ShowResult::Finished;
                if (!readResult(*r, child(placementAt, "result"), result, error)) return false;
                p.result = result;
            }
        }
    }
    // Tests whether an override is set, not its value: an entry with ready = false stays. Entries
    // emptied by the resets above, or given as {}, are dropped because they override nothing.
    std::erase_if(cfg.placements, [](const auto& entry) { return !entry.second.ready && !entry.second.result; });
    return true;
}

// `withCompletes` is true for the rewarded channel alone. For the others "completes" is rejected
// as an unknown key, so the lookup at the end finds nothing and `completes` keeps its value.
bool mergeChannel(const json& obj, const std::string& at, bool withCompletes, NetworkChannelConfig& channel,
                  bool& completes, std::string& error) {
    const bool ok = withCompletes ? expectObject(obj, at, {"fill", "loadSeconds", "completes"}, error)
                                  : expectObject(obj, at, {"fill", "loadSeconds"}, error);
    if (!ok) return false;
    if (const json* v = find(obj, "fill")) {
        bool fill = false;
        if (!readBool(*v, child(at, "fill"), fill, error)) return false;
        channel.fill = fill;
    }
    if (const json* v = find(obj, "loadSeconds")) {
        double seconds = 0;
        if (!readSeconds(*v, child(at, "loadSeconds"), seconds, error)) return false;
        channel.loadSeconds = seconds;
    }
    if (const json* v = find(obj, "completes"))
        if (!readBool(*v, child(at, "completes"), completes, error)) return false;
    return true;
}

bool mergeNetwork(const json& obj, const std::string& at, NetworkAdConfig& cfg, std::string& error) {
    if (!expectObject(obj, at, {"fill", "loadSeconds", "banner", "interstitial", "rewarded", "nativeBanner"}, error))
        return false;
    // One table drives both the resets and the per-channel merge, so a channel added here takes
    // part in both.
    constexpr std::pair<std::string_view, AdChannel> kChannels[] = {
        {"banner", AdChannel::Banner},
        {"interstitial", AdChannel::Interstitial},
        {"rewarded", AdChannel::RewardedVideo},
        {"nativeBanner", AdChannel::NativeBanner},
    };
    // Network-wide values first: they speak for every channel, and the channel objects refine them.
    if (const json* v = find(obj, "fill")) {
        if (!readBool(*v, child(at, "fill"), cfg.fill, error)) return false;
        for (const auto& [key, c] : kChannels) cfg.channel(c).fill.reset();
    }
    if (const json* v = find(obj, "loadSeconds")) {
        if (!readSeconds(*v, child(at, "loadSeconds"), cfg.loadSeconds, error)) return false;
        // With {"loadSeconds": 2, "rewarded": {"loadSeconds": 5}} every channel first falls back
        // to 2, then rewarded alone gets 5.
        for (const auto& [key, c] : kChannels) cfg.channel(c).loadSeconds.reset();
    }
    for (const auto& [key, c] : kChannels) {
        if (const json* v = find(obj, key)) {
            if (!mergeChannel(*v, child(at, key), c == AdChannel::RewardedVideo, cfg.channel(c), cfg.rewardedCompletes,
                              error))
                return false;
        }
    }
    return true;
}

// Turns the library's parse exception into the false-and-message convention used by the callers.
bool parseText(const std::string& text, json& out, std::string& error) {
    try {
        out = json::parse(text);
    } catch (const json::parse_error& e) {
        error = std::string("invalid JSON: ") + e.what();
        return false;
    }
    return true;
}

// The merge works on a copy that replaces `config` only on success, which keeps the caller's value
// intact on error. It starts from an empty pointer, so error paths are relative to the section.
template <class Config, class Merge>
bool mergeText(const std::string& text, Config& config, Merge merge, std::string& error) {
    json obj;
    if (!parseText(text, obj, error)) return false;
    Config merged = config;
    if (!merge(obj, std::string(), merged, error)) return false;
    config = std::move(merged);
    return true;
}

// Built on first call, so the built-in sections are present whether a registration or a
// configuration comes first.
std::map<std::string, AdConfigSection, std::less<>>& sections() {
    static std::map<std::string, AdConfigSection, std::less<>> table = {
        {"video",
         [](const std::string& text, std::string& error) -> AdConfigCommit {
             // Starting from the service's current configuration lets keys left out of the text
             // keep their values. The service itself is untouched until the returned closure runs;
             // returning {} gives an empty function, the sign of failure.
             VideoAdConfig config = videoAds().config();
             if (!mergeVideoAdConfig(text, config, error)) return {};
             return [config = std::move(config)] { videoAds().configure(config); };
         }},
        {"network",
         [](const std::string& text, std::string& error) -> AdConfigCommit {
             NetworkAdConfig config = networkAds().config();
             if (!mergeNetworkAdConfig(text, config, error)) return {};
             return [config = std::move(config)] { networkAds().configure(config); };
         }},
        {"social",
         [](const std::string& text, std::string& error) -> AdConfigCommit {
             SocialAdConfig config = socialAds().config();
             if (!mergeSocialAdConfig(text, config, error)) return {};
             return [config = std::move(config)] { socialAds().configure(config); };
         }},
        {"house",
         [](const std::string& text, std::string& error) -> AdConfigCommit {
             HouseAdvertConfig config = houseAdverts().config();
             if (!mergeHouseAdvertConfig(text, config, error)) return {};
             return [config = std::move(config)] { houseAdverts().configure(config); };
         }},
    };
    return table;
}

}  // namespace

bool mergeVideoAdConfig(const std::string& objectText, VideoAdConfig& config, std::string& error) {
    return mergeText(objectText, config, mergeVideo, error);
}

bool mergeNetworkAdConfig(const std::string& objectText, NetworkAdConfig& config, std::string& error) {
    return mergeText(objectText, config, mergeNetwork, error);
}

bool registerAdConfigSection(std::string name, AdConfigSection parse) {
    // The four names match the built-in table entries and must be kept in step with it. An empty
    // parser is refused because calling an empty std::function throws.
    if (name.empty() || name == "video" || name == "network" || name == "social" || name == "house" || !parse) return false;
    sections()[std::move(name)] = std::move(parse);
    return true;
}

bool configureAdsFromJson(const std::string& adsObjectText, std::string& error) {
    json root;
    if (!parseText(adsObjectText, root, error)) return false;
    if (!root.is_object()) return fail(error, std::string(), "expected an object, got " + kindOf(root));

    // Every section is checked before any is applied, so a bad key leaves all services as they were.
    std::vector<AdConfigCommit> commits;
    for (const auto& item : root.items()) {
        const std::string at = child(std::string(), item.key());
        auto it = sections().find(item.key());
        if (it == sections().end()) return fail(error, at, "unknown key");
        std::string sectionError;
        // The value is written back to text because section parsers take a string, which keeps the
        // JSON library out of the header's interface.
        AdConfigCommit commit = it->second(item.value().dump(), sectionError);
        if (!commit) {
            // A pointer is joined directly: "/network" and "/fil: unknown key" give "/network/fil:
            // unknown key". A message about the section as a whole has no slash and gets ": "
            // between.
            error = sectionError.starts_with('/') ? at + sectionError : at + ": " + sectionError;
            return false;
        }
        commits.push_back(std::move(commit));
    }
    // Commits return nothing, so whatever can be refused has to be refused by the parser.
    for (AdConfigCommit& commit : commits) commit();
    return true;
}

}  // namespace hunt
