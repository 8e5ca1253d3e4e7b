#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/ad_config.h"
#include "platform/ads/advert_presenter.h"
#include "platform/ads/mediation_ad_service.h"
#include "platform/ads/video_ad_service.h"
#include "platform/object/game_object.h"
#include "platform/runtime/world.h"
#include "platform/ui/ui_theme.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class HouseAdvertWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open("MainMenu");
        frames(3);
    }
};

TEST_F(HouseAdvertWindowTest, VideoIsDrawnOverTheMenuTakesItsClicksAndReportsWhenClosed) {
    std::string error;
    ASSERT_TRUE(configureAdsFromJson(R"({"house": {"skipAfter": {"video": 0.5}}})", error)) << error;
    const Picture before = shot();
    std::vector<ShowResult> results;
    videoAds().show({}, [&](ShowResult r) { results.push_back(r); });
    frames(2);
    const Picture during = shot();
    keep(during, "house_advert_video");
    ASSERT_TRUE(houseAdverts().current());

    // Round the panel the menu is dimmed; the picture in it is the desert's sand and sky.
    const Color cornerBefore = meanColor(before, 0, 300, 40, 120), cornerDuring = meanColor(during, 0, 300, 40, 120);
    EXPECT_LT(luminance(cornerDuring), luminance(cornerBefore) * 0.5f + 0.01f);
    const Color sand = meanColor(during, 500, 330, 200, 40);
    EXPECT_GT(sand.r, sand.b + 0.1f) << "sand";
    const Color sky = meanColor(during, 500, 120, 200, 20);
    EXPECT_GT(sky.b, sky.r) << "sky";

    // A click on the menu's Options button behind the advert does nothing.
    GameObject* options = engine().world().findPath("Canvas/Options");
    ASSERT_TRUE(options);
    click({640, 600});
    click({100, 100});
    EXPECT_FALSE(options->activeSelf());

    // Return before its skip time does nothing; after it, it skips and the result follows.
    window->postKey("Return", true);
    frames(1);
    window->postKey("Return", false);
    frames(1);
    EXPECT_TRUE(houseAdverts().current());
    EXPECT_TRUE(results.empty());
    frames(30);
    window->postKey("Return", true);
    frames(1);
    window->postKey("Return", false);
    frames(2);
    EXPECT_FALSE(houseAdverts().current());
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Skipped}));
}

// A mediation native advert is a square card over the menu with the game's picture, its mark, and
// Open beside Close; Open is the advert's click, heard by the SDK when the card goes.
TEST_F(HouseAdvertWindowTest, NativeAdvertIsACardWhoseOpenButtonIsTheClick) {
    MediationAdService& m = mediationAds();
    if (!m.isInitialized()) m.initialize();
    m.loadNativeAd(NativeAdFormat::LargeSquare, "nad");
    for (int i = 0; i < 400 && !m.nativeAd(NativeAdFormat::LargeSquare, "nad"); ++i) frames(1);
    const MediationNativeAd ad = m.nativeAd(NativeAdFormat::LargeSquare, "nad");
    ASSERT_TRUE(ad);
    const int clicksBefore = m.nativeClicks();
    m.loadNativeImage(ad);
    for (int i = 0; i < 100 && !houseAdverts().current(); ++i) frames(1);
    ASSERT_TRUE(houseAdverts().current());
    frames(1);
    const Picture p = shot();
    keep(p, "house_advert_native");
    // The card's gold frame at its top edge, the dim beside it, the gold Open button low on the left.
    const Color frame = meanColor(p, 500, 130, 280, 2);
    EXPECT_GT(frame.r, frame.b + 0.3f);
    EXPECT_LT(luminance(meanColor(p, 40, 300, 200, 100)), 0.25f);
    const Color open = meanColor(p, 440, 540, 60, 6);
    EXPECT_GT(open.r, 0.6f);
    EXPECT_GT(open.r, open.b + 0.3f);

    // A click beside the card does nothing; Open closes it as the advert's click.
    click({100, 100});
    EXPECT_TRUE(houseAdverts().current());
    click({528, 555});
    frames(2);
    EXPECT_FALSE(houseAdverts().current());
    EXPECT_EQ(m.nativeClicks(), clicksBefore + 1);

    // Asked again, it comes back at once; Close puts it away with no click.
    m.loadNativeImage(ad);
    frames(1);
    ASSERT_TRUE(houseAdverts().current());
    click({752, 555});
    frames(2);
    EXPECT_FALSE(houseAdverts().current());
    EXPECT_EQ(m.nativeClicks(), clicksBefore + 1);
}

TEST_F(HouseAdvertWindowTest, BannerLetsClicksThroughAndItsCloseMarkPutsItAway) {
    frames(40);  // the menu's native banner arrives after its load
    // A fresh install opens the reward calendar first; its Close sits in the middle, low.
    GameObject* reward = engine().world().findPath("Canvas/Reward");
    if (reward->activeInHierarchy()) click({640, 530});
    ASSERT_FALSE(reward->activeInHierarchy());
    ASSERT_EQ(houseAdverts().banners().size(), 1u);
    const Picture p = shot();
    keep(p, "house_advert_banner");
    // The strip along the bottom centre, 728 x 60 at this size, has the frame's gold at its top edge.
    const Color edge = meanColor(p, 400, 660, 300, 1);
    EXPECT_GT(edge.r, 0.6f);
    EXPECT_GT(edge.r, edge.b + 0.3f);

    // The close mark at its top right puts the strip away.
    click({987, 675});
    EXPECT_TRUE(houseAdverts().banners()[0].dismissed);
    const Color after = meanColor(shot(), 400, 660, 300, 1);
    EXPECT_LT(after.r, 0.5f);
    // The menu's bottom row stands clear of the strip: Drive, just above it, takes the click.
    click({510, 600});
    EXPECT_TRUE(engine().world().findPath("Canvas/GameType")->activeInHierarchy());
}

}  // namespace
}  // namespace hunt::test
