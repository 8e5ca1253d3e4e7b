/*
 * Sends advert requests to two SDKs and turns watched rewarded videos into coins. awake fills in
 * the identifiers, then start uses them to initialise whichever SDK is not yet running and
 * attaches this object's handlers to the network channels. Requests return nothing; what became of
 * them comes back through those handlers, where a loaded interstitial is shown and a reward event
 * pays the wallet. The video SDK's show result and the network's reward event both end in
 * payReward, so the amount is the same on either route.
 */
#include "ads/AdsManager.h"

#include <string_view>

#include <fmt/format.h>

#include "core/currency.h"
#include "platform/ads/network_ad_service.h"
#include "platform/object/reflect.h"
#include "platform/runtime/config.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {

constexpr int kRewardCoins = 200;
// The four Show...Banner... methods share this name, so HideBanner can take down whichever was
// shown without knowing its size or position.
constexpr std::string_view kBannerInstance = "defaultBanner";
constexpr std::string_view kOtherBannerInstance = "mybanner";  // HideBanner takes this name down too
constexpr std::string_view kNativeBannerInstance = "defaultNativeBanner";
constexpr int kNativeBannerWidth = 728;  // SDK size units
constexpr int kNativeBannerHeight = 60;

}  // namespace

Ref<AdsManager> AdsManager::Instance;

// These strings are the names that scene data and buttons bind to, so renaming one here breaks the
// scenes that use it. The SDK callbacks and HandleShowResult are left out because they are reached
// from code only.
void AdsManager::reflect(Reflect<AdsManager>& r) {
    r.field("zoneId", &AdsManager::zoneId);
    r.field("NetworkAppID", &AdsManager::NetworkAppID);
    r.field("BannerID", &AdsManager::BannerID);
    r.field("IntID", &AdsManager::IntID);
    r.field("RewardedID", &AdsManager::RewardedID);
    r.field("NativeAdvanceID", &AdsManager::NativeAdvanceID);
    r.field("VideoAdsID", &AdsManager::VideoAdsID);

    r.op("InitVideoAds", &AdsManager::InitVideoAds);
    r.op("initBannerNetwork", &AdsManager::initBannerNetwork);
    r.op("ShowVideoAd", &AdsManager::ShowVideoAd);
    r.op("ShowVideoAdAndMediated", &AdsManager::ShowVideoAdAndMediated);
    r.op("ShowVideoAdAndNetworkRewarded", &AdsManager::ShowVideoAdAndNetworkRewarded);
    r.op("NetworkRewardedVideo", &AdsManager::NetworkRewardedVideo);
    r.op("LoadInterstitial", &AdsManager::LoadInterstitial);
    r.op("ShowInterstitial", &AdsManager::ShowInterstitial);
    r.op("ShowSmartBannerAtBottom", &AdsManager::ShowSmartBannerAtBottom);
    r.op("ShowSmartBannerAtTop", &AdsManager::ShowSmartBannerAtTop);
    r.op("ShowBannerAtBottom", &AdsManager::ShowBannerAtBottom);
    r.op("ShowBannerAtTopCenter", &AdsManager::ShowBannerAtTopCenter);
    r.op("HideBanner", &AdsManager::HideBanner);
    r.op("ShowNativeAdvance", &AdsManager::ShowNativeAdvance);
    r.op("RemoveNativeAdvance", &AdsManager::RemoveNativeAdvance);
}

// ---- lifecycle ----

void AdsManager::awake() {
    // The newest facade takes over without a test for an older one, so code going through Instance
    // reaches the current scene's object.
    Instance = this;
    // Identifiers are configuration: the scene may name its own, otherwise config.json's are used.
    const Config& config = engine().config();
    // The name is appended to "/ads/ids/", so an empty BannerID is read from "/ads/ids/BannerID".
    // zoneId starts as "rewardedVideo" and therefore takes the configured value only when the
    // scene sets it to an empty string.
    auto fill = [&config](std::string& id, std::string_view name) {
        if (id.empty()) id = config.getString(std::string("/ads/ids/").append(name));
    };
    fill(zoneId, "zoneId");
    fill(NetworkAppID, "NetworkAppID");
    fill(BannerID, "BannerID");
    fill(IntID, "IntID");
    fill(RewardedID, "RewardedID");
    fill(NativeAdvanceID, "NativeAdvanceID");
    fill(VideoAdsID, "VideoAdsID");
}

void AdsManager::start() {
    // Needs the identifiers awake has filled in; both calls hand them to an SDK that is
    // initialised once.
    InitVideoAds(VideoAdsID);
    initBannerNetwork();
}

void AdsManager::InitVideoAds(std::string id) {
    // The first id wins for the whole run: a later scene's call returns here and its id is
    // ignored.
    if (videoAds().isInitialized()) return;
    videoAds().initialize(std::move(id), /*testMode*/ false);
}

void AdsManager::initBannerNetwork() {
    AdProperties properties;
    properties.testing = true;
    ad = &networkAds();
    // The SDK drops a handler uncalled once this facade is gone.
    auto alive = [self = Ref<AdsManager>(this)] { return bool(self); };
    ad->setHandler(AdChannel::Banner, [this](const std::string& e, const std::string& m) { onBannerEvent(e, m); }, alive);
    ad->setHandler(
        AdChannel::Interstitial, [this](const std::string& e, const std::string& m) { onInterstitialEvent(e, m); }, alive);
    ad->setHandler(
        AdChannel::RewardedVideo, [this](const std::string& e, const std::string& m) { onRewardedVideoEvent(e, m); },
        alive);
    ad->setHandler(
        AdChannel::NativeBanner, [this](const std::string& e, const std::string& m) { onNativeBannerEvent(e, m); },
        alive);
    // The SDK is initialised once per run; a later scene's facade only takes over the handlers.
    if (!ad->isInitialized()) ad->initialize(NetworkAppID, properties);
}

NetworkAdService& AdsManager::network() const { return ad ? *ad : networkAds(); }

// ---- videos ----

void AdsManager::ShowVideoAd() {
    // With no video ready the request is dropped; there is no fallback here, unlike
    // ShowVideoAdAndNetworkRewarded.
    if (videoAds().isReady()) videoAds().show();
}

void AdsManager::ShowVideoAdAndMediated() { ShowVideoAd(); }

void AdsManager::ShowVideoAdAndNetworkRewarded() {
    // Readiness is asked of the default placement, although the video shown is zoneId's.
    if (videoAds().isReady()) {
        // The result comes back after this method has returned, so the second callable holds a Ref
        // that tells the service whether `this` still exists.
        videoAds().show(zoneId, [this](ShowResult result) { HandleShowResult(result); },
                        [self = Ref<AdsManager>(this)] { return bool(self); });
    } else {
        // Falls back to the other SDK, whose reward arrives through onRewardedVideoEvent instead
        // of HandleShowResult.
        NetworkRewardedVideo();
    }
}

void AdsManager::NetworkRewardedVideo() {
    // One call either shows or loads. Unlike an interstitial, a rewarded video that finishes
    // loading is not shown by its handler, so the player has to ask again.
    NetworkAdService& n = network();
    if (n.isRewardedVideoReady())
        n.showRewardedVideo();
    else
        n.loadRewardedVideo(RewardedID);
}

void AdsManager::HandleShowResult(ShowResult result) {
    // Any result other than Finished pays nothing.
    if (result == ShowResult::Finished) payReward();
}

void AdsManager::payReward() {
    // Without a wallet object neither the coins nor the log line happen. The line is written after
    // the increase, so it reports the new balance.
    if (currency* wallet = currency::Instance.get()) {
        wallet->increaseCoins(kRewardCoins);
        engine().log().narrate(fmt::format("Rewarded video watched: +{} coins, wallet {}", kRewardCoins, wallet->coins));
    }
}

// ---- interstitials ----

void AdsManager::LoadInterstitial() { network().loadInterstitial(IntID); }

void AdsManager::ShowInterstitial() {
    NetworkAdService& n = network();
    if (n.isInterstitialReady())
        n.showInterstitial();
    else
        n.loadInterstitial(IntID);  // shown as soon as it arrives, see onInterstitialEvent
}

// ---- banners ----

void AdsManager::ShowSmartBannerAtBottom() {
    network().showBanner(BannerID, BannerSize::SmartBanner, BannerPosition::BottomCenter, 0, std::string(kBannerInstance));
}

void AdsManager::ShowSmartBannerAtTop() {
    network().showBanner(BannerID, BannerSize::SmartBanner, BannerPosition::TopCenter, 0, std::string(kBannerInstance));
}

void AdsManager::ShowBannerAtBottom() {
    network().showBanner(BannerID, BannerSize::Banner, BannerPosition::BottomCenter, 0, std::string(kBannerInstance));
}

void AdsManager::ShowBannerAtTopCenter() {
    network().showBanner(BannerID, BannerSize::Banner, BannerPosition::TopCenter, 0, std::string(kBannerInstance));
}

void AdsManager::HideBanner() {
    network().removeBanner(kBannerInstance);
    network().removeBanner(kOtherBannerInstance);
}

void AdsManager::ShowNativeAdvance() {
    // Has its own instance name, so HideBanner leaves the native banner up and RemoveNativeAdvance
    // leaves the ordinary banner up.
    network().showNativeBanner(NativeAdvanceID, kNativeBannerWidth, kNativeBannerHeight, BannerPosition::BottomCenter, 0,
                               std::string(kNativeBannerInstance));
}

void AdsManager::RemoveNativeAdvance() { network().removeBanner(kNativeBannerInstance); }

// ---- network events ----

namespace {

void logEvent(Engine& engine, std::string_view channel, const std::string& eventName, const std::string& msg) {
    std::string line(channel);
    line.append(" event ").append(eventName).append(": ").append(msg);
    engine.log().info(line);
}

}  // namespace

void AdsManager::onInterstitialEvent(const std::string& eventName, const std::string& msg) {
    // The handler does not know which call asked for the load, so an advert requested through
    // LoadInterstitial is shown on arrival just like one from ShowInterstitial.
    logEvent(engine(), "Interstitial", eventName, msg);
    // Every arrival is shown at once, whatever screen is up by then.
    if (eventName == kAdLoaded) network().showInterstitial();
}

void AdsManager::onBannerEvent(const std::string& eventName, const std::string& msg) {
    logEvent(engine(), "Banner", eventName, msg);
}

void AdsManager::onRewardedVideoEvent(const std::string& eventName, const std::string& msg) {
    logEvent(engine(), "Rewarded video", eventName, msg);
    // Payment is per event; other events on this channel, such as a finished load, are only
    // logged.
    if (eventName == kRewarded) payReward();
}

void AdsManager::onNativeBannerEvent(const std::string& eventName, const std::string& msg) {
    logEvent(engine(), "Native banner", eventName, msg);
}

}  // namespace hunt
