/*
 * Loads, shows and renews adverts through the mediation SDK, choosing the kind by its name. awake
 * initialises the SDK, onEnable subscribes to its events and onDisable unsubscribes, while start
 * schedules the first interstitial. Requests go out through LoadAd and ShowAd; the events then
 * close the loop, with OnAdClosed requesting a replacement and OnAdAvailable storing a fetched
 * native advert in myNativeAd. The native methods work from that stored advert or from one passed
 * in, and do nothing visible until its picture has loaded.
 */
#include "ads/MediationAdsManager.h"

#include <string_view>

#include "ads/AdTag.h"
#include "ads/AdType.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui.h"

namespace hunt {

namespace {

constexpr float kFirstLoadDelay = 3.0f;  // s of game time after start

const char* boolText(bool b) { return b ? "True" : "False"; }

}  // namespace

Ref<MediationAdsManager> MediationAdsManager::Instance;

void MediationAdsManager::reflect(Reflect<MediationAdsManager>& r) {
    r.op("MediationInit", &MediationAdsManager::MediationInit);
    r.op("LoadAd", &MediationAdsManager::LoadAd);
    r.op("ShowAd", &MediationAdsManager::ShowAd);
    r.op("ShowNativeAd", &MediationAdsManager::ShowNativeAd);
    r.op("NativeAdClick", &MediationAdsManager::NativeAdClick);
    r.task("LoadInterstitialSoon", &MediationAdsManager::LoadInterstitialSoon);
}

// ---- lifecycle ----

void MediationAdsManager::awake() {
    Instance = this;
    MediationInit();
}

void MediationAdsManager::onEnable() {
    MediationAdService& sdk = mediationAds();
    // The SDK drops a handler uncalled once this manager is gone.
    auto alive = [self = Ref<MediationAdsManager>(this)] { return bool(self); };
    // The tokens are kept so that onDisable can undo exactly these registrations. The array holds
    // nine, so another handler needs a larger array in the header as well. Their order does not
    // matter, since they are removed together.
    m_handlers = {
        sdk.addConfigLoadedHandler([this] { OnMediationConfigLoaded(); }, alive),
        sdk.addConfigFailedHandler([this](const std::string& error) { OnMediationConfigFailToLoad(error); }, alive),
        sdk.addAdAvailableHandler([this](const MediationAdEvent& e) { OnAdAvailable(e); }, alive),
        sdk.addAdClickedHandler([this](const MediationAdEvent& e) { OnAdClicked(e); }, alive),
        sdk.addAdClosedHandler([this](const MediationAdEvent& e) { OnAdClosed(e); }, alive),
        sdk.addAdNotAvailableHandler([this](const MediationAdEvent& e) { OnAdNotAvailable(e); }, alive),
        sdk.addAdWillDisplayHandler([this](const MediationAdEvent& e) { OnAdWillDisplay(e); }, alive),
        sdk.addAdDidDisplayHandler([this](const MediationAdEvent& e) { OnAdDidDisplay(e); }, alive),
        sdk.addRewardVideoValidatedHandler([this](const MediationReward& r) { OnRewardVideoValidated(r); }, alive),
    };
}

void MediationAdsManager::onDisable() {
    MediationAdService& sdk = mediationAds();
    // Taken by reference so that the stored token itself is reset to 0, the mark for not
    // registered. Without the removal, disabling and enabling again would leave two sets of
    // handlers, and one closed advert would ask for two replacements.
    for (MediationAdService::Token& t : m_handlers) {
        sdk.removeHandler(t);
        t = 0;
    }
}

void MediationAdsManager::start() { startTask(LoadInterstitialSoon()); }

Task MediationAdsManager::LoadInterstitialSoon() {
    co_await wait(kFirstLoadDelay);
    LoadAd(std::string(AdType::INTERSTITIAL));
}

// Called for both pausing and resuming; the flag is passed on unchanged.
void MediationAdsManager::onApplicationPause(bool paused) { mediationAds().setPaused(paused); }

void MediationAdsManager::MediationInit() {
    engine().log().info("Mediation: initializing");
    mediationAds().initialize();
}

// ---- requests ----

void MediationAdsManager::LoadAd(std::string adType) {
    // Interstitials and both video kinds load under the tag "default", the same one ShowAd asks
    // about. Native adverts use "nad", which OnAdAvailable compares against, so the tags on the
    // two sides must change together. Banners are requested without a tag.
    MediationAdService& sdk = mediationAds();
    if (adType == AdType::INTERSTITIAL) sdk.load(MediationAdKind::Interstitial, std::string(AdTag::DEFAULT));
    else if (adType == AdType::VIDEO) sdk.load(MediationAdKind::Video, std::string(AdTag::DEFAULT));
    else if (adType == AdType::REWARD_AD) sdk.load(MediationAdKind::RewardedVideo, std::string(AdTag::DEFAULT));
    else if (adType == AdType::NATIVE_AD) sdk.loadNativeAd(NativeAdFormat::LargeSquare, std::string(AdTag::NATIVE_AD));
    else if (adType == AdType::BANNER) sdk.requestBanner(MediationBannerSize::Standard);
}

void MediationAdsManager::ShowAd(std::string adType) {
    MediationAdService& sdk = mediationAds();
    if (adType == AdType::INTERSTITIAL) {
        // When none is ready this call only starts a load. OnAdAvailable does not show
        // interstitials, so the advert waits for the next ShowAd.
        if (sdk.isAvailable(MediationAdKind::Interstitial, AdTag::DEFAULT))
            sdk.show(MediationAdKind::Interstitial, std::string(AdTag::DEFAULT));
        else
            LoadAd(std::string(AdType::INTERSTITIAL));
    } else if (adType == AdType::VIDEO) {
        // Not ready means nothing happens: videos, rewarded videos and banners are not loaded from
        // here, so LoadAd must have been called earlier.
        if (sdk.isAvailable(MediationAdKind::Video, AdTag::DEFAULT)) sdk.show(MediationAdKind::Video, std::string(AdTag::DEFAULT));
    } else if (adType == AdType::REWARD_AD) {
        if (sdk.isAvailable(MediationAdKind::RewardedVideo, AdTag::DEFAULT))
            sdk.show(MediationAdKind::RewardedVideo, std::string(AdTag::DEFAULT), /*customData*/ {});
    } else if (adType == AdType::NATIVE_AD) {
        ShowNativeAd();  // no readiness test: an advert not fetched yet simply has no picture to load
    } else if (adType == AdType::BANNER) {
        if (sdk.isBannerAvailable()) sdk.showBanner(MediationBannerPosition::Top);
    }
}

// ---- native adverts ----

void MediationAdsManager::ShowNativeAd() {
    // Empty until OnAdAvailable has stored an advert, so an early button press ends here.
    if (!myNativeAd) return;
    mediationAds().loadNativeImage(myNativeAd);  // nothing is done with the picture when it arrives
}

void MediationAdsManager::DisplayNativeAd(MediationNativeAd nativeAd, Image* image, NativeAdFormat nativeAdType) {
    MediationAdService& sdk = mediationAds();
    const MediationNativeImage picture = sdk.nativeImage(nativeAd);
    if (!picture.loaded) {
        engine().log().error("Texture not loaded");
        return;
    }
    // The rectangle covers the whole picture: one of 300 by 250 gives {0, 0, 300, 250}.
    Sprite* sprite = sdk.createSprite(
        nativeAd, MediationRect{0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)});
    if (!sprite || !image) return;
    // The size on screen follows the requested format, not the picture's pixels. An image without
    // a RectTransform keeps its size and still gets the sprite.
    if (auto* rect = image->getComponent<RectTransform>()) rect->sizeDelta = MediationAdService::nativeAdSize(nativeAdType);
    image->sprite = sprite;
    // Activated last, so the object appears with its new picture and size already in place.
    image->gameObject().setActive(true);
}

void MediationAdsManager::NativeAdClick() {
    if (!myNativeAd) return;
    mediationAds().nativeAdClick(myNativeAd);
}

// ---- SDK handlers ----

void MediationAdsManager::OnMediationConfigLoaded() {}

void MediationAdsManager::OnMediationConfigFailToLoad(const std::string&) {}

void MediationAdsManager::OnAdAvailable(const MediationAdEvent& e) {
    // Both kind and tag must match what LoadAd requested; a native advert under another tag leaves
    // myNativeAd as it was.
    if (e.adType == AdType::NATIVE_AD && e.tag == AdTag::NATIVE_AD)
        myNativeAd = mediationAds().nativeAd(NativeAdFormat::LargeSquare, AdTag::NATIVE_AD);
}

void MediationAdsManager::OnAdClosed(const MediationAdEvent& e) {
    // Renews what was just closed. The event's own tag is reused, so an advert loaded under
    // "default" is replaced under "default" and ShowAd finds it again. The event must pass both
    // the name comparison and isEventOf before anything is requested.
    MediationAdService& sdk = mediationAds();
    if (e.adType == AdType::INTERSTITIAL) {
        if (MediationAdService::isEventOf(e, MediationAdKind::Interstitial)) sdk.load(MediationAdKind::Interstitial, e.tag);
    } else if (e.adType == AdType::VIDEO) {
        if (MediationAdService::isEventOf(e, MediationAdKind::Video)) sdk.load(MediationAdKind::Video, e.tag);
    } else if (e.adType == AdType::REWARD_AD) {
        if (MediationAdService::isEventOf(e, MediationAdKind::RewardedVideo)) sdk.load(MediationAdKind::RewardedVideo, e.tag);
    } else if (e.adType == AdType::BANNER) {
        if (MediationAdService::isEventOf(e, MediationAdKind::Banner)) sdk.requestBanner(MediationBannerSize::Standard);
    }
    // A closed native advert is not replaced.
}

void MediationAdsManager::OnAdClicked(const MediationAdEvent&) {}
// A failed load is not retried from here; for an interstitial, the next ShowAd that finds none
// ready starts another.
void MediationAdsManager::OnAdNotAvailable(const MediationAdEvent&) {}
void MediationAdsManager::OnAdWillDisplay(const MediationAdEvent&) {}
void MediationAdsManager::OnAdDidDisplay(const MediationAdEvent&) {}

void MediationAdsManager::OnRewardVideoValidated(const MediationReward& reward) {
    // Only writes a log line, whether or not the reward is valid; the wallet is not touched on
    // this route.
    std::string line = "The user earned ";
    line.append(std::to_string(reward.amount)).append(" of ").append(reward.name);
    line.append("   tag=").append(reward.tag);
    line.append(" IsRewardValid ").append(boolText(reward.valid));
    line.append(" CustomJson: ").append(reward.customData);
    engine().log().info(line);
}

}  // namespace hunt
