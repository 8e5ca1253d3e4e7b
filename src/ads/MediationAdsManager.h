#pragma once
// Drives the ad-mediation SDK. Game code uses it for interstitials only (ShowAd("INTERSTITIAL")
// when a level is chosen and when the weapon screen opens from the menu); the other kinds are
// there for scene buttons that pass the kind's name. An interstitial is kept loaded: one load 3 s
// after start, one after every close, one after every show request that found none ready.
#include <array>
#include <string>

#include "platform/ads/mediation_ad_service.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;
class Image;

class MediationAdsManager : public Behaviour {
public:
    static void reflect(Reflect<MediationAdsManager>& r);

    /// The most recently created manager; empty before any exists.
    static Ref<MediationAdsManager> Instance;

    /// The last native advert fetched; empty until one is available under the tag "nad".
    MediationNativeAd myNativeAd;

    void MediationInit();
    /// Kind names are AdType's ("INTERSTITIAL", "VIDEO", "REWARD_AD", "NATIVE_AD", "BANNER"),
    /// matched exactly; any other name does nothing.
    void LoadAd(std::string adType);
    void ShowAd(std::string adType);
    void ShowNativeAd();
    /// Puts the advert's picture into `image`, sized for `nativeAdType`, and shows the image's object.
    void DisplayNativeAd(MediationNativeAd nativeAd, Image* image, NativeAdFormat nativeAdType);
    void NativeAdClick();

    // SDK handlers, registered while the manager is active.
    void OnMediationConfigLoaded();
    void OnMediationConfigFailToLoad(const std::string& error);
    void OnAdAvailable(const MediationAdEvent& e);
    void OnAdClicked(const MediationAdEvent& e);
    void OnAdClosed(const MediationAdEvent& e);
    void OnAdNotAvailable(const MediationAdEvent& e);
    void OnAdWillDisplay(const MediationAdEvent& e);
    void OnAdDidDisplay(const MediationAdEvent& e);
    void OnRewardVideoValidated(const MediationReward& reward);

    /// Waits 3 s of game time, then loads an interstitial.
    Task LoadInterstitialSoon();

private:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void onApplicationPause(bool paused) override;

    std::array<MediationAdService::Token, 9> m_handlers{};  // 0 = not registered
};

/// Registers MediationAdsManager, NativeAdsMenu and the "mediation" section of the ad configuration.
void registerMediationAdsTypes();

}  // namespace hunt
