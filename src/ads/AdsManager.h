#pragma once
// The one behaviour game code asks for adverts: full-screen videos through the video SDK, and
// banners, interstitials, the network's rewarded video and the native banner through the network
// SDK. Requests never report failure to the caller; watched rewarded videos pay 200 coins.
#include <string>

#include "platform/ads/video_ad_service.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class NetworkAdService;

class AdsManager : public Behaviour {
public:
    static void reflect(Reflect<AdsManager>& r);

    /// The most recently created facade; empty before any exists.
    static Ref<AdsManager> Instance;

    // Ad identifiers. A field the scene leaves empty takes config.json's "/ads/ids/<field name>".
    std::string zoneId = "rewardedVideo";  // video placement of the coin-paying rewarded video
    std::string NetworkAppID;
    std::string BannerID;
    std::string IntID;
    std::string RewardedID;
    std::string NativeAdvanceID;
    std::string VideoAdsID;

    /// The network SDK's single instance, kept from initialisation on.
    NetworkAdService* ad = nullptr;

    void InitVideoAds(std::string id);
    void initBannerNetwork();

    void ShowVideoAd();
    void ShowVideoAdAndMediated();
    void ShowVideoAdAndNetworkRewarded();
    void NetworkRewardedVideo();
    void HandleShowResult(ShowResult result);

    void LoadInterstitial();
    void ShowInterstitial();

    void ShowSmartBannerAtBottom();
    void ShowSmartBannerAtTop();
    void ShowBannerAtBottom();
    void ShowBannerAtTopCenter();
    void HideBanner();
    void ShowNativeAdvance();
    void RemoveNativeAdvance();

    // Network SDK handlers, one per channel.
    void onInterstitialEvent(const std::string& eventName, const std::string& msg);
    void onBannerEvent(const std::string& eventName, const std::string& msg);
    void onRewardedVideoEvent(const std::string& eventName, const std::string& msg);
    void onNativeBannerEvent(const std::string& eventName, const std::string& msg);

private:
    void awake() override;
    void start() override;

    /// `ad` once initialised; before that the same single instance, so early requests still reach
    /// the SDK (which refuses them until it is initialised).
    NetworkAdService& network() const;
    void payReward();
};

}  // namespace hunt
