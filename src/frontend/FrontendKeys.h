#pragma once
// Store keys the front end keeps beyond the shared key table.
#include <string_view>

namespace hunt::frontend_keys {

/// int 0..5: the quality preset the player chose last, applied again when the menu opens after a
/// restart (the engine keeps the level only for the run).
inline constexpr std::string_view kQualityLevel = "QualityLevel";

}  // namespace hunt::frontend_keys
