// The pager's layout, its page icons and its guards; the swipes themselves are played through
// the runner's drag step (tests/scenarios/frontend_pager_swipes.json).
#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "frontend/ArcherScrollSnapRect.h"
#include "frontend/frontend_fixture.h"
#include "platform/audio/audio.h"
#include "platform/ui/scroll_rect.h"

namespace hunt::test {
namespace {

using PagerTest = FrontendTest;

// Positions are measured from the content's centre: three pages of 400 make it 1200 wide, which
// puts the page centres at -400, 0 and 400. A page comes into view when the content moves the
// opposite way, so `_pagePositions` holds the negated centres, 400 for page 0 and -400 for page 2.
// With page 0 open, the content therefore rests at 400.
TEST_F(PagerTest, ThreePagesOfWidth400AreLaidOutInARow) {
    openFixture("pager");
    ArcherScrollSnapRect& pager = component<ArcherScrollSnapRect>("Canvas/Pager");
    EXPECT_EQ(component<RectTransform>("Canvas/Pager/Content").sizeDelta, (Vec2{1200, 0}));
    EXPECT_EQ(component<RectTransform>("Canvas/Pager/Content/Page 0").anchoredPosition, (Vec2{-400, 0}));
    EXPECT_EQ(component<RectTransform>("Canvas/Pager/Content/Page 1").anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(component<RectTransform>("Canvas/Pager/Content/Page 2").anchoredPosition, (Vec2{400, 0}));
    ASSERT_EQ(pager._pagePositions.size(), 3u);
    EXPECT_EQ(pager._pagePositions[0], (Vec2{400, 0}));
    EXPECT_EQ(pager._pagePositions[2], (Vec2{-400, 0}));
    EXPECT_EQ(component<RectTransform>("Canvas/Pager/Content").anchoredPosition, (Vec2{400, 0}));
    EXPECT_EQ(spriteOf("Canvas/Icons/Icon 0"), "sprites/menu/selected");
    EXPECT_EQ(spriteOf("Canvas/Icons/Icon 1"), "sprites/menu/off");
}

TEST_F(PagerTest, NextOnTheLastPageStaysThere) {
    store().setInt(keys::kArcher, 2);
    openFixture("pager");
    ArcherScrollSnapRect& pager = component<ArcherScrollSnapRect>("Canvas/Pager");
    EXPECT_EQ(pager._currentPage, 2);
    EXPECT_EQ(spriteOf("Canvas/Icons/Icon 2"), "sprites/menu/selected");
    // There is no page 3, so the target stays page 2. The call still starts a glide, towards the
    // position the content already has, and the next frame ends it.
    pager.NextScreen();
    EXPECT_EQ(pager._currentPage, 2);
    EXPECT_TRUE(pager._lerp);
    frames(1);
    EXPECT_FALSE(pager._lerp);  // already there: the glide ends at once
    EXPECT_EQ(component<RectTransform>("Canvas/Pager/Content").anchoredPosition, (Vec2{-400, 0}));
}

// The page and its icon are settled separately: the stored 7 is brought down to 2, the last of
// three pages, while the icon is sought under 7 itself, so not even Icon 2 lights up.
TEST_F(PagerTest, StoredFirstPageBeyondTheListShowsTheLastAndMarksNoIcon) {
    store().setInt(keys::kArcher, 7);
    openFixture("pager");
    EXPECT_EQ(component<ArcherScrollSnapRect>("Canvas/Pager")._currentPage, 2);
    for (const char* icon : {"Canvas/Icons/Icon 0", "Canvas/Icons/Icon 1", "Canvas/Icons/Icon 2"})
        EXPECT_EQ(spriteOf(icon), "sprites/menu/off") << icon;
    EXPECT_EQ(logCount("page 7 has no icon"), 1);
}

TEST_F(PagerTest, WrongIconCountAndBothWayScrollingAreWarnedAndSafe) {
    // The scene is loaded step by step because the extra page and the second scroll direction must
    // be in place before the pager starts; it meets both within the two frames run below.
    engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "frontend" / "scenes" / "pager.json");
    engine->applyPendingLoad();
    // A fourth page with three icons.
    engine->instantiate(object("Canvas/Pager/Content/Page 0"), {}, {}, &object("Canvas/Pager/Content").transform());
    component<ScrollRect>("Canvas/Pager").vertical = true;
    frames(2);
    EXPECT_EQ(logCount("Confusing setting of horizontal/vertical direction. Default set to horizontal."), 1);
    EXPECT_EQ(logCount("Different count of pages and selection icons - will not show page selection"), 1);
    ArcherScrollSnapRect& pager = component<ArcherScrollSnapRect>("Canvas/Pager");
    EXPECT_TRUE(pager._horizontal);
    EXPECT_FALSE(pager._showPageSelection);
    EXPECT_EQ(pager._pageCount, 4);
    pager.PreviousScreen();  // page 0: stays, nothing breaks
    frames(1);
    EXPECT_EQ(pager._currentPage, 0);
}

}  // namespace
}  // namespace hunt::test
