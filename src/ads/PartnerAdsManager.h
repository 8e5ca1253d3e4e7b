#pragma once
// Shows a banner and interstitials from the social-network ad SDK. One instance lives for the
// whole run (a second one, in a later scene, removes itself); it keeps one interstitial loaded and
// loads the next 15 s of game time after each is closed. Scene buttons call it; game code does not.
#include <memory>
#include <string>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/runtime/task.h"

namespace hunt {

template <class T> class Reflect;
class SocialAd;

class PartnerAdsManager : public Behaviour {
public:
    static void reflect(Reflect<PartnerAdsManager>& r);

    /// The one live manager; empty before any exists.
    static Ref<PartnerAdsManager> Instance;

    // Placement ids. Left empty in the scene, they take config.json's "/ads/ids/<field name>".
    std::string PARTNER_BANNER_ID;
    std::string PARTNER_INT_ID;
    bool isHasBanner = true;

    /// The current banner view (none until showBanner) and interstitial.
    std::shared_ptr<SocialAd> adView;
    std::shared_ptr<SocialAd> interstitialAd;
    /// The current interstitial has loaded and has not been shown yet.
    bool isLoaded = false;

    void loadInterstitial();
    void showInterstitial();
    void showBanner();
    void hideBanner();
    /// Waits 15 s of game time, then loads an interstitial.
    Task loadNewInstertial();

private:
    void awake() override;
    void onDestroy() override;
};

}  // namespace hunt
