// The language grid: every button selects its language by the package's name for it, the choice
// holds across a restart, and an unknown name falls back to English with one warning.
#include <string>

#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "platform/packages/localization/localization.h"

namespace hunt::test {
namespace {

using LanguageTest = FrontendTest;

TEST_F(LanguageTest, EveryGridButtonSelectsItsLanguageAndReturnsHome) {
    const std::pair<const char*, const char*> buttons[] = {
        {"English", "English"}, {"Spanish", "Spanish"},       {"French", "French"},         {"Portegese", "Portuguese"},
        {"Russian", "Russian"}, {"Thai", "Thai"},             {"Vetnamese", "Vietnamese"}, {"Indonesian", "Indonesian"},
        {"Korean", "Korean"},   {"Japnese", "Japanese"},      {"Philipino", "Filipino"}};
    openMenu();
    EXPECT_EQ(localization::currentLanguage(*engine), "English");
    for (const auto& [button, language] : buttons) {
        SCOPED_TRACE(button);
        click("Canvas/Home/Language");
        frames(1);
        ASSERT_TRUE(shown("Canvas/Language"));
        click(std::string("Canvas/Language/") + button);
        frames(1);
        EXPECT_EQ(localization::currentLanguage(*engine), language);
        EXPECT_TRUE(shown("Canvas/Home"));
    }
    click("Canvas/Home/Language");
    click("Canvas/Language/Korean");
    frames(60);
    restartApp();
    EXPECT_EQ(localization::currentLanguage(*engine), "Korean");
}

TEST_F(LanguageTest, UnknownLanguageFallsBackToEnglishWithOneWarning) {
    EXPECT_FALSE(localization::setCurrentLanguage(*engine, "Klingon"));
    EXPECT_EQ(localization::currentLanguage(*engine), "English");
    EXPECT_EQ(logCount("no language named \"Klingon\""), 1);
    store().setString(localization::kLanguageKey, "Elvish");  // a damaged stored choice
    EXPECT_EQ(localization::currentLanguage(*engine), "English");
}

}  // namespace
}  // namespace hunt::test
