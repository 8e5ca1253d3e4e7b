#include "ads/PartnerAdsManager.h"

#include <string_view>

#include "platform/ads/social_ad_service.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/config.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {

constexpr float kReloadDelay = 15.0f;  // s of game time after an interstitial closes

}  // namespace

Ref<PartnerAdsManager> PartnerAdsManager::Instance;

void PartnerAdsManager::reflect(Reflect<PartnerAdsManager>& r) {
    r.field("PARTNER_BANNER_ID", &PartnerAdsManager::PARTNER_BANNER_ID);
    r.field("PARTNER_INT_ID", &PartnerAdsManager::PARTNER_INT_ID);
    r.field("isHasBanner", &PartnerAdsManager::isHasBanner);
    r.op("loadInterstitial", &PartnerAdsManager::loadInterstitial);
    r.op("showInterstitial", &PartnerAdsManager::showInterstitial);
    r.op("showBanner", &PartnerAdsManager::showBanner);
    r.op("hideBanner", &PartnerAdsManager::hideBanner);
    r.task("loadNewInstertial", &PartnerAdsManager::loadNewInstertial);
}

void PartnerAdsManager::awake() {
    if (Instance && Instance.get() != this) {
        engine().destroy(&gameObject());
        return;
    }
    Instance = this;
    engine().dontDestroyOnLoad(&gameObject());
    const Config& config = engine().config();
    if (PARTNER_BANNER_ID.empty()) PARTNER_BANNER_ID = config.getString("/ads/ids/PARTNER_BANNER_ID");
    if (PARTNER_INT_ID.empty()) PARTNER_INT_ID = config.getString("/ads/ids/PARTNER_INT_ID");
    loadInterstitial();
}

void PartnerAdsManager::onDestroy() {
    // The banner view belongs to this object: it leaves the screen with it.
    if (adView) adView->dispose();
}

void PartnerAdsManager::loadInterstitial() {
    interstitialAd = socialAds().createInterstitial(PARTNER_INT_ID);
    interstitialAd->registerWith(&gameObject());
    // The advert reports only while this object lives (registerWith), so `this` is valid in them.
    // A replaced interstitial's late load says nothing about the current one: it would mark the
    // new, still loading advert as loaded, and the next show would find nothing to show.
    SocialAd* ad = interstitialAd.get();
    interstitialAd->onLoaded = [this, ad] {
        if (ad != interstitialAd.get()) return;
        engine().log().info("Interstitial ad loaded.");
        isLoaded = true;
    };
    interstitialAd->onError = [this, ad](const std::string& error) {
        if (ad != interstitialAd.get()) return;
        engine().log().info("Interstitial ad failed to load with error: " + error);
    };
    interstitialAd->onClosed = [this] {
        engine().log().info("Interstitial ad close.");
        startTask(loadNewInstertial());
        isLoaded = false;
    };
    interstitialAd->load();
}

void PartnerAdsManager::showInterstitial() {
    if (isLoaded) {
        interstitialAd->show();
        isLoaded = false;
    } else {
        loadInterstitial();
    }
}

void PartnerAdsManager::showBanner() {
    if (!isHasBanner) return;
    // One view at a time: a new one replaces the old, which would otherwise stay on screen.
    if (adView) adView->dispose();
    adView = socialAds().createBanner(PARTNER_BANNER_ID, SocialAdService::kBannerHeight50);
    adView->registerWith(&gameObject());
    SocialAd* view = adView.get();
    adView->onLoaded = [this, view] {
        engine().log().info("Ad view loaded.");
        if (isHasBanner) view->show(/*top*/ true);
    };
    adView->load();
}

void PartnerAdsManager::hideBanner() {
    if (!adView) return;
    adView->dispose();
    adView.reset();
}

Task PartnerAdsManager::loadNewInstertial() {
    co_await wait(kReloadDelay);
    loadInterstitial();
}

}  // namespace hunt
