#include "platform/packages/localization/localization.h"

#include <algorithm>

#include "platform/runtime/engine_core.h"
#include "platform/store/settings_store.h"

namespace hunt::localization {

bool isKnown(std::string_view name) { return std::find(kLanguages.begin(), kLanguages.end(), name) != kLanguages.end(); }

bool setCurrentLanguage(EngineCore& engine, std::string_view name) {
    const bool known = isKnown(name);
    if (!known) engine.log().engineWarning("localization: no language named \"{}\"; using {}", name, kDefaultLanguage);
    engine.store().setString(kLanguageKey, known ? name : kDefaultLanguage);
    return known;
}

std::string currentLanguage(EngineCore& engine) {
    std::string stored = engine.store().getString(kLanguageKey);
    return isKnown(stored) ? stored : std::string(kDefaultLanguage);
}

}  // namespace hunt::localization
