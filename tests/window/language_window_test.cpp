// Every screen drawn in each of the eleven languages: the main menu's, the weapon screen, the
// hunts' HUD, pause, result, instruction and loading panels, the driving scenes' HUD and options and
// the loading screens. Every text fits its rectangle (wrapped, shrunk where a translation runs long)
// and every character has a glyph in the baked fonts.
#include <set>
#include <string_view>

#include <fmt/format.h>

#include "core/StoreKeys.h"
#include "platform/ads/advert_presenter.h"
#include "platform/ads/video_ad_service.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/localization/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"
#include "platform/store/settings_store.h"
#include "progression/LevelHandler.h"
#include "progression/MenuScreens.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_focus.h"
#include "platform/window/ui_painter.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class LanguageWindowTest : public WindowTest {
protected:
    /// Opens `scene` (the main menu by default) in a window of `width` × `height` px.
    void openMenu(int width, int height, const std::string& scene = "MainMenu") {
        WindowOptions o;
        o.contentDir = HUNT_CONTENT_DIR;
        o.dataDir = dataDir();
        o.scene = scene;
        o.seed = 1;
        o.width = width;
        o.height = height;
        std::string error;
        window = GameWindow::open(o, error);
        ASSERT_TRUE(window) << error;
        frames(2);
    }
    /// Shows each screen of the scene (each child of each canvas) alone in each of `languages` and
    /// fails for every text that overflows its rect or lacks a glyph.
    void checkScreens(const std::vector<std::string_view>& languages, const std::string& tag, size_t leastScreens = 5) {
        for (const std::string& w : window->ui().fontWarnings()) ADD_FAILURE() << w;
        // The scene's own behaviours (a hunt's game master, the weapon screen's locks) set what is
        // shown each frame: they rest meanwhile, so each screen is drawn whole as laid out.
        static const std::set<std::string_view> kUi = {"Canvas", "RectTransform", "Text", "Image", "Button", "Slider", "ScrollRect"};
        std::vector<Behaviour*> resting;
        for (const auto& o : engine().world().objects())
            for (const auto& c : o->components())
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled() && !kUi.count(c->type().name)) {
                    b->setEnabled(false);
                    resting.push_back(b);
                }
        std::vector<GameObject*> screens;
        for (GameObject* root : engine().world().roots())
            if (root->getComponent<Canvas>() && root->activeSelf())
                for (Transform* t : root->transform().children()) screens.push_back(&t->gameObject());
        ASSERT_GE(screens.size(), leastScreens);
        std::vector<bool> was;
        for (GameObject* s : screens) was.push_back(s->activeSelf());
        for (std::string_view language : languages) {
            ASSERT_TRUE(localization::setCurrentLanguage(engine(), language));
            for (GameObject* screen : screens) {
                for (GameObject* s : screens) s->setActive(s == screen);
                const Picture p = shot();
                keep(p, fmt::format("menu_{}_{}_{}", tag, language, screen->name));
                EXPECT_TRUE(screen->activeSelf()) << screen->name << " was hidden by its scene: its texts went unchecked";
                for (const UiTextReport& r : window->ui().textReport()) {
                    if (r.missingGlyph)
                        ADD_FAILURE() << language << ": " << screen->name << "/" << r.text->gameObject().name << " \"" << r.text->shown()
                                      << "\" has no glyph for U+" << fmt::format("{:04X}", r.missingGlyph);
                    if (r.fit.overflows)
                        ADD_FAILURE() << language << ": " << screen->name << "/" << r.text->gameObject().name << " \"" << r.text->shown()
                                      << "\" needs " << r.fit.width << " x " << r.fit.height << " px at " << r.fit.size << " px";
                }
            }
        }
        for (size_t i = 0; i < screens.size(); ++i) screens[i]->setActive(was[i]);
        for (Behaviour* b : resting) b->setEnabled(true);
        EXPECT_EQ(engine().log().count("localization:"), 0);
    }
};

TEST_F(LanguageWindowTest, EveryMenuScreenFitsItsTextsInEveryLanguage) {
    openMenu(1280, 720);
    checkScreens({localization::kLanguages.begin(), localization::kLanguages.end()}, "720");
}

// Bought and won, the menu shows other texts in the same places: the open level buttons, the
// entries without price and lock.
TEST_F(LanguageWindowTest, EveryMenuScreenFitsItsTextsWithEverythingOpen) {
    openMenu(1280, 720);
    SettingsStore& store = engine().store();
    for (std::string_view prefix : {keys::kDayLevelPrefix, keys::kNightLevelPrefix, keys::kAncientLevelPrefix,
                                    keys::kMountainLevelPrefix, keys::kDesertLevelPrefix, keys::kJungleLevelPrefix})
        for (int level = 2; level <= 5; ++level) store.setInt(familyKey(prefix, level), 1);
    for (int mode = 0; mode < 6; ++mode) store.setInt(familyKey(keys::kOwnedModePrefix, mode), 1);
    store.setInt(keys::kCoins, 123456);
    // The level screens show their locks only while open: each is opened once on the way.
    auto* screens = engine().world().findPath("Canvas")->getComponent<MenuScreens>();
    ASSERT_TRUE(screens);
    for (const char* screen : {"DayLevels", "NightLevels", "AncientLevels", "DesertLevels", "JungleLevels", "MountainLevels"}) {
        screens->Show(screen);
        frames(2);
    }
    screens->Show("Home");
    engine().world().findPath("Canvas/Home")->getComponent<LevelHandler>()->Check();  // as after a purchase
    frames(2);
    GameObject* level = engine().world().findPath("Canvas/DayLevels/Pager/Content/Page 3/Level 3");
    GameObject* locked = engine().world().findPath("Canvas/Home/Jungle/Locked");
    ASSERT_TRUE(level && locked);
    EXPECT_TRUE(level->activeSelf());
    EXPECT_FALSE(locked->activeSelf());
    checkScreens({localization::kLanguages.begin(), localization::kLanguages.end()}, "open");
}

// The screens of the other scenes, each in every language.
class SceneTextsWindowTest : public LanguageWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneTextsWindowTest, EveryScreenFitsItsTextsInEveryLanguage) {
    openMenu(1280, 720, GetParam());
    checkScreens({localization::kLanguages.begin(), localization::kLanguages.end()}, GetParam(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTextsWindowTest,
                         ::testing::Values("Boot", "Inventory", "Desert", "Jungle", "Mountain", "Arena", "FreeRoam",
                                           "Town_Highway", "Town_Highway_Night"),
                         [](const auto& info) { return std::string(info.param); });

// A larger screen draws the texts from larger baked sizes, which hold fewer characters.
TEST_F(LanguageWindowTest, ALargeScreenHasEveryGlyphOfTheDenseScripts) {
    openMenu(1920, 1080);
    checkScreens({"Russian", "Thai", "Vietnamese", "Korean", "Japanese"}, "1080");
}

TEST_F(LanguageWindowTest, HouseAdvertsSpeakTheChosenLanguage) {
    openMenu(1280, 720);
    ASSERT_TRUE(localization::setCurrentLanguage(engine(), "Japanese"));
    videoAds().show({}, [](ShowResult) {});
    frames(2);
    ASSERT_TRUE(houseAdverts().current());
    keep(shot(), "advert_Japanese");
    frames(400);  // through the countdown to its close button
    keep(shot(), "advert_Japanese_end");
    EXPECT_EQ(engine().log().count("localization:"), 0);
}

TEST_F(LanguageWindowTest, ArrowKeysAndEnterDriveTheMenuWithTheFocusShownAsHover) {
    open("MainMenu");
    frames(2);
    if (GameObject* reward = engine().find("Canvas/Reward")) reward->setActive(false);
    frames(1);
    auto tap = [&](const char* key) {
        window->postKey(key, true);
        frames(1);
        window->postKey(key, false);
        frames(1);
    };
    UiFocus& focus = engine().service<UiFocus>();
    // The pointer rests away from every button, so only the focus can light one.
    window->postMouseMove({5, 715});
    const Picture before = shot();
    tap("DownArrow");
    const Button* first = focus.focused();
    ASSERT_NE(first, nullptr);
    tap("RightArrow");
    const Button* focused = focus.focused();
    ASSERT_NE(focused, nullptr);
    EXPECT_NE(focused, first);
    const auto r = screenRectOf(focused->gameObject(), {1280, 720});
    ASSERT_TRUE(r);
    const Picture after = shot();
    keep(after, "menu_focus");
    // A few px inside the button's corner, clear of its label.
    const int x = static_cast<int>(r->min.x) + 6, y = 720 - static_cast<int>(r->max.y) + 6;
    const Color a = meanColor(before, x, y, 4, 4), b = meanColor(after, x, y, 4, 4);
    EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.05f) << "the focused button looks as it did";
    // Enter presses the focused button: the language button opens its screen.
    GameObject* language = engine().find("Canvas/Home/Language");
    ASSERT_TRUE(language);
    focus.focus(language->getComponent<Button>());
    tap("Return");
    EXPECT_TRUE(engine().find("Canvas/Language") && engine().find("Canvas/Language")->activeInHierarchy());
}

}  // namespace
}  // namespace hunt::test
