// A notice is a passing message: while it shows over a button, a press on that button still
// reaches it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"

namespace hunt::test {
namespace {

using NoticeTest = FrontendTest;

TEST_F(NoticeTest, APressOnTheWeaponScreensPlayButtonGoesThroughTheNoticeOverIt) {
    store().setString("mode", "modernDay");
    store().setString("scene", "Desert");
    engine->loadScene("Inventory");
    engine->applyPendingLoad();
    frames(2);
    ASSERT_TRUE(click("Canvas/MoreGames"));  // no store link ships: a notice says so
    frames(1);
    ASSERT_TRUE(shown("Canvas/Notice/Box"));
    const Vec2 screen(1280, 720);
    std::vector<UiNode> nodes;
    collectUiNodes(engine->world(), screen, nodes);
    for (const char* path : {"Canvas/Play", "Canvas/Buy"}) {
        GameObject& target = object(path);
        if (!target.activeInHierarchy()) continue;
        const auto r = screenRectOf(target, screen);
        ASSERT_TRUE(r);
        const UiRect box = *screenRectOf(object("Canvas/Notice/Box"), screen);
        ASSERT_TRUE(box.contains(r->center())) << "the notice no longer lies over " << path << "; the test shows nothing";
        const int hit = hitTest(nodes, r->center());
        ASSERT_GE(hit, 0);
        EXPECT_EQ(findHandlerAbove<Button>(nodes[hit].object), target.getComponent<Button>()) << path;
    }
}

}  // namespace
}  // namespace hunt::test
