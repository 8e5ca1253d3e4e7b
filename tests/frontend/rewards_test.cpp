// The reward calendar, the service panels, the promotion carousel and the small menu helpers.
#include <string>

#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "core/currency.h"
#include "frontend/CrossPromoManager.h"
#include "frontend/DailyReward.h"
#include "frontend/DisplayTotal.h"
#include "frontend/Manager.h"
#include "frontend/MenuHandlerMainMenu.h"
#include "frontend/SelectCar.h"
#include "frontend/frontend_fixture.h"

namespace hunt::test {
namespace {

constexpr const char* kReward = "Canvas/Reward/Box";

class RewardsTest : public FrontendTest {
protected:
    DailyReward& calendar() { return component<DailyReward>("Menu"); }
    std::string status(int day) { return component<Text>(std::string(kReward) + "/Day " + std::to_string(day + 1) + "/Status").text; }
    std::string collectText() { return component<Text>(std::string(kReward) + "/Collect/Label").text; }
};

TEST_F(RewardsTest, FirstRunOpensTheCalendarWithTheFirstSlotDue) {
    openMenu();
    EXPECT_TRUE(shown("Canvas/Reward"));
    EXPECT_TRUE(calendar().canGetReward);
    EXPECT_EQ(collectText(), "COLLECT");
    EXPECT_EQ(status(0), "");
    EXPECT_EQ(status(1), "WAIT");
    EXPECT_EQ(spriteOf("Canvas/Home/Daily Reward"), "sprites/menu/selected");
    EXPECT_TRUE(shown("Canvas/Home/Daily Reward/Flare"));
}

TEST_F(RewardsTest, CollectingPaysOnceAndStartsTheCountdown) {
    store().setInt(keys::kCoins, 0);
    openMenu();
    EXPECT_TRUE(click(std::string(kReward) + "/Collect"));
    EXPECT_EQ(store().getInt(keys::kDay), 1);
    EXPECT_EQ(store().getInt(keys::kCoins), 100);
    EXPECT_FALSE(store().getString(keys::kLastRewarded).empty());
    EXPECT_EQ(logCount("We got our 'Daily' Reward!"), 1);
    frames(1);
    EXPECT_EQ(status(0), "COLLECTED");
    EXPECT_EQ(status(1), "");
    EXPECT_EQ(collectText().substr(0, 4), "24h ");  // a day's wait, counting down
    // Not due: the button takes no click, the calendar does not move, nothing is paid.
    EXPECT_FALSE(click(std::string(kReward) + "/Collect"));
    calendar().GetReward();
    EXPECT_EQ(store().getInt(keys::kDay), 1);
    EXPECT_EQ(store().getInt(keys::kCoins), 100);
    // A day later it is due again.
    engine->addClockSeconds(86401);
    frames(1);
    EXPECT_EQ(collectText(), "COLLECT");
}

TEST_F(RewardsTest, SevenCollectionsInARowReturnToTheFirstSlot) {
    openMenu();
    for (int i = 0; i < 7; ++i) {
        engine->addClockSeconds(86401);
        frames(1);
        calendar().GetReward();
    }
    EXPECT_EQ(store().getInt(keys::kDay), 0);
    for (int i = 1; i < 7; ++i) EXPECT_EQ(status(i), "WAIT");
}

TEST_F(RewardsTest, CountdownText) {
    EXPECT_EQ(DailyReward::countdownText(3725.4f), "01h 02m 05s");
    EXPECT_EQ(DailyReward::countdownText(360000.0f), "100h 00m 00s");
    EXPECT_EQ(DailyReward::countdownText(59.6f), "00h 00m 60s");
}

TEST_F(RewardsTest, BadStoredCalendarStateGivesTheFirstSlotOrADueReward) {
    struct Case {
        const char* what;
        int day;
        const char* last;  // "" for absent; "future" for a time ahead of the clock
        bool due;
        int slot;
        const char* warning;
    };
    const Case cases[] = {
        {"day beyond the calendar", 9, "", true, 0, "stored day 9"},
        {"negative day", -3, "", true, 0, "stored day -3"},
        {"unreadable time", 2, "yesterday", true, 2, "is not a tick count"},
        {"clock set back", 2, "future", true, 2, "lies ahead of the clock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startEngine();
        store().setInt(keys::kDay, c.day);
        if (std::string(c.last) == "future")
            store().setString(keys::kLastRewarded, std::to_string(engine->localTicks() + 10'000'000LL * 3600));
        else if (*c.last)
            store().setString(keys::kLastRewarded, c.last);
        openMenu();
        EXPECT_EQ(calendar().canGetReward, c.due);
        EXPECT_EQ(status(c.slot), "");
        EXPECT_EQ(logCount(c.warning), 1);
        frames(5);
        EXPECT_EQ(logCount(c.warning), 1);  // one warning, not one a frame
        calendar().GetReward();
        EXPECT_EQ(store().getInt(keys::kDay), c.slot + 1);
    }
}

TEST_F(RewardsTest, ServicePanelsShowOneByItsExactName) {
    openFixture("panels");
    Manager& m = component<Manager>("Manager");
    const char* panels[] = {"Services/Social", "Services/InApp", "Services/Play", "Services/Board",
                            "Services/Friends", "Services/Bonus", "Services/Ads"};
    auto shownPanels = [&] {
        std::string out;
        for (const char* p : panels) out += shown(p) ? '1' : '0';
        return out;
    };
    m.Panel("InAppPanel");
    EXPECT_EQ(shownPanels(), "0100000");
    m.Panel("DailyBonusPanel");  // spelled otherwise than the buttons spell it: nothing changes
    EXPECT_EQ(shownPanels(), "0100000");
    m.Panel("DailybonusPanel");
    EXPECT_EQ(shownPanels(), "0000010");
    m.Panel("Back");
    EXPECT_EQ(shownPanels(), "0000000");
}

TEST_F(RewardsTest, CarouselAdvancesWrapsAndSurvivesAShortenedList) {
    openFixture("panels");
    auto shownPromo = [&] {
        std::string out;
        for (int i = 0; i < 3; ++i) out += shown("Promos/Promo " + std::to_string(i)) ? '1' : '0';
        return out;
    };
    EXPECT_EQ(shownPromo(), "100");
    CrossPromoManager& c = component<CrossPromoManager>("Carousel");
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        c.Slide();
        seen += std::to_string(store().getInt(keys::kCrossEnable));
    }
    EXPECT_EQ(seen, "1201");
    EXPECT_EQ(shownPromo(), "010");
    c.DownloadGame("https://example.org/game");  // moves on before the link opens
    EXPECT_EQ(shownPromo(), "001");

    // The list was shortened under a stored index: nothing shown or hidden, the next slide starts over.
    startEngine();
    store().setInt(keys::kCrossEnable, 5);
    openFixture("panels");
    EXPECT_EQ(shownPromo(), "111");
    EXPECT_EQ(logCount("Nothing"), 1);
    component<CrossPromoManager>("Carousel").Slide();
    EXPECT_EQ(store().getInt(keys::kCrossEnable), 0);
    EXPECT_EQ(shownPromo(), "100");
}

TEST_F(RewardsTest, MenuHelpers) {
    openFixture("panels");
    // The total label finds the text on its own object.
    component<DisplayTotal>("Total").Display(5);
    EXPECT_EQ(component<Text>("Total").text, "5");
    // A scene button left unnamed stores its default name, and starting loads nothing by an empty name.
    MenuHandlerMainMenu& h = component<MenuHandlerMainMenu>("Handler");
    h.StartScene();
    EXPECT_FALSE(engine->scenes().pending().has_value());
    component<SelectScene>("Unnamed Scene Button").OnClick();
    EXPECT_EQ(store().getString(keys::kSceneIndex), "Scene Name");
    h.EnableMenu(nullptr);  // no panels set, none given: nothing to do and nothing breaks
}

}  // namespace
}  // namespace hunt::test
