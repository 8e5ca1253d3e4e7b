/*
 * Exercises the advert services together with the presenter they share, on time that the tests
 * move by hand. A show call puts an advert in `houseAdverts()`, where `tick` runs its countdown
 * and `close` or `click` takes it down; the outcome reaches the game's callbacks only at a later
 * `deliver`. The two clocks are separate: `deliver` gives the services a real time, while `tick`
 * gives the advert on screen the seconds it was watched. The services and the presenter are
 * reached through global accessors, so state outlives a test unless it is reset. A test therefore
 * resets first, then sets the presenting mode and initializes the services it uses.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/ad_config.h"
#include "platform/ads/advert_presenter.h"
#include "platform/ads/mediation_ad_service.h"
#include "platform/ads/network_ad_service.h"
#include "platform/ads/social_ad_service.h"
#include "platform/ads/video_ad_service.h"

namespace hunt {
namespace {

// In a window every shown advert is a house advert: its end reaches the service only once the
// player closes it. These drive the presenter as the window does, without one.
class HouseAdvertTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetAll();
        houseAdverts().setPresenting(true);
        networkAds().initialize("app", AdProperties{});
        // Only the event name is kept; the second string is dropped. The handlers capture this
        // fixture, so they must not be called once it is gone.
        for (AdChannel c : {AdChannel::Banner, AdChannel::Interstitial, AdChannel::RewardedVideo, AdChannel::NativeBanner})
            networkAds().setHandler(c, [this](const std::string& name, const std::string&) { events.push_back(name); });
        videoAds().initialize("game", false);
    }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        videoAds().reset();
        networkAds().reset();
        mediationAds().reset();
        socialAds().reset();
        houseAdverts().reset();
    }
    /// One frame of the services at real time `t`.
    void deliver(double t) {
        // The presenter is not ticked here, so delivering a late time never shortens an advert's
        // countdown.
        networkAds().deliver(t);
        videoAds().deliver(t);
        mediationAds().deliver(t);
        socialAds().deliver(t);
    }
    /// A network advert of `channel` loaded and ready, a second of real time later.
    void loadNetwork(AdChannel channel) {
        // Every channel other than Interstitial takes the rewarded video path, so pass only those
        // two.
        if (channel == AdChannel::Interstitial) networkAds().loadInterstitial("unit");
        else networkAds().loadRewardedVideo("unit");
        // Delivers at the current clock and again a second later, so a first call runs at 0 and 1
        // and leaves `clock` at 1. Times passed to `deliver` by hand afterwards should be later
        // than that.
        deliver(clock);
        deliver(clock += 1);
        // Drops whatever loading reported, so a test compares only the events of its show.
        events.clear();
    }
    double clock = 0;

    std::vector<std::string> events;
};

TEST_F(HouseAdvertTest, InterstitialClosesOnlyWhenThePlayerClosesItAfterItsWait) {
    loadNetwork(AdChannel::Interstitial);
    networkAds().showInterstitial();
    deliver(1.1);
    EXPECT_EQ(events, (std::vector<std::string>{"onAdOpened"}));
    ASSERT_TRUE(houseAdverts().current());
    EXPECT_EQ(houseAdverts().current()->format, AdvertFormat::Interstitial);
    EXPECT_FALSE(houseAdverts().close()) << "the close button waits for the countdown";
    // Together with the 0.2 below this makes 5.1 s: the button is still locked at 4.9, and past
    // the end `remaining` stops at 0 instead of going to -0.1.
    houseAdverts().tick(4.9);
    EXPECT_FALSE(houseAdverts().canClose());
    // Nearly five more seconds of service time with no tick: the advert stays up and no close
    // event is sent.
    deliver(6);
    EXPECT_EQ(events.size(), 1u);
    houseAdverts().tick(0.2);
    EXPECT_DOUBLE_EQ(houseAdverts().remaining(), 0);
    EXPECT_TRUE(houseAdverts().close());
    EXPECT_FALSE(houseAdverts().current());
    // Closing only takes the advert off the screen; this delivery is what carries `onAdClosed` to
    // the handler.
    deliver(6.1);
    EXPECT_EQ(events, (std::vector<std::string>{"onAdOpened", "onAdClosed"}));
}

TEST_F(HouseAdvertTest, RewardsArePaidOnlyForAdvertsWatchedToTheEnd) {
    struct Case {
        const char* name;
        double watched;  // seconds before the player closes it
        bool rewarded;
    };
    // The reward needs the full 10 s: 9 pays nothing and exactly 10 pays. `clock` runs on through
    // the cases, so they deliver their results at 1.1, 2.2 and 3.3.
    for (const Case& c : {Case{"closed at once", 0, false}, Case{"closed a second early", 9, false},
                          Case{"watched", 10, true}}) {
        SCOPED_TRACE(c.name);
        events.clear();
        loadNetwork(AdChannel::RewardedVideo);
        networkAds().showRewardedVideo();
        houseAdverts().tick(c.watched);
        ASSERT_TRUE(houseAdverts().close()) << "a rewarded video can be left at any time";
        deliver(clock += 0.1);
        const bool paid = std::find(events.begin(), events.end(), "onRewarded") != events.end();
        EXPECT_EQ(paid, c.rewarded);
        // The close is reported last, after the reward when there is one.
        EXPECT_EQ(events.back(), "onAdClosed");
    }
}

TEST_F(HouseAdvertTest, VideoResultWaitsForThePanelAndASkipBeforeTheEndIsSkipped) {
    std::vector<ShowResult> results;
    // Each show appends to the same list, so the final comparison checks the order of the results
    // as well as their values.
    auto show = [&] { videoAds().show({}, [&](ShowResult r) { results.push_back(r); }); };
    show();
    deliver(0);
    EXPECT_TRUE(results.empty()) << "no result while the advert is on screen";
    houseAdverts().tick(3);  // skippable after 3 s of its 8
    ASSERT_TRUE(houseAdverts().close());
    deliver(0.1);
    show();
    houseAdverts().tick(8);
    houseAdverts().close();
    deliver(0.2);
    // A configured failure stays a failure, whenever it is closed.
    std::string error;
    ASSERT_TRUE(configureAdsFromJson(R"({"video": {"result": "Failed"}})", error)) << error;
    show();
    // Watched for the full 8 s, just like the Finished one before it, so only the configured
    // result can make the difference.
    houseAdverts().tick(8);
    houseAdverts().close();
    deliver(0.3);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished, ShowResult::Failed}));
}

TEST_F(HouseAdvertTest, AdvertsWaitTheirTurnAndAHeldResultKeepsLaterOnesBehindIt) {
    std::vector<ShowResult> results;
    videoAds().show({}, [&](ShowResult r) { results.push_back(r); });
    loadNetwork(AdChannel::Interstitial);
    networkAds().showInterstitial();
    // `waiting` counts the adverts behind the one on screen, not that one itself.
    EXPECT_EQ(houseAdverts().waiting(), 1);
    EXPECT_EQ(houseAdverts().current()->format, AdvertFormat::Video);
    // The 8 s go to the video alone; the interstitial queued behind it gains nothing from them.
    houseAdverts().tick(8);
    houseAdverts().close();
    EXPECT_EQ(houseAdverts().current()->format, AdvertFormat::Interstitial);
    EXPECT_DOUBLE_EQ(houseAdverts().current()->elapsed, 0) << "the next advert's countdown starts when it shows";
    // One delivery brings both the video's held result and the interstitial's opening. There is no
    // `onAdClosed` yet because the interstitial is still up.
    deliver(2);
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished}));
    EXPECT_EQ(events, (std::vector<std::string>{"onAdOpened"}));
}

TEST_F(HouseAdvertTest, MediationAndSocialAdvertsAreHeldToo) {
    MediationAdService& m = mediationAds();
    m.initialize();
    int rewards = 0, closes = 0;
    m.addRewardVideoValidatedHandler([&](const MediationReward&) { ++rewards; });
    m.addAdClosedHandler([&](const MediationAdEvent&) { ++closes; });
    m.load(MediationAdKind::RewardedVideo, "default");
    // Polls in half-second steps and gives up at 20 s, so an advert that never loads fails the
    // assertion below instead of looping forever.
    for (double t = 0; t < 20 && !m.isAvailable(MediationAdKind::RewardedVideo, "default"); t += 0.5) deliver(t);
    ASSERT_TRUE(m.isAvailable(MediationAdKind::RewardedVideo, "default"));
    m.show(MediationAdKind::RewardedVideo, "default");
    deliver(30);
    EXPECT_EQ(closes, 0);
    houseAdverts().close();  // left at once: no reward
    deliver(31);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);

    auto ad = socialAds().createInterstitial("p");
    bool closed = false;
    ad->onClosed = [&] { closed = true; };
    ad->load();
    deliver(40);
    deliver(41);
    ASSERT_TRUE(ad->isLoaded());
    ad->show();
    deliver(42);
    EXPECT_FALSE(closed);
    houseAdverts().tick(5);
    houseAdverts().close();
    deliver(43);
    EXPECT_FALSE(closed) << "an advert registered with no object reports to no one";
}

// A mediation native advert goes on screen as a card once its picture arrives; only a press on its
// call to action reaches the SDK as a click, and only when the card closes. Headless: no card, no click.
TEST_F(HouseAdvertTest, MediationNativeAdvertIsACardWhoseCallToActionIsTheClick) {
    MediationAdService& m = mediationAds();
    int clicks = 0;
    // Moves the caller's `t` forward as it polls, so later deliveries continue from there. `end`
    // is fixed before the loop, which limits the wait to 20 s; the result tests false if no advert
    // came.
    auto fetch = [&](double& t) {
        m.loadNativeAd(NativeAdFormat::LargeSquare, "nad");
        for (const double end = t + 20; t < end && !m.nativeAd(NativeAdFormat::LargeSquare, "nad"); t += 0.5) deliver(t);
        return m.nativeAd(NativeAdFormat::LargeSquare, "nad");
    };
    struct Case {
        bool presenting;
        bool pressOpen;
        int clicks;
    };
    for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, false, 0}}) {
        SCOPED_TRACE(testing::Message() << "presenting " << c.presenting << ", open " << c.pressOpen);
        resetAll();
        houseAdverts().setPresenting(c.presenting);
        m.initialize();
        clicks = 0;
        m.addAdClickedHandler([&](const MediationAdEvent& e) {
            EXPECT_EQ(e.adType, "NATIVE_AD");
            ++clicks;
        });
        double t = 0;
        const MediationNativeAd ad = fetch(t);
        ASSERT_TRUE(ad);
        m.loadNativeImage(ad);
        m.loadNativeImage(ad);  // asked twice before it arrives: still one card
        EXPECT_FALSE(houseAdverts().current()) << "no card before its picture";
        for (const double end = t + 2; t < end; t += 0.1) deliver(t);
        ASSERT_TRUE(m.nativeImage(ad).loaded);
        if (!c.presenting) {
            EXPECT_FALSE(houseAdverts().current());
        } else {
            ASSERT_TRUE(houseAdverts().current());
            EXPECT_EQ(houseAdverts().current()->format, AdvertFormat::Native);
            EXPECT_EQ(houseAdverts().waiting(), 0);
            EXPECT_TRUE(houseAdverts().canClose()) << "a native card has no wait";
            m.loadNativeImage(ad);
            EXPECT_EQ(houseAdverts().waiting(), 0) << "one card while it is up";
            deliver(t += 1);
            EXPECT_EQ(clicks, 0) << "nothing reaches the game while the card is up";
            // Either press takes the card down at once, but the click is not counted until the
            // delivery below.
            EXPECT_TRUE(c.pressOpen ? houseAdverts().click() : houseAdverts().close());
            EXPECT_FALSE(houseAdverts().current());
        }
        deliver(t += 1);
        EXPECT_EQ(clicks, c.clicks);
        // The service's own count has to match the handler's. The first case leaves it at 1 and
        // the second expects 0, so `resetAll` must clear it between passes.
        EXPECT_EQ(m.nativeClicks(), c.clicks);
        if (c.presenting) {
            // This leaves a card on screen at the end of the pass. The next pass expects none
            // before its picture arrives, so it depends on `resetAll` dropping this one.
            m.loadNativeImage(ad);  // its picture is here: the next ask shows the card at once
            EXPECT_TRUE(houseAdverts().current());
        }
    }
    // Only a native card has a call to action: an interstitial stays up.
    resetAll();
    // The reset also undid the fixture's setup, so presenting and the network service are set up
    // again. The event handlers are left out because only the presenter is checked here.
    houseAdverts().setPresenting(true);
    networkAds().initialize("app", AdProperties{});
    loadNetwork(AdChannel::Interstitial);
    networkAds().showInterstitial();
    ASSERT_TRUE(houseAdverts().current());
    EXPECT_FALSE(houseAdverts().click());
    EXPECT_TRUE(houseAdverts().current());
}

TEST_F(HouseAdvertTest, BannersAreListedWhileUpAndNotHeld) {
    networkAds().showBanner("b", BannerSize::Banner, BannerPosition::TopCenter, 0, "defaultBanner");
    networkAds().showNativeBanner("n", 728, 60, BannerPosition::BottomCenter, 0, "defaultNativeBanner");
    deliver(0);
    deliver(1);
    ASSERT_EQ(houseAdverts().banners().size(), 2u);
    EXPECT_TRUE(houseAdverts().banners()[0].top);
    EXPECT_EQ(houseAdverts().banners()[1].format, AdvertFormat::Native);
    EXPECT_FALSE(houseAdverts().current()) << "a banner does not block the game";
    // Dismissing marks the banner but keeps its entry in the list, so the indexes stay valid;
    // `removeBanner` is what takes an entry out.
    houseAdverts().dismissBanner(houseAdverts().banners()[0].id);
    EXPECT_TRUE(houseAdverts().banners()[0].dismissed);
    networkAds().removeBanner("defaultBanner");
    networkAds().removeBanner("defaultNativeBanner");
    EXPECT_TRUE(houseAdverts().banners().empty());
}

TEST_F(HouseAdvertTest, HeadlessNothingWaits) {
    houseAdverts().setPresenting(false);
    loadNetwork(AdChannel::RewardedVideo);
    networkAds().showRewardedVideo();
    // With nothing presented, a single delivery runs the whole sequence through to a paid reward,
    // without a tick or a close.
    deliver(2);
    EXPECT_EQ(events, (std::vector<std::string>{"onAdOpened", "onRewarded", "onAdClosed"}));
    EXPECT_FALSE(houseAdverts().current());
}

TEST_F(HouseAdvertTest, PicturesTakeTurnsAndTheConfigurationIsChecked) {
    std::string error;
    // The video's `skipAfter` of 6 is longer than its 4 seconds, so the advert ends up with the
    // smaller value, 4. The second picture has no title and is still accepted.
    ASSERT_TRUE(configureAdsFromJson(R"({"house": {"pictures": [{"image": "a.png", "title": "A"}, {"image": "b.png"}],
                                         "seconds": {"video": 4}, "skipAfter": {"video": 6}}})",
                                     error))
        << error;
    std::vector<int> pictures;
    // Three shows over two pictures make the index wrap: 0, 1, then 0 again.
    for (int i = 0; i < 3; ++i) {
        videoAds().show();
        pictures.push_back(houseAdverts().current()->picture);
        EXPECT_DOUBLE_EQ(houseAdverts().current()->skipAfter, 4) << "never longer than the countdown";
        houseAdverts().tick(4);
        houseAdverts().close();
    }
    EXPECT_EQ(pictures, (std::vector<int>{0, 1, 0}));
    // A rejected configuration must change nothing, so each bad one is compared with this copy.
    // They cover a picture without an image, a negative duration, a format that takes no duration,
    // and an unknown key.
    const HouseAdvertConfig before = houseAdverts().config();
    for (const char* bad : {R"({"house": {"pictures": [{"title": "no image"}]}})", R"({"house": {"seconds": {"video": -1}}})",
                            R"({"house": {"seconds": {"banner": 3}}})", R"({"house": {"colour": 1}})"}) {
        EXPECT_FALSE(configureAdsFromJson(bad, error)) << bad;
        EXPECT_EQ(houseAdverts().config(), before) << bad;
    }
}

}  // namespace
}  // namespace hunt
