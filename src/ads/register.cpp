#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdsManager.h"
#include "ads/MediationAdsManager.h"
#include "ads/PartnerAdsManager.h"
#include "core/game_types.h"
#include "platform/ads/ad_config.h"
#include "platform/object/reflect.h"

namespace hunt {

namespace {

// config.json's "/ads/ids": the identifiers AdsManager falls back on. The facade reads them itself
// at creation, so the section only has to be valid: an object of strings.
AdConfigCommit parseIdsSection(const std::string& text, std::string& error) {
    const nlohmann::json ids = nlohmann::json::parse(text, nullptr, /*allow_exceptions*/ false);
    if (!ids.is_object()) {
        error = "expected an object of ad identifiers";
        return {};
    }
    for (const auto& item : ids.items()) {
        if (!item.value().is_string()) {
            error = "/" + item.key() + ": expected a string";
            return {};
        }
    }
    return [] {};
}

}  // namespace

void registerAdsTypes() {
    registerType<AdsManager>("AdsManager");
    registerAdConfigSection("ids", parseIdsSection);
    registerMediationAdsTypes();
    registerType<PartnerAdsManager>("PartnerAdsManager");
}

}  // namespace hunt
