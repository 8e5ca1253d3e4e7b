// Focus navigation: each arrow picks the nearest button the pointer could press in that
// direction, Submit presses it, and the main menu's screens can be walked with the keys alone.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "frontend/ArcherScrollSnapRect.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui_focus.h"

namespace hunt::test {
namespace {

class FocusTest : public FrontendTest {
protected:
    UiFocus& focus() { return engine->service<UiFocus>(); }
    std::string focusedName() {
        Button* b = focus().focused();
        return b ? b->gameObject().name : "";
    }
    /// A key pressed for one frame and released on the next.
    void press(std::string_view key) {
        engine->input().setKey(key, true);
        frames(1);
        engine->input().setKey(key, false);
        frames(1);
    }
    void loadGrid() { loadFixture("focus_grid.json"); }
    void loadFixture(const char* file) {
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "platform" / "ui" / "scenes" / file);
        engine->applyPendingLoad();
        frames(1);
    }
    /// The focused control's rect lies inside `view`'s.
    bool insideView(const std::string& view) {
        const GameObject* f = focus().focusedObject();
        const auto r = f ? screenRectOf(*f, {1280, 720}) : std::nullopt;
        const auto v = screenRectOf(object(view), {1280, 720});
        return r && v && r->min.x >= v->min.x - 0.5f && r->max.x <= v->max.x + 0.5f && r->min.y >= v->min.y - 0.5f &&
               r->max.y <= v->max.y + 0.5f;
    }
};

TEST_F(FocusTest, ArrowsMoveToTheNearestReachableButtonInTheirDirection) {
    loadGrid();
    press(kNavigateDown);
    EXPECT_EQ(focusedName(), "A") << "the first step starts at the top left";
    // F cannot be pressed, G lies under a panel, H is hidden: none takes the focus.
    struct Step {
        std::string_view key;
        const char* to;
    } steps[] = {
        {kNavigateRight, "B"}, {kNavigateRight, "C"}, {kNavigateRight, "C"}, {kNavigateDown, "E"},
        {kNavigateDown, "E"},  {kNavigateRight, "E"}, {kNavigateLeft, "D"},  {kNavigateUp, "A"},
        {kNavigateDown, "D"},  {kNavigateRight, "E"}, {kNavigateUp, "B"},
    };
    for (const Step& s : steps) {
        const std::string from = focusedName();
        press(s.key);
        EXPECT_EQ(focusedName(), s.to) << "from " << from << " by " << s.key;
    }
    // The focus follows the button: once it cannot be pressed, the next step starts afresh.
    component<Button>("Canvas/B").interactable = false;
    EXPECT_EQ(focus().focused(), nullptr);
    press(kNavigateRight);
    EXPECT_EQ(focusedName(), "A");
}

TEST_F(FocusTest, SubmitPressesTheFocusedButtonAndNothingWithoutFocus) {
    loadGrid();
    int clicks = 0;
    component<Button>("Canvas/A").addListener([&] { ++clicks; });
    press(kSubmit);
    EXPECT_EQ(clicks, 0);
    press(kNavigateUp);
    ASSERT_EQ(focusedName(), "A");
    press(kSubmit);
    EXPECT_EQ(clicks, 1);
    // While play holds the pointer the keys steer; they pick no button.
    engine->input().setCursorLocked(true);
    press(kNavigateRight);
    press(kSubmit);
    EXPECT_EQ(focusedName(), "A");
    EXPECT_EQ(clicks, 1);
}

TEST_F(FocusTest, AFocusedItemOutOfTheScrollViewsSightIsScrolledIntoIt) {
    loadFixture("focus_list.json");
    press(kNavigateDown);
    ASSERT_EQ(focusedName(), "Top");
    // Down through the list: the three below the view scroll in one by one, and back up again.
    for (int i = 0; i < 6; ++i) {
        press(kNavigateDown);
        EXPECT_EQ(focusedName(), "Item " + std::to_string(i));
        EXPECT_TRUE(insideView("Canvas/List")) << "Item " << i;
    }
    EXPECT_GT(component<RectTransform>("Canvas/List/Content").anchoredPosition.y, -150 + 100) << "the list scrolled";
    for (int i = 4; i >= 0; --i) {
        press(kNavigateUp);
        EXPECT_EQ(focusedName(), "Item " + std::to_string(i));
        EXPECT_TRUE(insideView("Canvas/List")) << "Item " << i;
    }
}

TEST_F(FocusTest, AFocusOnAButtonOfAnotherPageGlidesThePagerThere) {
    openMenu();
    click("Canvas/Reward/Box/Close");
    click("Canvas/Home/Drive");
    click("Canvas/GameType/Free Ride");
    frames(1);
    ArcherScrollSnapRect& pager = component<ArcherScrollSnapRect>("Canvas/FreeRideStages/Pager");
    ASSERT_EQ(pager._currentPage, 0);
    focus().focus(&component<Button>("Canvas/FreeRideStages/Pager/Content/Page 0/Choose"));
    // Right past the page's edge: the pager's own arrow, then the next page's button.
    for (int page = 1; page <= 2; ++page) {
        const std::string target = "Canvas/FreeRideStages/Pager/Content/Page " + std::to_string(page) + "/Choose";
        for (int i = 0; i < 4 && focus().focused() != &component<Button>(target); ++i) press(kNavigateRight);
        ASSERT_EQ(focus().focused(), &component<Button>(target));
        EXPECT_EQ(pager._currentPage, page) << "the pager snaps to the page the focus went to";
        frames(40);
        EXPECT_TRUE(insideView("Canvas/FreeRideStages/Pager")) << "page " << page << " glided into the view";
    }
    // And back to the first page by the left arrow.
    const Button& first = component<Button>("Canvas/FreeRideStages/Pager/Content/Page 0/Choose");
    for (int i = 0; i < 8 && focus().focused() != &first; ++i) {
        press(kNavigateLeft);
        frames(40);
    }
    EXPECT_EQ(focus().focused(), &first);
    EXPECT_EQ(pager._currentPage, 0);
}

TEST_F(FocusTest, ASliderTakesTheFocusAndLeftRightMoveItLikeADrag) {
    loadFixture("focus_list.json");
    Slider& volume = component<Slider>("Canvas/Volume");
    for (int i = 0; i < 8; ++i) press(kNavigateDown);  // the top button, the list, then the slider
    ASSERT_EQ(focus().focusedSlider(), &volume);
    EXPECT_EQ(focus().focused(), nullptr);
    struct Step {
        std::string_view key;
        float value;
    } steps[] = {{kNavigateRight, 1.1f}, {kNavigateRight, 1.2f}, {kNavigateLeft, 1.1f}};
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_NEAR(volume.value, s.value, 1e-4f) << s.key;
        EXPECT_EQ(focus().focusedSlider(), &volume) << "left and right keep the focus on the slider";
    }
    for (int i = 0; i < 30; ++i) press(kNavigateRight);
    EXPECT_FLOAT_EQ(volume.value, 2) << "held at its end";
    press(kSubmit);
    EXPECT_FLOAT_EQ(volume.value, 2);
    press(kNavigateUp);
    EXPECT_EQ(focusedName(), "Item 5") << "up moves on";
    EXPECT_FLOAT_EQ(volume.value, 2);
}

TEST_F(FocusTest, TheKeysMoveTheHuntsLookSliderAndItIsKeptAsTheMousesDragIsKept) {
    engine->store().setString("mode", "modernDay");
    engine->loadScene("Desert");
    engine->applyPendingLoad();
    frames(2);
    click("Canvas/Instructions");
    click("Canvas/GamePlayPanel/Pause");
    frames(1);
    Slider& look = component<Slider>("Canvas/PausePanel/LookSensitivity");
    // The slider sits above the invert switch, right of the panel's column of buttons.
    for (std::string_view key : {kNavigateDown, kNavigateDown, kNavigateDown, kNavigateDown, kNavigateRight}) press(key);
    ASSERT_EQ(focusedName(), "InvertY");
    press(kNavigateUp);
    const bool reached = focus().focusedSlider() == &look;
    ASSERT_TRUE(reached);
    press(kNavigateRight);
    press(kNavigateRight);
    EXPECT_NEAR(look.value, 0.5f + 2 * 0.095f, 1e-4f);
    EXPECT_EQ(engine->store().getInt("MouseSensitivity"), 69);
    EXPECT_EQ(component<Text>("Canvas/PausePanel/LookSensitivity/Label").text, "Mouse 0.69");
}

TEST_F(FocusTest, EveryButtonOfTheHomeScreenIsReachableAndSubmitOpensItsScreen) {
    openMenu();
    // The reward calendar opens over the home screen on a first start: while it is up, only its
    // own buttons take the focus.
    ASSERT_TRUE(shown("Canvas/Reward"));
    press(kNavigateDown);
    ASSERT_NE(focus().focused(), nullptr);
    EXPECT_EQ(focus().focused()->gameObject().transform().parent()->gameObject().name, "Box");
    click("Canvas/Reward/Box/Close");
    frames(1);
    press(kNavigateDown);
    ASSERT_NE(focus().focused(), nullptr);
    // Walk the screen by every arrow from every button reached.
    std::set<Button*> seen{focus().focused()};
    std::vector<Button*> frontier{focus().focused()};
    const Vec2 dirs[] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    while (!frontier.empty()) {
        Button* b = frontier.back();
        frontier.pop_back();
        for (const Vec2& d : dirs) {
            focus().focus(b);
            if (Button* n = focus().move(d); n && seen.insert(n).second) frontier.push_back(n);
        }
    }
    std::set<Button*> pressable;
    for (Button* b : engine->findAll<Button>())
        if (b->interactable && b->isActiveAndEnabled() && b->gameObject().transform().parent() &&
            b->gameObject().transform().parent()->gameObject().name == "Home")
            pressable.insert(b);
    ASSERT_GT(pressable.size(), 4u);
    for (Button* b : pressable) EXPECT_TRUE(seen.count(b)) << b->gameObject().name << " cannot be reached with the keys";
    // Enter on the language button opens the language screen; Escape goes back home.
    focus().focus(&component<Button>("Canvas/Home/Language"));
    press(kSubmit);
    EXPECT_TRUE(shown("Canvas/Language"));
    press(kNavigateDown);
    ASSERT_NE(focus().focused(), nullptr);
    EXPECT_EQ(focus().focused()->gameObject().transform().parent()->gameObject().name, "Language")
        << "only the shown screen's buttons take the focus";
}

}  // namespace
}  // namespace hunt::test
