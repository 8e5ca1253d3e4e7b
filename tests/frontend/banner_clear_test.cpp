// A bottom banner advert sits in the middle of the screen's bottom edge, over whatever is drawn
// there: no button of the menu, a level screen or the weapon screen may lie under it.
#include <string>

#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "platform/ads/advert_presenter.h"
#include "platform/object/game_object.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"

namespace hunt::test {
namespace {

using BannerClearTest = FrontendTest;

TEST_F(BannerClearTest, NoButtonOnShowLiesUnderABottomBanner) {
    const Vec2 screen(1280, 720);
    const float scale = AdvertPresenter::bannerScale(screen.x, screen.y);
    // The tallest strip, centred and as wide as the window draws it.
    const float halfWidth = 728 * scale / 2;
    const UiRect banner{{screen.x / 2 - halfWidth, 0}, {screen.x / 2 + halfWidth, AdvertPresenter::bannerHeight(AdvertFormat::Native, screen.x, screen.y)}};
    const struct {
        const char* scene;
        const char* screen;  // a button pressed first to reach it; nullptr: the scene's first screen
    } cases[] = {{"MainMenu", nullptr}, {"MainMenu", "Canvas/Home/Day"}, {"MainMenu", "Canvas/Home/Extras"},
                 {"MainMenu", "Canvas/Home/Language"}, {"Inventory", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + (c.screen ? c.screen : ""));
        store().setString("mode", "modernDay");
        engine->loadScene(c.scene);
        engine->applyPendingLoad();
        frames(2);
        if (c.screen) ASSERT_TRUE(click(c.screen));
        frames(2);
        int checked = 0;
        for (Button* b : engine->findAll<Button>()) {
            if (!b->gameObject().activeInHierarchy()) continue;
            const auto r = screenRectOf(b->gameObject(), screen);
            if (!r) continue;
            ++checked;
            const bool overlaps = r->min.x < banner.max.x && r->max.x > banner.min.x && r->min.y < banner.max.y;
            EXPECT_FALSE(overlaps) << b->gameObject().path() << " at x " << r->min.x << ".." << r->max.x << ", y from " << r->min.y;
        }
        EXPECT_GT(checked, 2);
    }
}

}  // namespace
}  // namespace hunt::test
