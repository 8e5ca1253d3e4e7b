#include "ads/MediationAdsManager.h"
#include "ads/NativeAdsMenu.h"
#include "platform/ads/ad_config.h"
#include "platform/ads/mediation_ad_service.h"
#include "platform/object/reflect.h"

namespace hunt {

void registerMediationAdsTypes() {
    registerType<MediationAdsManager>("MediationAdsManager");
    registerType<NativeAdsMenu>("NativeAdsMenu");
    // Scenarios and config.json steer the mediation SDK through the "ads" object like the others.
    registerAdConfigSection("mediation", mediationAdConfigSection());
}

}  // namespace hunt
