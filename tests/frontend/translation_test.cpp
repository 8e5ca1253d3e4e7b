// Every text of the main menu in the chosen language, at once and after a restart; texts that
// code composes from numbers and names; the English fallback for a missing entry; and the table
// check that `hunt check` runs.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "platform/object/game_object.h"
#include "platform/packages/localization/localization.h"
#include "core/game_types.h"
#include "platform/runtime/engine.h"
#include "temp_dir.h"

namespace hunt::test {
namespace {

using localization::Localization;

class TranslationTest : public FrontendTest {
protected:
    Localization& l10n() { return engine->service<Localization>(); }
    /// Every visible text of the scene that has letters and a table entry that differs from the
    /// English, paired with what it shows.
    std::vector<std::pair<const Text*, std::string>> visibleTexts() {
        std::vector<std::pair<const Text*, std::string>> out;
        for (Text* t : engine->findAll<Text>())
            if (t->gameObject().activeInHierarchy() && t->localized && localization::needsTranslation(t->text))
                out.emplace_back(t, t->shown());
        return out;
    }
};

TEST_F(TranslationTest, EveryVisibleMenuTextFollowsTheLanguageWithoutAReload) {
    openMenu();
    const auto english = visibleTexts();
    ASSERT_GT(english.size(), 5u);
    for (const auto& [t, shown] : english) EXPECT_EQ(shown, t->text);
    // Texts identical in a language (a brand name, a symbol) are its own choice, not a miss.
    const auto& tables = l10n().tables();
    for (size_t lang = 1; lang < localization::kLanguages.size(); ++lang) {
        SCOPED_TRACE(std::string(localization::kLanguages[lang]));
        click("Canvas/Home/Language");
        frames(1);
        const std::string button = std::string(localization::kLanguages[lang]);
        ASSERT_TRUE(localization::setCurrentLanguage(*engine, button));
        frames(1);
        const auto& table = tables[lang];
        for (const auto& [t, before] : english) {
            const std::string& now = t->shown();
            std::vector<std::string> numbers;
            const auto entry = table.find(t->text);
            const auto shaped = table.find(localization::shapeOf(t->text, numbers));
            ASSERT_TRUE(entry != table.end() || shaped != table.end()) << t->text;
            const std::string expected = entry != table.end() ? entry->second : localization::fill(shaped->second, numbers);
            EXPECT_EQ(now, expected) << t->gameObject().name;
        }
    }
    EXPECT_EQ(logCount("localization:"), 0);
}

TEST_F(TranslationTest, TheStoredLanguageShowsFromTheFirstFrame) {
    openMenu();
    localization::setCurrentLanguage(*engine, "Japanese");
    frames(60);
    restartApp();
    openMenu();
    const Text& options = component<Text>("Canvas/Home/Options/Label");
    EXPECT_EQ(options.text, "Options");
    EXPECT_EQ(options.shown(), "オプション");
}

TEST_F(TranslationTest, ComposedTextsFindTheirEntryByShapeOrPattern) {
    openMenu();
    localization::setCurrentLanguage(*engine, "Spanish");
    Text& t = component<Text>("Canvas/Home/Options/Label");
    struct Case {
        const char* english;
        const char* spanish;
    } cases[] = {
        {"Loading 40%", "Cargando 40%"},
        {"Not enough coins: 500 needed, you have 20", "Faltan monedas: necesitas 500, tienes 20"},
        {"Mouse 0.50", "Ratón 0.50"},
        {"Level 3\nLocked", "Nivel 3\nBloqueado"},
        {"05h 03m 10s", "05 h 03 min 10 s"},
    };
    for (const Case& c : cases) {
        t.text = c.english;
        EXPECT_EQ(t.shown(), c.spanish);
    }
    // A pattern with a name in it: the name is translated as well.
    t.setFormatted("{0} down  +{1} coins", {"Deer", "50"});
    EXPECT_EQ(t.text, "Deer down  +50 coins");
    EXPECT_EQ(t.shown(), "Ciervo abatido  +50 monedas");
    localization::setCurrentLanguage(*engine, "Korean");
    EXPECT_EQ(t.shown(), "사슴 쓰러뜨림  +50 코인");
    // Words drawn outside a Text (the house adverts) go through the same tables.
    localization::setCurrentLanguage(*engine, "Spanish");
    EXPECT_EQ(l10n().translate("Skip in 3"), "Saltar en 3");
    EXPECT_EQ(l10n().format("House advert ({0}), {1} more after this", {"video", "2"}), "Anuncio propio (vídeo), 2 más después");
    // A number that only looks like text needs no table.
    t.setFormatted("", {});
    t.text = "16:40";
    EXPECT_EQ(t.shown(), "16:40");
    EXPECT_EQ(logCount("localization:"), 0);
}

TEST_F(TranslationTest, AMissingEntryShowsTheEnglishWithOneWarning) {
    openMenu();
    std::array<localization::Table, localization::kLanguages.size()> tables;
    tables[0] = {{"Play", "Play"}, {"Options", "Options"}};
    tables[1] = {{"Play", "Jugar"}};  // Spanish lacks "Options"
    l10n().setTables(tables);
    localization::setCurrentLanguage(*engine, "Spanish");
    Text& t = component<Text>("Canvas/Home/Options/Label");
    t.text = "Options";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t.shown(), "Options");
        frames(1);
    }
    t.text = "Play";
    EXPECT_EQ(t.shown(), "Jugar");
    t.text = "Options";
    EXPECT_EQ(t.shown(), "Options");
    EXPECT_EQ(logCount("no Spanish text for \"Options\""), 1);
    // A key no table has: the text's own English, one warning.
    t.key = "Menu.Unknown";
    EXPECT_EQ(t.shown(), "Options");
    EXPECT_EQ(logCount("no Spanish text for \"Menu.Unknown\""), 1);
}

TEST_F(TranslationTest, EveryTextOfEveryScenePlayedAWhileHasAnEntry) {
    // The texts code writes (timers, counters, notices) only exist once a scene runs.
    for (const std::string& scene : engine->scenes().buildList()) {
        SCOPED_TRACE(scene);
        localization::setCurrentLanguage(*engine, "Spanish");
        engine->loadScene(scene);
        engine->applyPendingLoad();
        frames(150);
        for (Text* t : engine->findAll<Text>()) t->shown();
    }
    EXPECT_EQ(logCount("localization:"), 0);
}

TEST(StringTableLoad, AMalformedEntryIsSkippedWithOneWarningAndShowsTheEnglish) {
    registerGameTypes();
    TempDir dir("malformed");
    const auto content = dir.path() / "content";
    std::filesystem::create_directories(content / "strings");
    std::ofstream(content / "build.json") << R"({"scenes": ["Boot"]})";
    std::ofstream(content / "config.json") << "{}";
    std::ofstream(content / "strings" / "English.json") << R"({"Play": "Play", "Back": "Back"})";
    std::ofstream(content / "strings" / "Spanish.json") << R"({"Play": ["Jugar"], "Back": "Atrás"})";
    Engine engine(EngineOptions{content, dir.path() / "data", 1, false});
    localization::setCurrentLanguage(engine, "Spanish");
    GameObject* o = engine.world().createObject("Label");
    Text* t = o->addComponent<Text>();
    t->text = "Back";
    EXPECT_EQ(t->shown(), "Atrás");
    t->text = "Play";
    EXPECT_EQ(t->shown(), "Play");
    EXPECT_EQ(engine.log().count("Spanish.json: /Play: the text is not a string"), 1);
    EXPECT_EQ(engine.log().count("no Spanish text for \"Play\""), 1);
}

TEST(StringTableCheck, TheShippedTablesAndTextsAreComplete) {
    for (const std::string& e : localization::checkTables(HUNT_CONTENT_DIR)) ADD_FAILURE() << e;
    for (const std::string& e : localization::checkTexts(HUNT_CONTENT_DIR)) ADD_FAILURE() << e;
}

TEST(StringTableCheck, ListsEveryMissingAndMalformedEntry) {
    TempDir dir("strings");
    const auto content = dir.path();
    std::filesystem::create_directories(content / "strings");
    std::filesystem::create_directories(content / "scenes");
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(content / file) << text; };
    write("strings/English.json", R"({"Play": "Play", "{0} coins": "{0} coins", "Back": "Back"})");
    write("strings/Spanish.json", R"({"Play": "Jugar", "{0} coins": "monedas", "Back": 3, "Extra": "Más"})");
    write("strings/French.json", R"({"Play": "Jouer", "{0} coins": "{0} pièces", "Back": ""})");
    write("strings/Russian.json", R"(["not", "an object"])");
    write("strings/Thai.json", R"({"Play": )");
    for (const char* l : {"Portuguese", "Vietnamese", "Indonesian", "Korean", "Japanese", "Filipino"})
        write(std::string("strings/") + l + ".json", R"({"Play": "x", "{0} coins": "{0} x", "Back": "y"})");
    write("scenes/S.json", R"({"objects": [{"name": "A", "components": [
        {"type": "Text", "text": "Play"}, {"type": "Text", "text": "250 coins"}, {"type": "Text", "text": "Quit"},
        {"type": "Text", "text": "日本語", "localized": false}, {"type": "Text", "text": "x", "key": "Menu.Title"},
        {"type": "Text", "text": "12:00"}]}]})");
    const auto tables = localization::checkTables(content);
    auto has = [](const std::vector<std::string>& errors, const std::string& file, const std::string& what) {
        for (const std::string& e : errors)
            if (e.find(file) != std::string::npos && e.find(what) != std::string::npos) return true;
        return false;
    };
    const std::pair<const char*, const char*> expected[] = {
        {"Spanish.json: /{0} coins", "placeholders differ"},
        {"Spanish.json: /Back", "not a string"},
        {"Spanish.json: /Extra", "not a key of the English table"},
        {"Spanish.json: /Back", "missing"},
        {"French.json: /Back", "empty key or text"},
        {"French.json: /Back", "missing"},
        {"Russian.json: /", "one object of key to text"},
        {"Thai.json: /", "malformed JSON"},
    };
    for (const auto& [file, what] : expected) EXPECT_TRUE(has(tables, file, what)) << file << " " << what;
    EXPECT_EQ(tables.size(), std::size(expected) + 3 + 3) << "Russian and Thai also miss each English key";
    const auto texts = localization::checkTexts(content);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(has(texts, "S.json: /objects/0/components/2", "\"Quit\""));
    EXPECT_TRUE(has(texts, "S.json: /objects/0/components/4", "\"Menu.Title\""));
}

}  // namespace
}  // namespace hunt::test
