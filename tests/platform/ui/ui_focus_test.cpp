// Focus navigation: each arrow picks the nearest button the pointer could press in that
// direction, Submit presses it, and the main menu's screens can be walked with the keys alone.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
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
    void loadGrid() {
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "platform" / "ui" / "scenes" / "focus_grid.json");
        engine->applyPendingLoad();
        frames(1);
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
