/*
 * Registers four button handlers by name and gives them empty bodies, so a bound button still
 * finds its target and pressing it changes nothing.
 */
#include "ads/NativeAdsMenu.h"

#include "platform/object/reflect.h"

namespace hunt {

void NativeAdsMenu::reflect(Reflect<NativeAdsMenu>& r) {
    r.op("SmallRightBannerOn", &NativeAdsMenu::SmallRightBannerOn);
    r.op("ShowLArge", &NativeAdsMenu::ShowLArge);
    r.op("OffLarge", &NativeAdsMenu::OffLarge);
    r.op("RemoveBanners", &NativeAdsMenu::RemoveBanners);
}

void NativeAdsMenu::SmallRightBannerOn() {}
void NativeAdsMenu::ShowLArge() {}
void NativeAdsMenu::OffLarge() {}
void NativeAdsMenu::RemoveBanners() {}

}  // namespace hunt
