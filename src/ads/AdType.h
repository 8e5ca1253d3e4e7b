#pragma once
// Ad kinds, as the mediated ads manager names them in its requests.
#include <string_view>

namespace hunt {

struct AdType {
    static constexpr std::string_view INTERSTITIAL = "INTERSTITIAL";
    static constexpr std::string_view VIDEO = "VIDEO";
    static constexpr std::string_view REWARD_AD = "REWARD_AD";
    static constexpr std::string_view NATIVE_AD = "NATIVE_AD";
    static constexpr std::string_view BANNER = "BANNER";
};

}  // namespace hunt
