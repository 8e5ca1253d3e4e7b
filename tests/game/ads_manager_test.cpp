/*
 * Drives the ad facade against the video and network services of a running engine, checking what
 * is requested, what is shown and what the wallet gains. Most tests build the facade with makeAds,
 * set the video side's readiness with configure, call a Show method and then step frames so that
 * queued results and loads arrive. The wallet created in SetUp receives rewards, so coins are read
 * only after the frame that delivers a result. Video results arrive on the next frame, while
 * network loads take longer and need waitForLoads.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ads/AdTag.h"
#include "ads/AdType.h"
#include "ads/AdsManager.h"
#include "core/currency.h"
#include "game_fixture.h"
#include "platform/ads/ad_config.h"
#include "platform/ads/network_ad_service.h"
#include "platform/ads/video_ad_service.h"
#include "platform/runtime/config.h"

namespace hunt::test {
namespace {

class AdsManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The wallet registers itself and reads its balance on its first frame, not here. The
        // frame run inside makeAds covers this, so a reward tested without makeAds would need a
        // frame of its own first. The engine's world owns the object, so this pointer dies with
        // the engine.
        wallet = engine->world().createObject("Wallet")->addComponent<currency>();
    }

    /// A facade whose scene settings `setup` writes, created and run up to its first frame.
    AdsManager& makeAds(const std::function<void(AdsManager&)>& setup = {}) {
        // The object is switched off before the component is added, so creation-time code waits
        // until setActive(true) and already sees the fields that setup wrote. Adding the component
        // to an active object would run that code before the scene values were in place.
        GameObject* o = engine->world().createObject("AdsManager");
        o->setActive(false);
        auto* ads = o->addComponent<AdsManager>();
        if (setup) setup(*ads);
        o->setActive(true);
        frames(1);
        return *ads;
    }
    // A failed ASSERT returns from this helper only, so the calling test carries on with the
    // previous configuration.
    void configure(const std::string& json) {
        std::string error;
        ASSERT_TRUE(configureAdsFromJson(json, error)) << error;
    }
    /// Long enough for every network load of the shipped configuration to arrive.
    void waitForLoads() { seconds(1.0); }

    currency* wallet = nullptr;
};

TEST_F(AdsManagerTest, ConstantsAreTheMediationVocabulary) {
    EXPECT_EQ(AdType::INTERSTITIAL, "INTERSTITIAL");
    EXPECT_EQ(AdType::VIDEO, "VIDEO");
    EXPECT_EQ(AdType::REWARD_AD, "REWARD_AD");
    EXPECT_EQ(AdType::NATIVE_AD, "NATIVE_AD");
    EXPECT_EQ(AdType::BANNER, "BANNER");
    EXPECT_EQ(AdTag::INTERSTITIAL, "iad");
    EXPECT_EQ(AdTag::VIDEO, "vad");
    EXPECT_EQ(AdTag::REWARD_AD, "rad");
    EXPECT_EQ(AdTag::NATIVE_AD, "nad");
    EXPECT_EQ(AdTag::DEFAULT, "default");
}

TEST_F(AdsManagerTest, IdsComeFromTheSceneElseFromConfig) {
    // Only IntID is given by the scene here. The other ids stay empty until start-up, which makes
    // the loop below show the fallback to config and this one show that a scene value is not
    // overwritten.
    AdsManager& ads = makeAds([](AdsManager& a) { a.IntID = "scene-interstitial"; });
    const Config& config = engine->config();
    EXPECT_EQ(ads.IntID, "scene-interstitial");
    EXPECT_EQ(ads.zoneId, "rewardedVideo");
    for (auto [field, value] : {std::pair{"NetworkAppID", &ads.NetworkAppID}, {"BannerID", &ads.BannerID},
                                {"RewardedID", &ads.RewardedID}, {"NativeAdvanceID", &ads.NativeAdvanceID},
                                {"VideoAdsID", &ads.VideoAdsID}}) {
        // The configured value must be non-empty first, otherwise a missing key and an unfilled
        // field would compare equal and the test would pass without proving anything.
        const std::string configured = config.getString(std::string("/ads/ids/") + field);
        EXPECT_FALSE(configured.empty()) << field;
        EXPECT_EQ(*value, configured) << field;
    }
}

TEST_F(AdsManagerTest, InstanceIsSetAtCreationAndInitialisationWaitsForTheFirstFrame) {
    GameObject* o = engine->world().createObject("AdsManager");
    // makeAds is not used because it runs a frame, which would hide the gap between creation, when
    // Instance is set, and the first frame, when both services are initialised.
    auto* first = o->addComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance.get(), first);
    EXPECT_FALSE(videoAds().isInitialized());
    EXPECT_FALSE(networkAds().isInitialized());
    frames(1);
    EXPECT_TRUE(videoAds().isInitialized());
    EXPECT_TRUE(networkAds().isInitialized());
    EXPECT_TRUE(networkAds().properties().testing);
    EXPECT_EQ(first->ad, &networkAds());
    const std::string gameId = first->VideoAdsID;
    EXPECT_EQ(logCount("[engine] video ads: initialized " + gameId + " (test mode off)"), 1);

    // A second facade takes over Instance; the video SDK is not initialised twice.
    auto* second = engine->world().createObject("AdsManager 2")->addComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance.get(), second);
    frames(1);
    // Zero means the second facade asks whether the video service is initialised before calling
    // it. An unguarded second call would have left this line in the log.
    EXPECT_EQ(logCount("[engine] video ads: already initialized"), 0);
}

TEST_F(AdsManagerTest, ShowVideoAdShowsOnlyWhatIsReady) {
    AdsManager& ads = makeAds();
    // Readiness is changed after the facade has started, so each Show call has to ask the service
    // at that moment rather than remember an earlier answer.
    configure(R"({"video": {"ready": false}})");
    ads.ShowVideoAd();
    ads.ShowVideoAdAndMediated();
    EXPECT_EQ(videoAds().pendingResults(), 0);  // nothing requested at all
    configure(R"({"video": {"ready": true}})");
    ads.ShowVideoAd();
    ads.ShowVideoAdAndMediated();
    EXPECT_EQ(videoAds().showCount(), 2);
    frames(1);
    EXPECT_EQ(wallet->coins, 0);  // the plain video pays nothing
}

TEST_F(AdsManagerTest, RewardedVideoPaysExactly200OnlyWhenFinished) {
    struct Case {
        const char* ads;
        int shown;
        int coins;
    } cases[] = {
        {R"({"video": {"ready": true, "result": "Finished"}})", 1, 200},
        {R"({"video": {"ready": true, "result": "Skipped"}})", 1, 0},
        {R"({"video": {"ready": true, "result": "Failed"}})", 1, 0},
        // Readiness is that of the default placement: zoneId's own is not asked, and its show fails.
        {R"({"video": {"ready": true, "placements": {"rewardedVideo": {"ready": false}}}})", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        // A new engine per row clears the store, so each row's coins count from 0. It also
        // destroys the previous wallet, which is why the pointer is fetched again before makeAds.
        startEngine();
        wallet = engine->world().createObject("Wallet")->addComponent<currency>();
        AdsManager& ads = makeAds();
        configure(c.ads);
        ads.ShowVideoAdAndNetworkRewarded();
        EXPECT_EQ(videoAds().showCount("rewardedVideo"), c.shown);
        // A result is queued even when the show fails, as in the last row with 0 shown. The
        // failure reaches the facade on the next frame, pays nothing and starts no network load,
        // so the fallback depends on readiness and not on the outcome.
        EXPECT_EQ(videoAds().pendingResults(), 1);
        frames(1);
        EXPECT_EQ(wallet->coins, c.coins);
        EXPECT_EQ(networkAds().loadRequests(AdChannel::RewardedVideo), 0);
    }
}

TEST_F(AdsManagerTest, RewardedVideoFallsBackToTheNetwork) {
    AdsManager& ads = makeAds();
    configure(R"({"video": {"ready": false}})");
    // With neither side ready, this call only requests a network load. The same call after the
    // load has arrived shows the ad instead, so the load count stays at 1 across both calls, and
    // the 200 coins come one frame after the show.
    ads.ShowVideoAdAndNetworkRewarded();
    frames(1);
    EXPECT_EQ(wallet->coins, 0);
    EXPECT_EQ(networkAds().pendingLoads(AdChannel::RewardedVideo), 1);
    EXPECT_EQ(networkAds().shows(AdChannel::RewardedVideo), 0);

    waitForLoads();
    ASSERT_TRUE(networkAds().isRewardedVideoReady());
    EXPECT_EQ(wallet->coins, 0);  // loading pays nothing
    ads.ShowVideoAdAndNetworkRewarded();
    EXPECT_EQ(networkAds().shows(AdChannel::RewardedVideo), 1);
    EXPECT_EQ(networkAds().loadRequests(AdChannel::RewardedVideo), 1);
    frames(1);
    EXPECT_EQ(wallet->coins, 200);
}

TEST_F(AdsManagerTest, OnlyOnRewardedCredits) {
    AdsManager& ads = makeAds();
    struct Case {
        const char* event;
        int coins;
    } cases[] = {{"onAdLoaded", 0}, {"onAdOpened", 0}, {"onAdClosed", 0}, {"onAdFailedToLoad", 0}, {"onRewarded", 200}};
    // Updated at the end of each row, so each expectation is the gain from that one event and not
    // the running total.
    int before = wallet->coins;
    // The SDK's event lines, not the run's account (which also tells of the reward).
    auto eventLines = [&] {
        int n = 0;
        // The comparison yields 0 or 1, so n counts the entries whose level is not Narrative.
        for (const LogEntry& e : engine->log().entries()) n += e.level != LogLevel::Narrative;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const int logLines = eventLines();
        ads.onRewardedVideoEvent(c.event, "unit");
        EXPECT_EQ(wallet->coins - before, c.coins);
        EXPECT_EQ(eventLines(), logLines + 1);  // every event is logged
        before = wallet->coins;
    }
    EXPECT_EQ(store().getInt("coins"), 200);
}

TEST_F(AdsManagerTest, EveryInterstitialRequestLoadsAndEveryArrivalIsShown) {
    AdsManager& ads = makeAds();
    // The second request comes while the first is still loading and is not merged with it: 2 loads
    // give 2 shows once both have arrived.
    ads.ShowInterstitial();
    ads.ShowInterstitial();
    EXPECT_EQ(networkAds().loadRequests(AdChannel::Interstitial), 2);
    EXPECT_EQ(networkAds().shows(AdChannel::Interstitial), 0);
    waitForLoads();
    EXPECT_EQ(networkAds().shows(AdChannel::Interstitial), 2);

    // A load asked for on its own is shown on arrival too.
    ads.LoadInterstitial();
    waitForLoads();
    EXPECT_EQ(networkAds().shows(AdChannel::Interstitial), 3);
    EXPECT_EQ(networkAds().loadRequests(AdChannel::Interstitial), 3);
}

TEST_F(AdsManagerTest, BannersUseTheirSizePositionAndInstanceName) {
    struct Case {
        void (AdsManager::*op)();
        BannerSize size;
        BannerPosition position;
    } cases[] = {
        {&AdsManager::ShowSmartBannerAtBottom, BannerSize::SmartBanner, BannerPosition::BottomCenter},
        {&AdsManager::ShowSmartBannerAtTop, BannerSize::SmartBanner, BannerPosition::TopCenter},
        {&AdsManager::ShowBannerAtBottom, BannerSize::Banner, BannerPosition::BottomCenter},
        {&AdsManager::ShowBannerAtTopCenter, BannerSize::Banner, BannerPosition::TopCenter},
    };
    AdsManager& ads = makeAds();
    for (const Case& c : cases) {
        (ads.*c.op)();
        waitForLoads();
        const auto banner = networkAds().banner("defaultBanner");
        ASSERT_TRUE(banner.has_value());
        EXPECT_EQ(banner->unitId, ads.BannerID);
        EXPECT_EQ(banner->size, c.size);
        EXPECT_EQ(banner->position, c.position);
        EXPECT_EQ(banner->margin, 0);
        // Comparing the whole list also proves that no banner from an earlier row is still up.
        EXPECT_EQ(networkAds().bannersShown(), std::vector<std::string>{"defaultBanner"});
        ads.HideBanner();
        EXPECT_TRUE(networkAds().bannersShown().empty());
    }
    // With nothing up, hiding asks for both names and changes nothing.
    ads.HideBanner();
    // HideBanner removes both names each time. In the four rows defaultBanner was up, so only this
    // last call finds it missing, giving 1. Nothing here ever shows mybanner, so the four rows
    // plus this call give 5.
    EXPECT_EQ(logCount("[engine] network ads: remove banner defaultBanner: none up"), 1);
    EXPECT_EQ(logCount("[engine] network ads: remove banner mybanner: none up"), 5);
}

TEST_F(AdsManagerTest, NativeBannerIs728By60AtTheBottom) {
    AdsManager& ads = makeAds();
    ads.ShowNativeAdvance();
    waitForLoads();
    // The native banner has its own instance name, apart from the two that HideBanner removes, so
    // it is taken down with RemoveNativeAdvance.
    const auto native = networkAds().banner("defaultNativeBanner");
    ASSERT_TRUE(native.has_value());
    EXPECT_TRUE(native->up);
    EXPECT_EQ(native->channel, AdChannel::NativeBanner);
    EXPECT_EQ(native->unitId, ads.NativeAdvanceID);
    EXPECT_EQ(native->width, 728);
    EXPECT_EQ(native->height, 60);
    EXPECT_EQ(native->position, BannerPosition::BottomCenter);
    ads.RemoveNativeAdvance();
    EXPECT_TRUE(networkAds().bannersShown().empty());
}

TEST_F(AdsManagerTest, EventsForAGoneFacadeAreDropped) {
    AdsManager& ads = makeAds();
    ads.ShowInterstitial();
    ads.NetworkRewardedVideo();
    // Both loads are still under way when the facade is destroyed. The frame that follows lets the
    // destruction take effect before they arrive, and from here on the ads reference must not be
    // used.
    engine->destroy(&ads.gameObject());
    frames(1);
    EXPECT_FALSE(AdsManager::Instance);
    waitForLoads();
    EXPECT_EQ(networkAds().shows(AdChannel::Interstitial), 0);  // no handler left to show it
    EXPECT_EQ(wallet->coins, 0);
}

}  // namespace
}  // namespace hunt::test
