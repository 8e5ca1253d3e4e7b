/*
 * Tests the simulated mediation SDK and the manager that drives it. A load or show is requested
 * first, its events are delivered by later frames, and the manager's handlers answer them by
 * logging, reloading or keeping a native advert. The SDK's state belongs to the running engine, so
 * configuration is applied after the engine has started and is lost on a restart. Simulated time
 * is stepped by hand, and results are read from request counters, availability and exact log
 * lines.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/MediationAdsManager.h"
#include "platform/ads/ad_config.h"
#include "platform/ads/mediation_ad_service.h"
#include "platform/ui/ui.h"
#include "progression_fixture.h"

namespace hunt::test {
namespace {

class progression_MediationAds : public ProgressionTest {
protected:
    // The base set-up has to come first: it starts the engine, and a new engine puts the SDK back
    // to its default configuration, which would wipe out the short load time set here.
    void SetUp() override {
        ProgressionTest::SetUp();
        configure(R"({"mediation": {"loadSeconds": 0.1}})");
    }
    // The ASSERT leaves just this helper, so a test whose configuration is refused is marked as
    // failed but still runs on.
    void configure(const std::string& json) {
        std::string error;
        ASSERT_TRUE(configureAdsFromJson(json, error)) << error;
    }
    /// A live manager; its creation initialises the SDK and its activation registers the handlers.
    MediationAdsManager& makeManager() {
        GameObject* o = engine->world().createObject("Mediation");
        return *o->addComponent<MediationAdsManager>();
    }
    /// Long enough for every request of the test configuration to arrive.
    void waitForLoads() { seconds(0.2); }
    MediationAdService& sdk() { return mediationAds(); }
    // Take the entry count before an action and pass it here afterwards to get exactly the lines
    // that action added; if nothing was logged, the result is empty.
    std::vector<std::string> logLinesFrom(size_t first) const {
        std::vector<std::string> out;
        const auto& entries = engine->log().entries();
        for (size_t i = first; i < entries.size(); ++i) out.emplace_back(entries[i].text);
        return out;
    }
};

// ---- the SDK ----

TEST_F(progression_MediationAds, EachEngineStartsTheSdkAfresh) {
    sdk().initialize();
    sdk().load(MediationAdKind::Interstitial, "default");
    waitForLoads();
    ASSERT_TRUE(sdk().isAvailable(MediationAdKind::Interstitial, "default"));
    restartApp();  // a new engine, quite possibly where the old one lived
    EXPECT_FALSE(sdk().isInitialized());
    EXPECT_FALSE(sdk().isAvailable(MediationAdKind::Interstitial, "default"));
    EXPECT_EQ(sdk().loadRequests(MediationAdKind::Interstitial), 0);
    // Compared with a default-constructed configuration, so the check keeps holding if the default
    // load time is changed.
    EXPECT_EQ(sdk().config().loadSeconds, MediationAdConfig{}.loadSeconds);  // the test's own configuration went too
    // ...and the new engine delivers its events.
    sdk().initialize();
    sdk().load(MediationAdKind::Interstitial, "default");
    // waitForLoads() is sized for the 0.1 s set in SetUp. That setting went with the old engine,
    // so this wait has to cover the default load time.
    seconds(0.6);
    EXPECT_TRUE(sdk().isAvailable(MediationAdKind::Interstitial, "default"));
}

TEST_F(progression_MediationAds, EventsArriveAtTheFrameNeverInsideTheRequest) {
    sdk().initialize();
    std::vector<std::string> seen;
    sdk().addAdAvailableHandler([&](const MediationAdEvent& e) { seen.push_back("available " + e.adType + " " + e.tag); });
    sdk().addAdWillDisplayHandler([&](const MediationAdEvent& e) { seen.push_back("will display " + e.tag); });
    sdk().addAdDidDisplayHandler([&](const MediationAdEvent& e) { seen.push_back("did display " + e.tag); });
    sdk().addRewardVideoValidatedHandler([&](const MediationReward& r) {
        seen.push_back("reward " + std::to_string(r.amount) + " " + r.name + " " + r.customData);
    });
    sdk().addAdClosedHandler([&](const MediationAdEvent& e) { seen.push_back("closed " + e.adType); });
    sdk().load(MediationAdKind::RewardedVideo, "rad");
    // Empty straight after the call: a handler may therefore rely on not being entered from within
    // load() or show().
    EXPECT_TRUE(seen.empty());
    frames(1);
    EXPECT_TRUE(seen.empty());  // the load takes its configured time
    waitForLoads();
    ASSERT_EQ(seen, (std::vector<std::string>{"available REWARD_AD rad"}));
    // The last argument is custom data that the SDK hands back in the reward event, where it
    // appears as the "{}" in "reward 1 coins {}".
    sdk().show(MediationAdKind::RewardedVideo, "rad", "{}");
    EXPECT_EQ(seen.size(), 1u);
    // A single frame delivers the whole show in a fixed order: will display, did display, reward,
    // closed. The reward comes before the close, so a close handler can already know of it.
    frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"available REWARD_AD rad", "will display rad", "did display rad",
                                              "reward 1 coins {}", "closed REWARD_AD"}));
    // Showing uses the advert up; another one must be loaded before the tag is available again.
    EXPECT_FALSE(sdk().isAvailable(MediationAdKind::RewardedVideo, "rad"));
}

TEST_F(progression_MediationAds, ConfigurationErrorsNameTheKey) {
    // Each error starts with the path of the offending key. The rows cover an unknown key, wrong
    // types, a negative time and a fraction where an integer is needed.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"mediation": {"fil": true}})", "/mediation/fil: unknown key"},
        {R"({"mediation": {"interstitial": {"fill": 1}}})", "/mediation/interstitial/fill: expected a bool"},
        {R"({"mediation": {"loadSeconds": -1}})", "/mediation/loadSeconds: expected a number of seconds >= 0"},
        {R"({"mediation": {"rewarded": {"amount": 1.5}}})", "/mediation/rewarded/amount: expected an integer"},
        {R"({"mediation": {"native": {"loadSeconds": 1, "imageSeconds": "soon"}}})",
         "/mediation/native/imageSeconds: expected a number of seconds >= 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A refused configuration must change nothing at all. The last row pairs a valid
        // loadSeconds of 1 with a bad imageSeconds, so a parser that applied values as it went
        // would leave the 1 behind.
        const MediationAdConfig before = sdk().config();
        std::string error;
        EXPECT_FALSE(configureAdsFromJson(c.json, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(sdk().config(), before);
    }
    // An SDK-wide value speaks for every kind; the kind objects of the same step refine it.
    configure(R"({"mediation": {"fill": false, "video": {"fill": true}}})");
    // With fill false for the whole SDK and true for video, an interstitial falls back to false
    // while video keeps its own true.
    EXPECT_FALSE(sdk().config().fillFor(MediationAdKind::Interstitial));
    EXPECT_TRUE(sdk().config().fillFor(MediationAdKind::Video));
}

// ---- the manager ----

TEST_F(progression_MediationAds, TheManagerInitialisesAtCreationAndHoldsItsHandlersWhileActive) {
    MediationAdsManager& m = makeManager();
    EXPECT_EQ(MediationAdsManager::Instance.get(), &m);
    EXPECT_TRUE(sdk().isInitialized());
    EXPECT_EQ(logCount("Mediation: initializing"), 1);
    EXPECT_EQ(sdk().handlerCount(), 9);
    m.gameObject().setActive(false);
    // Deactivating takes all nine handlers off. Without that, the next activation would bring the
    // count to 18 and each event would be handled twice.
    EXPECT_EQ(sdk().handlerCount(), 0);
    m.gameObject().setActive(true);
    EXPECT_EQ(sdk().handlerCount(), 9);
    // The manager passes the application's pause on to the SDK, in both directions.
    engine->setPaused(true);
    EXPECT_TRUE(sdk().isPaused());
    engine->setPaused(false);
    EXPECT_FALSE(sdk().isPaused());
}

TEST_F(progression_MediationAds, AnInterstitialIsLoadedThreeSecondsAfterStart) {
    makeManager();
    // 2.9 s is just short of the delay and the further 0.14 s takes it to 3.04 s, leaving a little
    // room for frame steps that do not land exactly on three seconds.
    seconds(2.9);
    EXPECT_EQ(sdk().loadRequests(MediationAdKind::Interstitial), 0);
    seconds(0.14);
    EXPECT_EQ(sdk().loadRequests(MediationAdKind::Interstitial), 1);
    EXPECT_EQ(logCount("[engine] mediation ads: load INTERSTITIAL default"), 1);
}

TEST_F(progression_MediationAds, LoadAdAsksForEachKindUnderItsTag) {
    MediationAdsManager& m = makeManager();
    const struct {
        const char* adType;
        const char* line;  // "" : nothing is asked
    } cases[] = {
        {"INTERSTITIAL", "[engine] mediation ads: load INTERSTITIAL default"},
        {"VIDEO", "[engine] mediation ads: load VIDEO default"},
        {"REWARD_AD", "[engine] mediation ads: load REWARD_AD default"},
        {"NATIVE_AD", "[engine] mediation ads: load NATIVE_AD LARGE_1x1 nad"},
        {"BANNER", "[engine] mediation ads: load BANNER standard"},
        {"interstitial", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adType);
        // No frame runs between this count and the comparison, so the manager's own delayed
        // interstitial cannot add a line.
        const size_t first = engine->log().entries().size();
        m.LoadAd(c.adType);
        const std::vector<std::string> lines = logLinesFrom(first);
        // Type names are case-sensitive: "interstitial" and the empty name match no kind and must
        // leave the log untouched.
        if (*c.line) EXPECT_EQ(lines, std::vector<std::string>{c.line});
        else EXPECT_TRUE(lines.empty());
    }
}

TEST_F(progression_MediationAds, ShowAdShowsWhatIsReadyAndOnlyAnInterstitialIsFetchedWhenMissing) {
    MediationAdsManager& m = makeManager();
    frames(1);
    // Nothing is loaded yet. For these three kinds a show with no advert ready is dropped, without
    // a load to make up for it.
    for (const char* kind : {"VIDEO", "REWARD_AD", "BANNER"}) m.ShowAd(kind);
    EXPECT_EQ(sdk().loadRequests(MediationAdKind::Video) + sdk().loadRequests(MediationAdKind::RewardedVideo) +
                  sdk().loadRequests(MediationAdKind::Banner),
              0);
    m.ShowAd("INTERSTITIAL");
    m.ShowAd("interstitial");
    // One request from two calls: the upper-case name fetches the missing interstitial and the
    // lower-case one is ignored.
    EXPECT_EQ(sdk().loadRequests(MediationAdKind::Interstitial), 1);
    EXPECT_EQ(sdk().shows(MediationAdKind::Interstitial), 0);

    // The interstitial is left out because the ShowAd above already requested it; it arrives
    // during the same wait.
    for (const char* kind : {"VIDEO", "REWARD_AD", "BANNER"}) m.LoadAd(kind);
    waitForLoads();
    EXPECT_EQ(sdk().shows(MediationAdKind::Interstitial), 0);  // an arrival is not shown by itself
    for (const char* kind : {"INTERSTITIAL", "VIDEO", "REWARD_AD", "BANNER"}) m.ShowAd(kind);
    EXPECT_EQ(sdk().shows(MediationAdKind::Interstitial), 1);
    EXPECT_EQ(sdk().shows(MediationAdKind::Video), 1);
    EXPECT_EQ(sdk().shows(MediationAdKind::RewardedVideo), 1);
    EXPECT_TRUE(sdk().isBannerShown());
    // The reward is an event, so it reaches the manager's handler and the log in the frame after
    // the show.
    frames(1);
    // The validated reward is logged and grants nothing.
    EXPECT_EQ(logCount("The user earned 1 of coins   tag=default IsRewardValid True CustomJson: "), 1);
}

TEST_F(progression_MediationAds, AClosedAdvertIsReloadedUnderTheTagItWasShownWith) {
    makeManager();
    for (MediationAdKind k : {MediationAdKind::Interstitial, MediationAdKind::Video, MediationAdKind::RewardedVideo})
        sdk().load(k, "iad");
    waitForLoads();
    for (MediationAdKind k : {MediationAdKind::Interstitial, MediationAdKind::Video, MediationAdKind::RewardedVideo})
        sdk().show(k, "iad");
    // This frame delivers the closed events, and the manager's handler answers them with new
    // loads. Each kind thus counts 2: the test's own request and the reload.
    frames(1);
    for (MediationAdKind k : {MediationAdKind::Interstitial, MediationAdKind::Video, MediationAdKind::RewardedVideo}) {
        SCOPED_TRACE(toString(k));
        EXPECT_EQ(sdk().loadRequests(k), 2);
        EXPECT_EQ(logCount("[engine] mediation ads: load " + std::string(toString(k)) + " iad"), 2);
    }
    waitForLoads();
    EXPECT_TRUE(sdk().isAvailable(MediationAdKind::Interstitial, "iad"));
    // Availability is kept per tag, so a reload under "default" would have left "iad" without an
    // advert.
    EXPECT_FALSE(sdk().isAvailable(MediationAdKind::Interstitial, "default"));
}

TEST_F(progression_MediationAds, OnlyANativeAdvertUnderNadIsFetched) {
    MediationAdsManager& m = makeManager();
    // Requested straight from the SDK under a foreign tag. The advert does arrive, but the manager
    // keeps none, so showing and clicking have nothing to act on and the click count stays 0.
    sdk().loadNativeAd(NativeAdFormat::LargeSquare, "other");
    waitForLoads();
    EXPECT_FALSE(m.myNativeAd);
    m.ShowNativeAd();
    m.NativeAdClick();
    EXPECT_EQ(sdk().nativeClicks(), 0);

    m.LoadAd("NATIVE_AD");
    waitForLoads();
    ASSERT_TRUE(m.myNativeAd);
    EXPECT_EQ(m.myNativeAd, sdk().nativeAd(NativeAdFormat::LargeSquare, "nad"));
    m.NativeAdClick();
    EXPECT_EQ(sdk().nativeClicks(), 1);
    m.ShowAd("NATIVE_AD");
    // Showing a native advert just starts the fetch of its picture, which has a delay of its own
    // after the advert has arrived; hence the two waits below.
    EXPECT_FALSE(sdk().nativeImage(m.myNativeAd).loaded);
    waitForLoads();
    waitForLoads();
    EXPECT_TRUE(sdk().nativeImage(m.myNativeAd).loaded);
}

TEST_F(progression_MediationAds, ANativeAdvertIsDisplayedOnlyOnceItsPictureArrived) {
    MediationAdsManager& m = makeManager();
    GameObject* holder = engine->world().createObject("NativeImage");
    holder->addComponent<RectTransform>();
    Image* image = holder->addComponent<Image>();
    // Starts inactive so that the test can see whether DisplayNativeAd switches it on.
    holder->setActive(false);
    m.LoadAd("NATIVE_AD");
    waitForLoads();
    ASSERT_TRUE(m.myNativeAd);

    // The advert is here but its picture is not, so the call must log the fact and leave the image
    // empty and hidden instead of showing a blank frame.
    m.DisplayNativeAd(m.myNativeAd, image, NativeAdFormat::Medium);
    EXPECT_EQ(logCount("Texture not loaded"), 1);
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_FALSE(holder->activeSelf());

    m.ShowNativeAd();
    seconds(0.5);
    m.DisplayNativeAd(m.myNativeAd, image, NativeAdFormat::Medium);
    ASSERT_NE(image->sprite, nullptr);
    // The sprite keeps the picture's own 300 by 300 pixels; the requested Medium format decides
    // the size of the rectangle it is drawn in.
    EXPECT_EQ(image->sprite->width, 300);  // the whole 1x1 picture
    EXPECT_EQ(image->sprite->height, 300);
    EXPECT_EQ(holder->getComponent<RectTransform>()->sizeDelta, MediationAdService::nativeAdSize(NativeAdFormat::Medium));
    EXPECT_TRUE(holder->activeSelf());
}

}  // namespace
}  // namespace hunt::test
