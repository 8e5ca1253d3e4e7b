#pragma once
// The "ads" configuration object: content/config.json's "ads" and a scenario's {"ads": {...}} step
// go through the same function, so both accept the same keys. Each key of the object is one
// service's section ("video", "network", and any a service registers); a section merges into that
// service's current configuration.
#include <functional>
#include <string>

#include "platform/ads/network_ad_service.h"
#include "platform/ads/video_ad_service.h"

namespace hunt {

/// Applies a parsed section. Returned by a section parser only when the whole section is valid.
using AdConfigCommit = std::function<void()>;
/// Validates one section's JSON object text; returns the step that applies it, or an empty
/// function with `error` set to "/key: what is wrong" (a JSON pointer within the section).
using AdConfigSection = std::function<AdConfigCommit(const std::string& objectText, std::string& error)>;

/// Adds (or replaces) the section `name` of the "ads" object for another ad service, e.g.
/// "mediation". "video", "network", "social" and "house" are built in and cannot be replaced:
/// returns false.
bool registerAdConfigSection(std::string name, AdConfigSection parse);

/// Applies an "ads" object: all sections or, on the first error, none. `error` then names the key
/// by JSON pointer within the object ("/video/placements/rewardedVideo/ready: expected a bool",
/// "/network/fil: unknown key").
bool configureAdsFromJson(const std::string& adsObjectText, std::string& error);

/// Merges a "video" object into `config`; on error sets `error` and leaves `config` as it was.
bool mergeVideoAdConfig(const std::string& objectText, VideoAdConfig& config, std::string& error);
/// Merges a "network" object into `config`; on error sets `error` and leaves `config` as it was.
bool mergeNetworkAdConfig(const std::string& objectText, NetworkAdConfig& config, std::string& error);

}  // namespace hunt
