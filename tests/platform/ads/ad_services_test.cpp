/*
 * Drives the process-wide video and network ad services with a hand-fed clock and checks what they
 * report, log and count. A request only queues work; events and results come out of a later
 * deliver(now), so the tests ask first, then step the time and compare whole event lists. The
 * network tests record events through handlers that write into the fixture, while the video tests
 * pass a callback with each show. Configuration goes in as JSON and is applied completely or not
 * at all, which the last tests check by comparing the state before and after a rejected text.
 * Because the services outlive a test, they are reset around each one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/ad_config.h"
#include "platform/ads/network_ad_service.h"
#include "platform/ads/video_ad_service.h"
#include "platform/runtime/log.h"

namespace hunt {
namespace {

using Events = std::vector<std::string>;

class AdServicesTest : public ::testing::Test {
protected:
    // Some tests call this again inside a loop to start each case afresh. The reset must bring
    // back the default configuration too, because configure() changes only the keys it is given.
    // It comes before attach, so both services end up writing to this fixture's log.
    void SetUp() override {
        videoAds().reset();
        networkAds().reset();
        log.clear();
        videoAds().attach(&log);
        networkAds().attach(&log);
    }
    // The handlers capture the fixture and the tests' locals, and the services were handed a
    // pointer to its log. Resetting here drops those handlers before the objects they refer to are
    // destroyed.
    void TearDown() override {
        videoAds().reset();
        networkAds().reset();
    }

    // The assertion prints the parser's message on failure. A fatal GoogleTest assertion in a
    // helper returns from the helper only, so the calling test would still run on, with its old
    // configuration.
    void configure(const std::string& adsJson) {
        std::string error;
        ASSERT_TRUE(configureAdsFromJson(adsJson, error)) << error;
    }

    /// Initialises the network and records every event as "Channel:event:msg".
    void listenToNetwork() {
        networkAds().initialize("app-1", AdProperties{.testing = true});
        for (AdChannel c : {AdChannel::Banner, AdChannel::Interstitial, AdChannel::RewardedVideo, AdChannel::NativeBanner})
            networkAds().setHandler(c, [this, c](const std::string& name, const std::string& msg) {
                events.push_back(std::string(toString(c)) + ":" + name + ":" + msg);
            });
    }

    /// Returns the events delivered by one deliver() and forgets them.
    Events deliverNetwork(double now) {
        // Anything recorded before this call is thrown away. A test that wants to prove that
        // nothing arrived inside a request must therefore look at `events` before it delivers.
        events.clear();
        networkAds().deliver(now);
        Events out;
        out.swap(events);
        return out;
    }

    // Attached to both services by address, so it has to live until TearDown has reset them.
    Log log;
    Events events;
};

// ---- network: latency and delivery point ----

TEST_F(AdServicesTest, NetworkLoadArrivesOnlyAtDeliverOnceItsLatencyHasPassed) {
    // The latency is set explicitly because the frame count below depends on it: 0.2 s at 0.02 s a
    // frame is ten frames. The deliver at time 0 gives the service its clock before the load is
    // asked for.
    configure(R"({"network": {"loadSeconds": 0.2}})");
    listenToNetwork();
    NetworkAdService& net = networkAds();
    double now = 0;
    net.deliver(now);
    net.loadInterstitial("int-1");
    EXPECT_TRUE(events.empty()) << "never inside the call that asked";
    EXPECT_FALSE(net.isInterstitialReady());

    // Ten 0.02 s frames add up to a hair under 0.2 s, which must still count as 0.2 s.
    int frames = 0;
    Events got;
    // The limit of 100 frames ends the loop if the event never comes, and the frame count check
    // then reports it. Readiness is checked on each empty frame, so the ad may not become ready
    // ahead of its event.
    while (got.empty() && frames < 100) {
        now += 0.02;
        ++frames;
        got = deliverNetwork(now);
        if (got.empty()) {
            EXPECT_FALSE(net.isInterstitialReady());
        }
    }
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(got, Events{"Interstitial:onAdLoaded:int-1"});
    EXPECT_TRUE(net.isInterstitialReady());
    EXPECT_EQ(net.pendingLoads(AdChannel::Interstitial), 0);
}

// With no deliver yet the service has no time to count from, so the latency starts at the first
// one. Counted from 0, the load would already be overdue at 1000.0. The default latency lies above
// 0.3 s and at most 0.5 s, which is why other tests deliver at 0.5 to get their loads.
TEST_F(AdServicesTest, RequestBeforeTheFirstDeliverWaitsFromThatDeliver) {
    listenToNetwork();
    networkAds().loadRewardedVideo("rv-1");
    EXPECT_TRUE(deliverNetwork(1000.0).empty());  // the engine's real clock need not start at 0
    EXPECT_TRUE(deliverNetwork(1000.3).empty());
    EXPECT_EQ(deliverNetwork(1000.5), Events{"RewardedVideo:onAdLoaded:rv-1"});
}

// Two requests for the same ad id are not merged: both count as pending, and both report in the
// same deliver. The late deliver at 5.0 shows that neither is reported twice.
TEST_F(AdServicesTest, EveryLoadRequestDeliversItsOwnEvent) {
    listenToNetwork();
    NetworkAdService& net = networkAds();
    net.deliver(0);
    net.loadInterstitial("int-1");
    net.loadInterstitial("int-1");
    EXPECT_EQ(net.loadRequests(AdChannel::Interstitial), 2);
    EXPECT_EQ(net.pendingLoads(AdChannel::Interstitial), 2);
    EXPECT_EQ(deliverNetwork(0.5), (Events{"Interstitial:onAdLoaded:int-1", "Interstitial:onAdLoaded:int-1"}));
    EXPECT_EQ(net.pendingLoads(AdChannel::Interstitial), 0);
    EXPECT_TRUE(deliverNetwork(5.0).empty());
}

// Events due in one deliver come out in the order they were asked for, not the order in which they
// fell due. The rewarded load is asked for at 0 and due at 1.0; the interstitial is shown after
// the deliver at 0.02. At 1.0 the load is still reported before the open and close. A banner event
// carries the view's name, where the other channels carry the ad id.
TEST_F(AdServicesTest, EventsKeepProductionOrderAndASlowLoadHoldsBackNoOther) {
    configure(R"({"network": {"loadSeconds": 0, "rewarded": {"loadSeconds": 1}}})");
    listenToNetwork();
    NetworkAdService& net = networkAds();
    net.deliver(0);
    net.loadRewardedVideo("rv-1");
    net.loadInterstitial("int-1");
    net.showBanner("ban-1", BannerSize::Banner, BannerPosition::TopCenter, 0, "defaultBanner");
    EXPECT_EQ(deliverNetwork(0.02), (Events{"Interstitial:onAdLoaded:int-1", "Banner:onAdLoaded:defaultBanner"}));
    net.showInterstitial();
    EXPECT_EQ(deliverNetwork(1.0), (Events{"RewardedVideo:onAdLoaded:rv-1", "Interstitial:onAdOpened:int-1",
                                           "Interstitial:onAdClosed:int-1"}));
}

TEST_F(AdServicesTest, WhatAHandlerAsksForArrivesAtTheNextDeliver) {
    // Shows the interstitial on every load, as the game's facade does.
    NetworkAdService& net = networkAds();
    listenToNetwork();
    // This replaces the handler that listenToNetwork set for the channel, so each event is
    // recorded once. Calling the service from inside its own deliver is allowed, and what the show
    // produces is left for the next one.
    net.setHandler(AdChannel::Interstitial, [&](const std::string& name, const std::string& msg) {
        events.push_back("Interstitial:" + name + ":" + msg);
        if (name == "onAdLoaded") net.showInterstitial();
    });
    net.deliver(0);
    net.loadInterstitial("int-1");
    net.loadInterstitial("int-1");
    EXPECT_EQ(deliverNetwork(0.5), (Events{"Interstitial:onAdLoaded:int-1", "Interstitial:onAdLoaded:int-1"}));
    // Both shows succeed: the second onAdLoaded finds an ad ready although the first handler call
    // has already used one up.
    EXPECT_EQ(net.shows(AdChannel::Interstitial), 2);
    EXPECT_FALSE(net.isInterstitialReady());
    EXPECT_EQ(deliverNetwork(0.52), (Events{"Interstitial:onAdOpened:int-1", "Interstitial:onAdClosed:int-1",
                                            "Interstitial:onAdOpened:int-1", "Interstitial:onAdClosed:int-1"}));
}

// ---- network: fill, shows ----

TEST_F(AdServicesTest, FillDecidesEachChannelsLoadOutcome) {
    // A channel's own "fill" wins over the network-wide one, and a channel without one follows it.
    // In the last case the network has no fill, but the rewarded channel turns it on for itself,
    // so only the interstitial fails.
    struct Case {
        const char* network;
        const char* interstitial;
        const char* rewarded;
    };
    const Case cases[] = {
        {R"({})", "Interstitial:onAdLoaded:int-1", "RewardedVideo:onAdLoaded:rv-1"},
        {R"({"fill": false})", "Interstitial:onAdFailedToLoad:int-1: no fill",
         "RewardedVideo:onAdFailedToLoad:rv-1: no fill"},
        {R"({"interstitial": {"fill": false}})", "Interstitial:onAdFailedToLoad:int-1: no fill",
         "RewardedVideo:onAdLoaded:rv-1"},
        {R"({"fill": false, "rewarded": {"fill": true}})", "Interstitial:onAdFailedToLoad:int-1: no fill",
         "RewardedVideo:onAdLoaded:rv-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        // Without a fresh start, the "fill": false of the second case would still hold in the
        // third, where the rewarded video is expected to load.
        SetUp();
        configure(std::string(R"({"network": )") + c.network + "}");
        listenToNetwork();
        NetworkAdService& net = networkAds();
        net.deliver(0);
        net.loadInterstitial("int-1");
        net.loadRewardedVideo("rv-1");
        EXPECT_EQ(deliverNetwork(0.5), (Events{c.interstitial, c.rewarded}));
        // The expected readiness is read off the expected event: "onAdFailedToLoad" does not
        // contain "onAdLoaded", so the search tells the two outcomes apart.
        EXPECT_EQ(net.isInterstitialReady(), std::string(c.interstitial).find("onAdLoaded") != std::string::npos);
        EXPECT_EQ(net.isRewardedVideoReady(), std::string(c.rewarded).find("onAdLoaded") != std::string::npos);
    }
}

// The handler is set by hand because listenToNetwork would initialise the network. The failure is
// not reported at once or at the first deliver; it waits out the latency like a successful load.
TEST_F(AdServicesTest, LoadBeforeInitializeFails) {
    networkAds().setHandler(AdChannel::Interstitial, [&](const std::string& name, const std::string& msg) {
        events.push_back(name + ":" + msg);
    });
    networkAds().loadInterstitial("int-1");
    networkAds().deliver(0);
    EXPECT_EQ(deliverNetwork(0.5), Events{"onAdFailedToLoad:int-1: not initialized"});
    EXPECT_FALSE(networkAds().isInterstitialReady());
}

TEST_F(AdServicesTest, ShowingAnInterstitialOpensClosesAndUsesItUp) {
    listenToNetwork();
    NetworkAdService& net = networkAds();
    // Showing with nothing loaded only logs a line. It is not counted as a show, so the total
    // below stays at 1 after three calls.
    net.showInterstitial();
    EXPECT_EQ(log.count("[engine] network ads: interstitial not ready"), 1);
    net.deliver(0);
    net.loadInterstitial("int-1");
    deliverNetwork(0.5);

    net.showInterstitial();
    EXPECT_FALSE(net.isInterstitialReady());
    EXPECT_TRUE(events.empty());
    net.showInterstitial();  // used up by the first show
    EXPECT_EQ(deliverNetwork(0.52), (Events{"Interstitial:onAdOpened:int-1", "Interstitial:onAdClosed:int-1"}));
    EXPECT_EQ(net.shows(AdChannel::Interstitial), 1);
    EXPECT_EQ(log.count("[engine] network ads: interstitial not ready"), 2);
}

// The reward comes between open and close, and only if the configuration says the video runs to
// its end. The second show finds the ad used up, so it adds neither events nor a second reward.
TEST_F(AdServicesTest, RewardedVideoRewardsOncePerShowWhenItCompletes) {
    for (bool completes : {true, false}) {
        SCOPED_TRACE(completes);
        SetUp();
        configure(std::string(R"({"network": {"rewarded": {"completes": )") + (completes ? "true" : "false") + "}}}");
        listenToNetwork();
        NetworkAdService& net = networkAds();
        net.deliver(0);
        net.loadRewardedVideo("rv-1");
        deliverNetwork(0.5);
        net.showRewardedVideo();
        net.showRewardedVideo();
        Events expected{"RewardedVideo:onAdOpened:rv-1"};
        if (completes) expected.push_back("RewardedVideo:onRewarded:rv-1");
        expected.push_back("RewardedVideo:onAdClosed:rv-1");
        EXPECT_EQ(deliverNetwork(0.52), expected);
        EXPECT_FALSE(net.isRewardedVideoReady());
        EXPECT_TRUE(deliverNetwork(2.0).empty());
    }
}

// The optional last argument tells whether the handler's owner is still alive, and it is asked at
// delivery, not at the request. Once it says no, the handler is removed for good, while the ad
// itself still becomes ready.
TEST_F(AdServicesTest, DeadOwnersHandlerIsDroppedUncalled) {
    networkAds().initialize("app-1", {});
    bool alive = true;
    int calls = 0;
    networkAds().setHandler(
        AdChannel::Interstitial, [&](const std::string&, const std::string&) { ++calls; }, [&] { return alive; });
    networkAds().deliver(0);
    networkAds().loadInterstitial("int-1");
    alive = false;
    networkAds().deliver(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(networkAds().isInterstitialReady()) << "the SDK's state moves on without a listener";
    EXPECT_EQ(log.count("interstitial handler dropped"), 1);

    alive = true;  // dropped for good: a recycled owner must register again
    networkAds().loadInterstitial("int-1");
    networkAds().deliver(1.0);
    EXPECT_EQ(calls, 0);

    // A video result is handled the same way: the owner is gone by the time of the deliver, so the
    // callback is skipped, but the result is still logged.
    bool videoOwnerAlive = false;
    int results = 0;
    videoAds().initialize("game-1", false);
    videoAds().show({}, [&](ShowResult) { ++results; }, [&] { return videoOwnerAlive; });
    videoAds().deliver(1.0);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(log.count("[engine] video ads: video result Finished"), 1);
}

TEST_F(AdServicesTest, ResetDropsPendingEventsAndHandlers) {
    listenToNetwork();
    networkAds().deliver(0);
    networkAds().loadInterstitial("int-1");
    networkAds().reset();
    // The network is initialised again so that a surviving load could succeed. The first deliver
    // would start the clock of a load still waiting for one, and the second, a second later, is
    // past its latency. Since the handlers are gone as well, it is the readiness check that shows
    // the load was dropped.
    networkAds().initialize("app-1", {});
    networkAds().deliver(1.0);
    networkAds().deliver(2.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(networkAds().isInterstitialReady());
    EXPECT_EQ(networkAds().loadRequests(AdChannel::Interstitial), 0);
}

// ---- network: banners ----

TEST_F(AdServicesTest, BannersComeUpWhenLoadedAndGoByName) {
    listenToNetwork();
    NetworkAdService& net = networkAds();
    net.deliver(0);
    net.showNativeBanner("nat-1", 728, 60, BannerPosition::BottomCenter, 0, "defaultNativeBanner");
    net.showBanner("ban-1", BannerSize::Banner, BannerPosition::TopCenter, 0, "loadingBanner");
    EXPECT_TRUE(net.bannersShown().empty());
    net.removeBanner("loadingBanner");  // before its load: it never reports or comes up
    // Asked again under the same name while loading: only the newer view reports.
    net.showBanner("ban-1", BannerSize::Banner, BannerPosition::TopCenter, 0, "defaultBanner");
    net.showBanner("ban-1", BannerSize::SmartBanner, BannerPosition::BottomCenter, 0, "defaultBanner");

    EXPECT_EQ(deliverNetwork(0.5),
              (Events{"NativeBanner:onAdLoaded:defaultNativeBanner", "Banner:onAdLoaded:defaultBanner"}));
    // A banner is listed only once its load has arrived, and the surviving one has the settings of
    // the newer request, hence SmartBanner below.
    EXPECT_EQ(net.bannersShown(), (std::vector<std::string>{"defaultNativeBanner", "defaultBanner"}));
    EXPECT_EQ(net.pendingLoads(AdChannel::Banner), 0);
    ASSERT_TRUE(net.banner("defaultNativeBanner"));
    EXPECT_EQ(net.banner("defaultNativeBanner")->width, 728);
    EXPECT_EQ(net.banner("defaultBanner")->size, BannerSize::SmartBanner);

    net.removeBanner("defaultBanner");
    net.removeBanner("mybanner");  // nothing of that name: nothing changes
    EXPECT_EQ(net.bannersShown(), std::vector<std::string>{"defaultNativeBanner"});
    // Banner shows count requests, not banners that came up: the removed "loadingBanner" and both
    // calls for "defaultBanner" make three.
    EXPECT_EQ(net.shows(AdChannel::Banner), 3);
    EXPECT_EQ(net.shows(AdChannel::NativeBanner), 1);
}

// A failed load leaves nothing behind under the name, so asking for the banner gives an empty
// result.
TEST_F(AdServicesTest, BannerWithoutFillNeverComesUp) {
    configure(R"({"network": {"banner": {"fill": false}}})");
    listenToNetwork();
    networkAds().deliver(0);
    networkAds().showBanner("ban-1", BannerSize::Banner, BannerPosition::BottomCenter, 0, "defaultBanner");
    EXPECT_EQ(deliverNetwork(0.5), Events{"Banner:onAdFailedToLoad:defaultBanner: no fill"});
    EXPECT_TRUE(networkAds().bannersShown().empty());
    EXPECT_FALSE(networkAds().banner("defaultBanner"));
}

// ---- video ----

TEST_F(AdServicesTest, VideoResultFollowsConfigAndArrivesAtDeliver) {
    for (const char* result : {"Finished", "Skipped", "Failed"}) {
        SCOPED_TRACE(result);
        // The log and the show counts start from zero for each result, which the exact counts of 1
        // below rely on.
        SetUp();
        configure(std::string(R"({"video": {"result": ")") + result + "\"}}");
        VideoAdService& video = videoAds();
        video.initialize("game-7", false);
        ASSERT_TRUE(video.isReady());
        std::vector<std::string> got;
        // No placement is named here, and the count for "video" below shows that the default one
        // was used. Videos have no load latency: the result comes with the next deliver, even at
        // time 0.
        video.show({}, [&](ShowResult r) { got.emplace_back(toString(r)); });
        EXPECT_TRUE(got.empty()) << "never inside show()";
        video.deliver(0);
        EXPECT_EQ(got, std::vector<std::string>{result});
        EXPECT_EQ(video.showCount(), 1);
        EXPECT_EQ(video.showCount("video"), 1);
        EXPECT_EQ(log.count("[engine] video ads: initialized game-7 (test mode off)"), 1);
        EXPECT_EQ(log.count("[engine] video ads: show video"), 1);
        EXPECT_EQ(log.count(std::string("[engine] video ads: video result ") + result), 1);
    }
}

// Both refusals, before initialising and with "ready" off, still answer through the callback at
// deliver, so a caller always gets its result. The configured "Finished" does not matter when the
// video cannot start, and a refused show is not counted.
TEST_F(AdServicesTest, VideoThatIsNotReadyFails) {
    VideoAdService& video = videoAds();
    std::vector<ShowResult> got;
    video.show("rewardedVideo", [&](ShowResult r) { got.push_back(r); });  // not initialised yet
    video.initialize("game-7", false);
    configure(R"({"video": {"ready": false, "result": "Finished"}})");
    video.show("rewardedVideo", [&](ShowResult r) { got.push_back(r); });
    video.deliver(0);
    EXPECT_EQ(got, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
    EXPECT_EQ(video.showCount("rewardedVideo"), 0);
    EXPECT_EQ(log.count("[engine] video ads: rewardedVideo not ready"), 2);
    EXPECT_EQ(log.count("[engine] video ads: rewardedVideo result Failed"), 2);
}

TEST_F(AdServicesTest, VideoResultsKeepOrderAndACallbacksShowWaitsAFrame) {
    VideoAdService& video = videoAds();
    video.initialize("game-7", false);
    configure(R"({"video": {"placements": {"rewardedVideo": {"result": "Skipped"}}}})");
    std::vector<std::string> got;
    video.show("video", [&](ShowResult r) {
        got.push_back("video " + std::string(toString(r)));
        // Asked for during a deliver, this show gets its result at the next one. The first deliver
        // therefore ends with two results and one pending, and a callback that keeps showing
        // videos cannot hold deliver in an endless loop.
        video.show("rewardedVideo", [&](ShowResult again) { got.push_back("again " + std::string(toString(again))); });
    });
    video.show("rewardedVideo", [&](ShowResult r) { got.push_back("rewardedVideo " + std::string(toString(r))); });
    video.deliver(0);
    EXPECT_EQ(got, (std::vector<std::string>{"video Finished", "rewardedVideo Skipped"}));
    EXPECT_EQ(video.pendingResults(), 1);
    video.deliver(0.02);
    EXPECT_EQ(got.back(), "again Skipped");
}

// Successive configurations add up, so the order of the steps matters. A placement's own flag
// beats the service-wide one until a later text sets the service-wide flag again, which clears the
// earlier placement flags.
TEST_F(AdServicesTest, PlacementReadinessOverridesTheServiceWideFlag) {
    VideoAdService& video = videoAds();
    video.initialize("game-7", false);
    configure(R"({"video": {"ready": true, "placements": {"rewardedVideo": {"ready": false}}}})");
    EXPECT_TRUE(video.isReady());
    EXPECT_FALSE(video.isReady("rewardedVideo"));
    EXPECT_TRUE(video.isReady("someOther"));

    configure(R"({"video": {"result": "Skipped"}})");  // other keys leave readiness alone
    EXPECT_FALSE(video.isReady("rewardedVideo"));

    configure(R"({"video": {"ready": false}})");  // every placement, earlier overrides included
    EXPECT_FALSE(video.isReady());
    configure(R"({"video": {"ready": true}})");
    EXPECT_TRUE(video.isReady("rewardedVideo"));

    // isReady() without a name asks about the default placement. Making "interstitialVideo" the
    // default turns the answer to false, while "video" is now an ordinary placement that follows
    // the service-wide flag.
    configure(R"({"video": {"defaultPlacement": "interstitialVideo",
                             "placements": {"interstitialVideo": {"ready": false}}}})");
    EXPECT_FALSE(video.isReady());
    EXPECT_TRUE(video.isReady("video"));
}

// ---- configuration ----

TEST_F(AdServicesTest, ConfigErrorsNameTheKeyAndChangeNothing) {
    struct Case {
        const char* json;
        const char* error;  // expected prefix
    };
    // Each error starts with a JSON Pointer to the offending key. In a pointer a slash inside a
    // key is written ~1, so the placement "a/b" appears as "a~1b". Errors about the whole text,
    // such as a top-level array or broken JSON, have no pointer.
    const Case cases[] = {
        {R"({"vidoe": {}})", "/vidoe: unknown key"},
        {R"({"video": {"reddy": true}})", "/video/reddy: unknown key"},
        {R"({"video": {"ready": "yes"}})", "/video/ready: expected a bool, got a string"},
        {R"({"video": {"result": "Done"}})", "/video/result: expected \"Finished\""},
        {R"({"video": {"placements": {"rewardedVideo": {"ready": 1}}}})",
         "/video/placements/rewardedVideo/ready: expected a bool"},
        {R"({"video": {"placements": {"a/b": {"shown": 1}}}})", "/video/placements/a~1b/shown: unknown key"},
        {R"({"video": {"defaultPlacement": ""}})", "/video/defaultPlacement: "},
        {R"({"video": true})", "/video: expected an object, got a bool"},
        {R"({"network": {"loadSeconds": -1}})", "/network/loadSeconds: "},
        {R"({"network": {"fill": null}})", "/network/fill: expected a bool, got null"},
        {R"({"network": {"rewarded": {"completes": "no"}}})", "/network/rewarded/completes: expected a bool"},
        {R"({"network": {"interstitial": {"completes": true}}})", "/network/interstitial/completes: unknown key"},
        // "network" is read first: its valid section must not be applied either.
        {R"({"network": {"fill": false}, "video": {"ready": false, "reddy": 1}})", "/video/reddy: unknown key"},
        {R"([])", "expected an object, got an array"},
        {R"({"video": )", "invalid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const VideoAdConfig videoBefore = videoAds().config();
        const NetworkAdConfig networkBefore = networkAds().config();
        std::string error;
        EXPECT_FALSE(configureAdsFromJson(c.json, error));
        // rfind with position 0 can match only at the start, so this is a prefix test; the rest of
        // the message is free to change.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(videoAds().config(), videoBefore);
        EXPECT_EQ(networkAds().config(), networkBefore);
    }

    // A service's own section: pointers start inside it.
    std::string error;
    EXPECT_FALSE(videoAds().configureFromJson(R"({"ready": 1})", error));
    EXPECT_EQ(error, "/ready: expected a bool, got a number");
    EXPECT_TRUE(videoAds().config().ready);
}

// Kept outside the test because the section registered below is not unregistered when the test
// ends, so its functions must not refer to the test's locals.
bool g_testSectionReady = false;

TEST_F(AdServicesTest, RegisteredSectionIsAppliedWithTheOthersOrNotAtAll) {
    // The name "video" is already taken, so the registration is refused.
    ASSERT_FALSE(registerAdConfigSection("video", [](const std::string&, std::string&) { return AdConfigCommit{}; }));
    // A section works in two steps: it checks its text and returns a function that will apply it,
    // or fills in the error and returns an empty one. The returned functions run only after every
    // section has passed. The text arrives without the space after the colon that the input has,
    // so the comparisons use the compact form.
    ASSERT_TRUE(registerAdConfigSection("testSection", [](const std::string& text, std::string& error) -> AdConfigCommit {
        if (text == R"({"ready":true})") return [] { g_testSectionReady = true; };
        if (text == R"({"ready":false})") return [] { g_testSectionReady = false; };
        error = "/ready: expected a bool";
        return {};
    }));
    g_testSectionReady = false;

    configure(R"({"testSection": {"ready": true}, "video": {"ready": false}})");
    EXPECT_TRUE(g_testSectionReady);
    EXPECT_FALSE(videoAds().config().ready);

    std::string error;
    // The test section accepts its part, but the misspelt video key rejects the whole text, so the
    // flag keeps the true set before.
    EXPECT_FALSE(configureAdsFromJson(R"({"testSection": {"ready": false}, "video": {"reddy": true}})", error));
    EXPECT_TRUE(g_testSectionReady);
    // Now the fault is in the registered section and the video part is valid, yet video readiness
    // stays false. The section reported "/ready", and its name is put in front to give the full
    // pointer.
    EXPECT_FALSE(configureAdsFromJson(R"({"testSection": {"ready": 3}, "video": {"ready": true}})", error));
    EXPECT_EQ(error, "/testSection/ready: expected a bool");
    EXPECT_FALSE(videoAds().config().ready);
}

}  // namespace
}  // namespace hunt
