#include <string>

#include <gtest/gtest.h>

#include "platform/ads/advert_presenter.h"
#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

// The main menu walked with real clicks where a player clicks: the driving flow, its paged stage
// lists, the extras with their service panels and the coin offers. Each screen is kept as a
// picture when HUNT_WINDOW_SHOTS is set.
class MainMenuWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open("MainMenu");
        frames(3);
        // A fresh install is due its daily reward: the calendar opens first.
        if (active("Canvas/Reward")) press("Canvas/Reward/Box/Close");
        ASSERT_FALSE(active("Canvas/Reward"));
    }
    bool active(const std::string& path) {
        GameObject* o = engine().world().findPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o && o->activeInHierarchy();
    }
    /// Clicks the middle of the element at `path`, as drawn now.
    void press(const std::string& path) {
        GameObject* o = engine().world().findPath(path);
        ASSERT_TRUE(o) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path << " is not on screen";
        const Vec2 screen{static_cast<float>(engine().screen().width), static_cast<float>(engine().screen().height)};
        const UiRect r = *screenRectOf(*o, screen);
        click({(r.min.x + r.max.x) / 2, screen.y - (r.min.y + r.max.y) / 2});
    }
    void snap(const std::string& name) { keep(shot(), name); }
};

TEST_F(MainMenuWindowTest, DrivingFlowGoesFromGameTypeThroughAPagedStageListToTheGarage) {
    press("Canvas/Home/Drive");
    ASSERT_TRUE(active("Canvas/GameType"));
    EXPECT_FALSE(active("Canvas/Home"));
    snap("menu_game_type");

    press("Canvas/GameType/Parking");
    ASSERT_TRUE(active("Canvas/ParkingStages"));
    snap("menu_parking");
    press("Canvas/ParkingStages/Back");
    ASSERT_TRUE(active("Canvas/GameType"));

    press("Canvas/GameType/Free Ride");
    ASSERT_TRUE(active("Canvas/FreeRideStages"));
    snap("menu_free_ride");
    press("Canvas/FreeRideStages/Next");
    frames(40);  // the page glides in
    snap("menu_free_ride_page_2");
    press("Canvas/FreeRideStages/Pager/Content/Page 1/Choose");
    EXPECT_EQ(engine().store().getString("SceneIndex"), "Town_Highway");
    ASSERT_TRUE(active("Canvas/Garage"));
    EXPECT_TRUE(active("ShowroomStage"));
    frames(5);
    snap("menu_garage");

    press("Canvas/Garage/Back");  // back where the garage was opened from
    EXPECT_TRUE(active("Canvas/FreeRideStages"));
    EXPECT_FALSE(active("ShowroomStage"));
    press("Canvas/FreeRideStages/Back");
    press("Canvas/GameType/Back");
    EXPECT_TRUE(active("Canvas/Home"));
}

TEST_F(MainMenuWindowTest, ExtrasOpenEveryServicePanelAndTheCoinOffersPay) {
    press("Canvas/Home/Extras");
    ASSERT_TRUE(active("Canvas/Extras"));
    snap("menu_extras");
    const std::pair<const char*, const char*> panels[] = {
        {"Share", "Canvas/SocialSharing"},      {"Store", "Canvas/InApp"},
        {"Services", "Canvas/PlayServices"},    {"Leaderboard", "Canvas/LeaderBoard"},
        {"Friends", "Canvas/FriendsLoading"},   {"Offers", "Canvas/Ads"},
        {"Daily Reward", "Canvas/Reward"},
    };
    for (const auto& [buttonName, panel] : panels) {
        SCOPED_TRACE(buttonName);
        press(std::string("Canvas/Extras/") + buttonName);
        ASSERT_TRUE(active(panel));
        snap(std::string("menu_panel_") + buttonName);
        press(std::string(panel) + "/Box/Close");
        EXPECT_FALSE(active(panel));
        EXPECT_TRUE(active("Canvas/Extras"));
    }

    // The partner offers' sponsored pick: the native advert fetched as the panel opened shows as
    // the game's own card over the menu, and Close takes it away.
    press("Canvas/Extras/Offers");
    frames(60);
    press("Canvas/Ads/Box/Sponsored");
    for (int i = 0; i < 60 && !houseAdverts().current(); ++i) frames(1);
    ASSERT_TRUE(houseAdverts().current());
    EXPECT_EQ(houseAdverts().current()->format, AdvertFormat::Native);
    snap("menu_sponsored_pick");
    click({752, 555});  // the card's Close
    frames(1);
    EXPECT_FALSE(houseAdverts().current());
    press("Canvas/Ads/Box/Close");

    press("Canvas/Extras/Get Coins");
    ASSERT_TRUE(active("Canvas/GetCoins"));
    snap("menu_get_coins");
    const int tokens = engine().store().getInt("PlayerCoins");
    press("Canvas/GetCoins/Tokens");
    EXPECT_EQ(engine().store().getInt("PlayerCoins"), tokens + 1500);
    press("Canvas/GetCoins/Back");

    press("Canvas/Extras/More Hunts");
    ASSERT_TRUE(active("Canvas/Promotions"));
    EXPECT_TRUE(active("Canvas/Promotions/Promo 1"));
    snap("menu_promotions");
    press("Canvas/Promotions/Next");
    EXPECT_TRUE(active("Canvas/Promotions/Promo 2"));
    EXPECT_FALSE(active("Canvas/Promotions/Promo 1"));
    press("Canvas/Promotions/Back");
    press("Canvas/Extras/Back");
    EXPECT_TRUE(active("Canvas/Home"));
}

TEST_F(MainMenuWindowTest, LevelScreensPageThroughTheirLevels) {
    press("Canvas/Home/Day");
    ASSERT_TRUE(active("Canvas/DayLevels"));
    snap("menu_day_levels");
    EXPECT_TRUE(active("Canvas/DayLevels/Pager/Content/Page 1/Level 1"));
    press("Canvas/DayLevels/Next");
    frames(40);
    snap("menu_day_levels_page_2");
    // A fresh install has only level 1 open: the second page shows its lock.
    EXPECT_TRUE(active("Canvas/DayLevels/Pager/Content/Page 2/Level 2 Locked"));
    EXPECT_FALSE(active("Canvas/DayLevels/Pager/Content/Page 2/Level 2"));
    press("Canvas/DayLevels/Back");
    EXPECT_TRUE(active("Canvas/Home"));
}

TEST_F(MainMenuWindowTest, OptionsShowSoundAndMusicIconsThatFollowTheirSwitches) {
    press("Canvas/Home/Options");
    ASSERT_TRUE(active("Canvas/Options"));
    snap("menu_options_on");
    EXPECT_TRUE(active("Canvas/Options/Box/Sound/On/Icon"));
    press("Canvas/Options/Box/Sound");
    EXPECT_TRUE(active("Canvas/Options/Box/Sound/Off/Icon"));
    EXPECT_FALSE(active("Canvas/Options/Box/Sound/On"));
    snap("menu_options_sound_off");
    // Master volume switches its look like the others: green while on, grey while off.
    auto volumeLook = [&] { return engine().world().findPath("Canvas/Options/Box/Volume")->getComponent<Image>()->sprite->path; };
    EXPECT_EQ(volumeLook(), "sprites/menu/on");
    press("Canvas/Options/Box/Volume");
    EXPECT_EQ(volumeLook(), "sprites/menu/off");
    snap("menu_options_volume_off");
}

}  // namespace
}  // namespace hunt::test
