// The whole main menu walked with the focus keys alone: every screen opens, and on each every
// control the pointer could use is reached by the arrows and pressed with Enter.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "frontend/frontend_fixture.h"
#include "frontend/menu_walk.h"
#include "platform/input/input.h"
#include "platform/packages/localization/localization.h"

namespace hunt::test {
namespace {

class MenuWalkTest : public FrontendTest {
protected:
    /// The canvas panels that hold a button: each must show on some screen of the walk.
    std::set<std::string> panelsWithButtons() {
        std::set<std::string> out;
        GameObject* canvas = engine->find("Canvas");
        if (!canvas) return out;
        for (Transform* t : canvas->transform().children())
            if (t->gameObject().getComponentInChildren<Button>(true)) out.insert(t->gameObject().name);
        return out;
    }

    MenuWalk walkIn(const std::string& language) {
        MenuWalk::Keys keys;
        keys.tap = [this](std::string_view key) {
            engine->input().setKey(key, true);
            frames(1);
            engine->input().setKey(key, false);
            frames(1);
        };
        keys.settle = [this] { frames(30); };
        keys.restart = [this, language] {
            // A fresh install that owns every hunt, so each level screen opens.
            startEngine();
            for (int i = 0; i < 6; ++i) engine->store().setInt(std::string(keys::kOwnedModePrefix) + std::to_string(i), 1);
            localization::setCurrentLanguage(*engine, language);
            openMenu();
        };
        return MenuWalk([this]() -> Engine& { return *engine; }, keys);
    }
};

TEST_F(MenuWalkTest, EveryScreenAndEveryControlIsReachedWithTheKeysAlone) {
    MenuWalk walk = walkIn("English");
    walk.run();
    for (const std::string& f : walk.failures) ADD_FAILURE() << f;
    std::set<std::string> shown;
    for (const auto& [screen, panels] : walk.panelsByScreen) shown.insert(panels.begin(), panels.end());
    openMenu();
    const std::set<std::string> expected = panelsWithButtons();
    ASSERT_GT(expected.size(), 20u);
    for (const std::string& p : expected) EXPECT_TRUE(shown.count(p)) << p << " never opened by the keys";
    // The pagers' other pages: their buttons were pressed, which the pointer reaches only by swiping.
    EXPECT_TRUE(walk.pressed.count("Canvas/FreeRideStages/Pager/Content/Page 2/Choose"));
    EXPECT_TRUE(walk.pressed.count("Canvas/DayLevels/Pager/Content/Page 1/Level 1"));
    EXPECT_GT(walk.pressed.size(), 100u);
}

}  // namespace
}  // namespace hunt::test
