#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/ad_config.h"
#include "platform/ads/advert_presenter.h"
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

    // A click on the strip itself is the menu's: Drive lies under it.
    click({640, 668});
    EXPECT_TRUE(engine().world().findPath("Canvas/GameType")->activeInHierarchy());
    // The close mark at its top right puts the strip away.
    click({987, 675});
    EXPECT_TRUE(houseAdverts().banners()[0].dismissed);
    const Color after = meanColor(shot(), 400, 660, 300, 1);
    EXPECT_LT(after.r, 0.5f);
}

}  // namespace
}  // namespace hunt::test
