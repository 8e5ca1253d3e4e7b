#pragma once
// The localization package: the current language, by its name. The choice is kept in the
// settings store under the package's own key, so it holds across restarts.
#include <array>
#include <string>
#include <string_view>

namespace hunt {

class EngineCore;

namespace localization {

/// The languages the package knows, by the names buttons pass.
inline constexpr std::array<std::string_view, 11> kLanguages{"English", "Spanish",    "French",     "Portuguese",
                                                            "Russian", "Thai",       "Vietnamese", "Indonesian",
                                                            "Korean",  "Japanese",   "Filipino"};
inline constexpr std::string_view kDefaultLanguage = "English";
/// The package's own store key.
inline constexpr std::string_view kLanguageKey = "Localization.CurrentLanguage";

bool isKnown(std::string_view name);
/// Sets the current language. A name the package does not know selects English, with one engine
/// warning naming it; returns whether the name was known.
bool setCurrentLanguage(EngineCore& engine, std::string_view name);
/// The current language: the stored choice, or English when none (or an unknown one) is stored.
std::string currentLanguage(EngineCore& engine);

}  // namespace localization
}  // namespace hunt
