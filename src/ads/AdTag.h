#pragma once
// Placement tags handed to the mediation service with each request.
#include <string_view>

namespace hunt {

struct AdTag {
    static constexpr std::string_view INTERSTITIAL = "iad";
    static constexpr std::string_view VIDEO = "vad";
    static constexpr std::string_view REWARD_AD = "rad";
    static constexpr std::string_view NATIVE_AD = "nad";
    static constexpr std::string_view DEFAULT = "default";
};

}  // namespace hunt
