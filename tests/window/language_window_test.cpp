// The main menu drawn in each of the eleven languages: every text fits its rectangle (wrapped,
// shrunk where a translation runs long) and every character has a glyph in the baked fonts.
#include <fmt/format.h>

#include "platform/object/game_object.h"
#include "platform/packages/localization/localization.h"
#include "platform/runtime/log.h"
#include "platform/ui/ui.h"
#include "platform/window/ui_painter.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

using LanguageWindowTest = WindowTest;

TEST_F(LanguageWindowTest, EveryMenuScreenFitsItsTextsInEveryLanguage) {
    open("MainMenu");
    frames(2);
    for (const std::string& w : window->ui().fontWarnings()) ADD_FAILURE() << w;
    GameObject* canvas = engine().find("Canvas");
    ASSERT_TRUE(canvas);
    std::vector<GameObject*> screens;
    for (Transform* t : canvas->transform().children()) screens.push_back(&t->gameObject());
    ASSERT_GT(screens.size(), 4u);
    for (std::string_view language : localization::kLanguages) {
        ASSERT_TRUE(localization::setCurrentLanguage(engine(), language));
        // One screen at a time, so each is measured as the player sees it.
        for (GameObject* screen : screens) {
            std::vector<bool> was;
            for (GameObject* s : screens) was.push_back(s->activeSelf());
            for (GameObject* s : screens) s->setActive(s == screen);
            const Picture p = shot();
            keep(p, fmt::format("menu_{}_{}", language, screen->name));
            for (const UiTextReport& r : window->ui().textReport()) {
                if (r.missingGlyph)
                    ADD_FAILURE() << language << ": " << r.text->gameObject().name << " \"" << r.text->shown()
                                  << "\" has no glyph for U+" << fmt::format("{:04X}", r.missingGlyph);
                if (r.fit.overflows)
                    ADD_FAILURE() << language << ": " << screen->name << "/" << r.text->gameObject().name << " \"" << r.text->shown()
                                  << "\" needs " << r.fit.width << " x " << r.fit.height << " px at " << r.fit.size << " px";
            }
            for (size_t i = 0; i < screens.size(); ++i) screens[i]->setActive(was[i]);
        }
    }
    EXPECT_EQ(engine().log().count("localization:"), 0);
}

}  // namespace
}  // namespace hunt::test
