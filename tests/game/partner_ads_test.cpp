/*
 * Drives the ad manager's interstitial and banner through load, show, close, failure and teardown,
 * and reads the results from the ad service's request counts, the log and the manager's own flags.
 * The fixture scene starts one interstitial load before a test body runs, so expected interstitial
 * counts begin at 1, not 0. Tests then step time past the load or the reload wait and look again.
 * A separate case checks how JSON settings merge into the ad configuration and how bad input is
 * refused.
 */
#include <string>

#include <gtest/gtest.h>

#include "ads/PartnerAdsManager.h"
#include "game_fixture.h"
#include "platform/ads/ad_config.h"
#include "platform/ads/advert_presenter.h"
#include "platform/ads/social_ad_service.h"
#include "platform/runtime/config.h"

namespace hunt::test {
namespace {

class PartnerAdsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The base set-up has to come first, since the scene loads into the engine it prepares.
        // The single frame lets the scene's manager set Instance and request its first
        // interstitial, which is then still in flight.
        loadFixture("partner_ads");
        frames(1);
    }
    // The fatal assertion leaves only this helper, not the calling test, so a rejected
    // configuration is reported and the test carries on with the old settings.
    void configure(const std::string& json) {
        std::string error;
        ASSERT_TRUE(configureAdsFromJson(json, error)) << error;
    }
    // Needs a live Instance. Once the owner has been destroyed, test Instance itself instead of
    // calling this.
    PartnerAdsManager& manager() { return *PartnerAdsManager::Instance; }
    int interstitialLoads() const { return socialAds().loadRequests(SocialAdKind::Interstitial); }
    /// The shipped loads take 0.5 s; this is comfortably past one.
    void waitForLoad() { seconds(0.6); }
};

TEST_F(PartnerAdsTest, StartsLoadingAnInterstitialForTheConfiguredPlacement) {
    ASSERT_TRUE(PartnerAdsManager::Instance);
    EXPECT_EQ(manager().PARTNER_INT_ID, engine->config().getString("/ads/ids/PARTNER_INT_ID"));
    EXPECT_FALSE(manager().PARTNER_INT_ID.empty());
    EXPECT_EQ(manager().interstitialAd->placementId(), manager().PARTNER_INT_ID);
    EXPECT_EQ(interstitialLoads(), 1);
    EXPECT_FALSE(manager().isLoaded);
    waitForLoad();
    EXPECT_TRUE(manager().isLoaded);
    EXPECT_EQ(logCount("Interstitial ad loaded."), 1);
}

TEST_F(PartnerAdsTest, SecondManagerInALaterSceneRemovesItselfAndTheFirstKeepsWorking) {
    // Kept as a plain pointer so that the identity check after the second scene load compares
    // against the original manager, not whatever Instance holds by then.
    PartnerAdsManager* first = PartnerAdsManager::Instance.get();
    waitForLoad();
    loadFixture("partner_ads");  // the same scene again: its manager is a second one
    frames(2);
    EXPECT_EQ(PartnerAdsManager::Instance.get(), first);
    EXPECT_EQ(interstitialLoads(), 1) << "the second manager must not load anything";
    int managers = 0;
    // Adds one for each non-null entry, so the sum is the number of managers left in the world.
    for (Component* c : engine->world().findAll(*typeInfoOf<PartnerAdsManager>())) managers += c != nullptr;
    EXPECT_EQ(managers, 1);
    first->showInterstitial();
    frames(2);
    EXPECT_EQ(socialAds().interstitialsShown(), 1);
    EXPECT_EQ(logCount("Interstitial ad close."), 1);
}

TEST_F(PartnerAdsTest, ShowBeforeTheLoadArrivesStartsAnotherLoadAndShowsNothing) {
    manager().showInterstitial();
    // One request from the scene start plus one from this call.
    EXPECT_EQ(interstitialLoads(), 2);
    EXPECT_EQ(socialAds().interstitialsShown(), 0);
    waitForLoad();
    // Only the replacing interstitial reports.
    EXPECT_EQ(logCount("Interstitial ad loaded."), 1);
    EXPECT_TRUE(manager().isLoaded);
    EXPECT_EQ(socialAds().interstitialsShown(), 0);
}

TEST_F(PartnerAdsTest, ClosingReloadsAfterFifteenSecondsOfGameTime) {
    waitForLoad();
    manager().showInterstitial();
    EXPECT_FALSE(manager().isLoaded);
    frames(2);  // closed (headless it plays through at once)
    ASSERT_EQ(logCount("Interstitial ad close."), 1);
    EXPECT_EQ(interstitialLoads(), 1);
    // The two frames above add 0.04 s, so this reaches about 14.84 s, just short of the 15 s wait;
    // the next 0.4 s carries it to about 15.24 s.
    seconds(14.8);
    EXPECT_EQ(interstitialLoads(), 1);
    seconds(0.4);
    EXPECT_EQ(interstitialLoads(), 2);

    // Game time: at scale 0.1 the next wait takes ten times as long in real time.
    waitForLoad();
    manager().showInterstitial();
    frames(2);
    engine->time().timeScale = 0.1f;
    // At scale 0.1 these 15.5 s are only 1.55 s of game time. The 135 s below add 13.5 s, and with
    // the two full-speed frames after the show the total is about 15.09 s, just past the wait.
    seconds(15.5);
    EXPECT_EQ(interstitialLoads(), 2);
    seconds(135);
    EXPECT_EQ(interstitialLoads(), 3);
}

TEST_F(PartnerAdsTest, ShowWithinTheReloadWaitLoadsAtOnceAndTheWaitLoadsAgain) {
    waitForLoad();
    manager().showInterstitial();
    frames(2);
    seconds(5);
    manager().showInterstitial();  // nothing loaded: a load at once
    EXPECT_EQ(interstitialLoads(), 2);
    // The early show does not cancel or restart the wait: 5 s plus 10.5 s is 15.5 s since the
    // close, so the third request comes from the original wait.
    seconds(10.5);
    EXPECT_EQ(interstitialLoads(), 3);
}

TEST_F(PartnerAdsTest, FailedLoadIsLoggedWithItsErrorAndNotRetried) {
    // The scene's first load is already requested here, so the explicit load below is request 2.
    // It replaces the first, which is why the failure is logged once and not twice.
    configure(R"({"social": {"interstitial": {"fill": false}, "error": "Network unreachable"}})");
    manager().loadInterstitial();
    waitForLoad();
    EXPECT_EQ(logCount("Interstitial ad failed to load with error: Network unreachable"), 1);
    EXPECT_FALSE(manager().isLoaded);
    // Twice the 15 s reload wait that follows a close, so a retry on that schedule would show up
    // as a third request.
    seconds(30);
    EXPECT_EQ(interstitialLoads(), 2);
    manager().showInterstitial();  // asks again instead of showing
    EXPECT_EQ(interstitialLoads(), 3);
    EXPECT_EQ(socialAds().interstitialsShown(), 0);
}

TEST_F(PartnerAdsTest, BannerComesUpAtTheTopOnlyWhenEnabled) {
    // With the flag off the call must stop before it creates a view or asks for a banner, hence
    // both the null view and the zero count.
    manager().isHasBanner = false;
    manager().showBanner();
    EXPECT_FALSE(manager().adView);
    EXPECT_EQ(socialAds().loadRequests(SocialAdKind::Banner), 0);

    manager().isHasBanner = true;
    manager().showBanner();
    ASSERT_TRUE(manager().adView);
    EXPECT_EQ(manager().adView->placementId(), engine->config().getString("/ads/ids/PARTNER_BANNER_ID"));
    EXPECT_TRUE(manager().adView->registered());
    waitForLoad();
    EXPECT_EQ(logCount("Ad view loaded."), 1);
    EXPECT_TRUE(manager().adView->onScreen());
    // The loaded banner is also listed with the house advert presenter, where its top or bottom
    // placement can be read.
    ASSERT_EQ(houseAdverts().banners().size(), 1u);
    EXPECT_TRUE(houseAdverts().banners()[0].top);

    // A second banner replaces the first instead of stacking a view nobody can take down.
    manager().showBanner();
    waitForLoad();
    EXPECT_EQ(socialAds().bannersOnScreen(), 1);
    manager().hideBanner();
    EXPECT_FALSE(manager().adView);
    EXPECT_EQ(socialAds().bannersOnScreen(), 0);
    EXPECT_TRUE(houseAdverts().banners().empty());
    manager().hideBanner();  // nothing up: nothing happens
}

TEST_F(PartnerAdsTest, CallbacksGoQuietOnceTheOwnerIsGone) {
    manager().showInterstitial();  // a load is on its way
    // Destroys the owner while its load is pending, then waits past the arrival time. The late
    // result must find no manager to log through, and Instance must read as empty.
    engine->destroy(&manager().gameObject());
    waitForLoad();
    EXPECT_EQ(logCount("Interstitial ad loaded."), 0);
    EXPECT_FALSE(PartnerAdsManager::Instance);
}

TEST(SocialAdConfigTest, MergesAndRejectsBadKeysWhole) {
    SocialAdConfig config;
    std::string error;
    // The fill setting sits under one kind, so banners keep their default, while loadSeconds sits
    // at the top level and therefore reaches banners too.
    ASSERT_TRUE(mergeSocialAdConfig(R"({"interstitial": {"fill": false}, "loadSeconds": 2})", config, error)) << error;
    EXPECT_FALSE(config.fillFor(SocialAdKind::Interstitial));
    EXPECT_TRUE(config.fillFor(SocialAdKind::Banner));
    EXPECT_EQ(config.loadSecondsFor(SocialAdKind::Banner), 2);
    ASSERT_TRUE(mergeSocialAdConfig(R"({"fill": true})", config, error));
    EXPECT_TRUE(config.fillFor(SocialAdKind::Interstitial)) << "a service-wide fill drops the kind's override";

    // Each input fails for a different reason: misspelt key, number for a boolean, negative time,
    // number for a text, an array as root, and truncated JSON. Comparing with this copy shows that
    // a refused merge leaves no partial change.
    const SocialAdConfig before = config;
    for (const char* bad : {R"({"fil": true})", R"({"banner": {"fill": 1}})", R"({"loadSeconds": -1})",
                            R"({"error": 3})", R"([1])", "{"}) {
        EXPECT_FALSE(mergeSocialAdConfig(bad, config, error)) << bad;
        EXPECT_EQ(config, before) << bad;
    }
    EXPECT_FALSE(configureAdsFromJson(R"({"social": {"banner": {"x": 1}}})", error));
    // The error gives the full path from the root of the document, including the social section,
    // so the bad key can be found in a larger file.
    EXPECT_EQ(error, "/social/banner/x: unknown key");
}

}  // namespace
}  // namespace hunt::test
