// Every text of the main menu in the chosen language, at once and after a restart; texts that
// code composes from numbers and names; the English fallback for a missing entry; and the table
// check that `hunt check` runs.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/frontend_fixture.h"
#include "platform/object/game_object.h"
#include "platform/packages/localization/localization.h"
#include "core/game_types.h"
#include "platform/runtime/engine.h"
#include "platform/input/input.h"
#include "platform/ui/gui.h"
#include "support/counting_allocator.h"
#include "temp_dir.h"
#include "wildlife/camera_cs.h"

namespace hunt::test {
namespace {

using localization::Localization;

class TranslationTest : public FrontendTest {
protected:
    // Looked up through `engine` on each call and not kept, so it follows whichever engine the
    // fixture holds at the time.
    Localization& l10n() { return engine->service<Localization>(); }
    /// Every visible text of the scene that has letters and a table entry that differs from the
    /// English, paired with what it shows.
    std::vector<std::pair<const Text*, std::string>> visibleTexts() {
        // The strings are copies of what was shown at the time of the call, so they keep the old
        // language after a switch. The Text pointers are not owned and are good only while the
        // scene that holds them stays loaded.
        std::vector<std::pair<const Text*, std::string>> out;
        for (Text* t : engine->findAll<Text>())
            if (t->gameObject().activeInHierarchy() && t->localized && localization::needsTranslation(t->text))
                out.emplace_back(t, t->shown());
        return out;
    }
};

// The texts are collected once, in English, and the same Text objects are asked again after each
// switch, with no scene load in between. Their `text` stays English throughout and serves as the
// lookup key; only `shown()` changes. The expected wording is rebuilt here from the tables, so the
// test holds no translations of its own.
TEST_F(TranslationTest, EveryVisibleMenuTextFollowsTheLanguageWithoutAReload) {
    openMenu();
    const auto english = visibleTexts();
    // Without this floor an empty menu would pass, since the loops below would have nothing to
    // compare.
    ASSERT_GT(english.size(), 5u);
    for (const auto& [t, shown] : english) EXPECT_EQ(shown, t->text);
    // Texts identical in a language (a brand name, a symbol) are its own choice, not a miss.
    const auto& tables = l10n().tables();
    // Index 0 is English, already checked above; the same index picks the language's name and its
    // table.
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
            // `shapeOf` replaces the numbers in a text with placeholders and puts them in this
            // list: "250 coins" becomes "{0} coins" with "250" set aside. It has to run before
            // `fill` and the plural choice, which both read the list.
            std::vector<std::string> numbers;
            const auto entry = table.find(t->text);
            const auto shaped = table.find(localization::shapeOf(t->text, numbers));
            // An assertion and not an expectation, because the next line dereferences one of the
            // two iterators. The exact text wins over the shape when both are present.
            ASSERT_TRUE(entry != table.end() || shaped != table.end()) << t->text;
            const auto& [key, text] = entry != table.end() ? *entry : *shaped;
            const localization::Plural* plural = l10n().plural(static_cast<int>(lang), key);
            // A counted entry first picks its form from the numbers, and only then are the
            // placeholders filled in. An entry without plural forms goes straight to its single
            // text.
            const std::string expected = localization::fill(plural ? plural->pick(static_cast<int>(lang), numbers) : text, numbers);
            EXPECT_EQ(now, expected) << t->gameObject().name;
        }
    }
    EXPECT_EQ(logCount("localization:"), 0);
}

// The language is set only before the restart, so the second menu can know it only from what was
// stored. The label's `text` is still the English key; the Japanese comes from `shown()` alone.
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

// These texts carry numbers or names that vary, so no table could list each one in full. Plain
// strings are matched by shape, while `setFormatted` passes the pattern and its arguments
// separately, which lets a name such as "Deer" be translated too.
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
    // `text` holds the English with its arguments filled in, and `shown()` composes the translated
    // pattern with translated arguments.
    EXPECT_EQ(t.text, "Deer down  +50 coins");
    EXPECT_EQ(t.shown(), "Ciervo abatido  +50 monedas");
    localization::setCurrentLanguage(*engine, "Korean");
    // The pattern is not set again after the switch: the Text keeps it with its arguments, and
    // composes the line afresh in the new language.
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

TEST(PluralRules, EachLanguageNamesTheCategoryOfACount) {
    using C = localization::PluralCategory;
    // These are positions in `kLanguages`; a change to that list's order must be carried over
    // here.
    const int en = 0, es = 1, fr = 2, pt = 3, ru = 4, ja = 9, fil = 10;
    struct Case {
        int language;
        // Counts are strings because their spelling matters: in English "1" is One but "1.0" is
        // Other. Commas only group digits, so Russian "1,001" counts as 1001 and gives One. The
        // twenty-digit case is larger than a signed 64-bit integer can hold, yet its ending, 91,
        // still decides: last digit 1, not 11, so One. Text that is no number, such as "x", gives
        // Other.
        const char* number;
        // Russian goes by the last digit, except that 11, 12 and 114 give Many where 21 gives One
        // and 34 gives Few. In the Filipino cases, counts ending in 4, 6 or 9 give Other, and 1
        // and 5 give One.
        C category;
    } cases[] = {
        {en, "1", C::One},     {en, "0", C::Other},   {en, "21", C::Other},  {en, "1.0", C::Other},
        {es, "1", C::One},     {es, "1,000", C::Other}, {fr, "0", C::One},   {fr, "1", C::One},
        {fr, "2", C::Other},   {pt, "0", C::One},     {pt, "1.5", C::One},   {pt, "2", C::Other},
        {ru, "1", C::One},     {ru, "21", C::One},    {ru, "101", C::One},   {ru, "11", C::Many},
        {ru, "2", C::Few},     {ru, "34", C::Few},    {ru, "12", C::Many},   {ru, "114", C::Many},
        {ru, "5", C::Many},    {ru, "0", C::Many},    {ru, "1,500", C::Many}, {ru, "1,001", C::One},
        {ru, "2.5", C::Other}, {ru, "12345678901234567891", C::One},        {ru, "x", C::Other},
        {ja, "1", C::Other},   {fil, "1", C::One},    {fil, "5", C::One},    {fil, "4", C::Other},
        {fil, "16", C::Other}, {fil, "29", C::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(localization::pluralCategory(c.language, c.number), c.category)
            << localization::kLanguages[static_cast<size_t>(c.language)] << " " << c.number;
}

// The English key is always the plural wording, even for one: "1 coins" has the shape "{0} coins",
// whose form for 1 is "{0} coin". English therefore goes through the plural step like the other
// languages. French takes the singular for 0, and Russian 1500 takes the same form as 5.
TEST_F(TranslationTest, CountedTextsTakeTheFormOfTheirCount) {
    openMenu();
    Text& t = component<Text>("Canvas/Home/Options/Label");
    struct Case {
        const char* language;
        const char* english;
        const char* shown;
    } cases[] = {
        {"English", "1 coins", "1 coin"},       {"English", "21 coins", "21 coins"},
        {"Russian", "1 coins", "1 монета"},     {"Russian", "3 coins", "3 монеты"},
        {"Russian", "5 coins", "5 монет"},      {"Russian", "11 coins", "11 монет"},
        {"Russian", "22 tokens", "22 жетона"},  {"Russian", "1500 coins", "1500 монет"},
        {"French", "0 coins", "0 pièce"},       {"French", "2 coins", "2 pièces"},
        {"Japanese", "1 coins", "1 コイン"},
    };
    for (const Case& c : cases) {
        localization::setCurrentLanguage(*engine, c.language);
        t.text = c.english;
        EXPECT_EQ(t.shown(), c.shown) << c.language << " " << c.english;
    }
    // The count of a pattern is the placeholder its entry names, not always the first.
    localization::setCurrentLanguage(*engine, "Russian");
    // Here {0} is a name and {1} the count. 21 takes the Russian singular and 50 the form for
    // many; counting by {0} would find no number at all. The name's translation is read from the
    // table, so the test depends only on the pattern and the form of the noun.
    t.setFormatted("{0} down  +{1} coins", {"Deer", "21"});
    EXPECT_EQ(t.shown(), l10n().translate("Deer") + " повержен  +21 монета");
    t.setFormatted("{0} down  +{1} coins", {"Deer", "50"});
    EXPECT_EQ(t.shown(), l10n().translate("Deer") + " повержен  +50 монет");
    EXPECT_EQ(l10n().translate("Get 2 tokens"), "Получить 2 жетона");
    localization::setCurrentLanguage(*engine, "English");
    EXPECT_EQ(l10n().translate("Get 1 tokens"), "Get 1 token");
    EXPECT_EQ(logCount("localization:"), 0);
}

// Each table breaks the plural rules in its own way, and the findings must match exactly: each
// expected one is struck off the list, and what is left is counted. An entry with a wrong set of
// forms is reported twice, once for the fault and once as missing, but a single text given for a
// count, or a count on another placeholder, is reported only once.
TEST(StringTableCheck, PluralFormsAreCheckedAgainstTheLanguagesRules) {
    TempDir dir("plurals");
    const auto content = dir.path();
    std::filesystem::create_directories(content / "strings");
    auto write = [&](const std::string& language, const std::string& text) {
        // The stream is a temporary, so the file is closed and complete when the statement ends,
        // before the check reads it.
        std::ofstream(content / "strings" / (language + ".json")) << text;
    };
    // English sets what the others are compared with: "{0} coins" has forms and counts {0} without
    // saying so, "Get {0}" has no forms, and "{0} of {1}" names {1} as its count.
    write("English", R"({"{0} coins": {"one": "{0} coin", "other": "{0} coins"}, "Get {0}": "Get {0}",
        "{0} of {1}": {"count": 1, "one": "{0} of {1}", "other": "{0} of {1}"}})");
    // Russian: a single text for a count, a form Russian lacks, a form missing, a count that is no placeholder.
    write("Russian", R"({"{0} coins": "{0} монет", "Get {0}": {"one": "x {0}", "few": "y {0}", "many": "z {0}", "two": "w {0}", "other": "v {0}"},
        "{0} of {1}": {"count": 3, "one": "{0} из {1}", "few": "{0} из {1}", "many": "{0} из {1}", "other": "{0} из {1}"}})");
    // French: a form whose placeholders differ; Spanish: counts another placeholder than the English.
    write("French", R"({"{0} coins": {"one": "une pièce", "other": "{0} pièces"}, "Get {0}": "Obtiens {0}",
        "{0} of {1}": {"count": 1, "one": "{0} sur {1}", "other": "{0} sur {1}"}})");
    write("Spanish", R"({"{0} coins": {"one": "{0} moneda", "other": "{0} monedas"}, "Get {0}": {"one": "x {0}", "zero": "y {0}", "other": "z {0}"},
        "{0} of {1}": {"count": 0, "one": "{0} de {1}", "other": "{0} de {1}"}})");
    // Japanese tells no counts apart: one text is right there, and so is a form "other" alone.
    write("Japanese", R"({"{0} coins": "{0}コイン", "Get {0}": {"other": "{0}を獲得"}, "{0} of {1}": "{1}中{0}"})");
    // The same forms go to six languages. They suit Portuguese and Filipino, which have a "one"
    // form, and are wrong for the other four, at two findings for each of the two counted keys.
    for (const char* l : {"Portuguese", "Thai", "Vietnamese", "Indonesian", "Korean", "Filipino"})
        write(l, R"({"{0} coins": {"one": "{0} x", "other": "{0} x"}, "Get {0}": "x {0}", "{0} of {1}": {"count": 1, "one": "{0} x {1}", "other": "{0} x {1}"}})");
    auto errors = localization::checkTables(content);
    const std::pair<const char*, const char*> expected[] = {
        {"Russian.json: /{0} coins", "one text for a count; Russian tells counts apart: give the forms \"one\", \"few\", \"many\", \"other\""},
        {"Russian.json: /Get {0}", "Russian has no \"two\" form"},
        {"Russian.json: /Get {0}", "missing"},
        {"Russian.json: /{0} of {1}", "the count {3} is not a placeholder"},
        {"Russian.json: /{0} of {1}", "missing"},
        {"French.json: /{0} coins", "the \"one\" form's placeholders differ"},
        {"French.json: /{0} coins", "missing"},
        {"Spanish.json: /Get {0}", "Spanish has no \"zero\" form"},
        {"Spanish.json: /Get {0}", "missing"},
        {"Spanish.json: /{0} of {1}", "counts {0}, the English counts {1}"},
        {"Thai.json: /{0} coins", "Thai has no \"one\" form"},
        {"Thai.json: /{0} coins", "missing"},
        {"Thai.json: /{0} of {1}", "Thai has no \"one\" form"},
        {"Thai.json: /{0} of {1}", "missing"},
    };
    for (const auto& [where, what] : expected) {
        // One finding must contain both the place and the reason. Erasing it means a second
        // expectation cannot be met by the same finding, and the search starts from the beginning
        // each time because erasing invalidates iterators.
        const auto it = std::find_if(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(where) != std::string::npos && e.find(what) != std::string::npos;
        });
        if (it == errors.end()) ADD_FAILURE() << "no finding: " << where << ": " << what;
        else errors.erase(it);
    }
    // Vietnamese, Indonesian and Korean carry the same wrong "one" forms as Thai.
    EXPECT_EQ(errors.size(), 12u) << ::testing::PrintToString(errors);
}

TEST_F(TranslationTest, TheViewersImmediatePanelSpeaksTheLanguageLineByLine) {
    engine->loadScene("CreatureViewer");
    engine->applyPendingLoad();
    engine->input().setPointer({2, 300});  // the left edge opens the panel
    frames(2);
    Gui& gui = Gui::instance();
    // Finds a drawn label by its English text, whatever the language. The "(not drawn)" answer
    // makes a label absent from the panel fail the comparison and not pass for an empty one.
    auto shownOf = [&](std::string_view english) -> std::string {
        for (const GuiCommand& c : gui.commands())
            if (c.text == english) return c.shown();
        return "(not drawn)";
    };
    ASSERT_EQ(shownOf("Fullscreen"), "Fullscreen");
    for (size_t lang = 1; lang < localization::kLanguages.size(); ++lang) {
        SCOPED_TRACE(std::string(localization::kLanguages[lang]));
        // The order matters: the frame draws the panel anew, and `localize` then translates the
        // commands it left. Only after both does `shown()` on a command speak the new language.
        localization::setCurrentLanguage(*engine, localization::kLanguages[lang]);
        frames(1);
        gui.localize(l10n());  // a label without its entry warns here
    }
    EXPECT_EQ(logCount("localization:"), 0) << "every label of the panel has its entries";
    localization::setCurrentLanguage(*engine, "Japanese");
    frames(1);
    gui.localize(l10n());
    EXPECT_EQ(shownOf("Fullscreen"), "全画面");
    EXPECT_EQ(shownOf("Skin 0"), "皮膚 0");
    EXPECT_EQ(shownOf("Compsognathus"), "コンプソグナトゥス");
    // The creature's two-line info: its doing and its detail level, each line by its own entry.
    const camera_cs& viewer = component<camera_cs>("Main Camera");
    // The two lines are split at the first newline, translated apart and joined again, as the
    // panel is expected to do; the pair has no entry as a whole. The comparison below rules out
    // both sides having fallen back to English.
    EXPECT_EQ(shownOf(viewer.infos), l10n().translate(viewer.infos.substr(0, viewer.infos.find('\n'))) + "\n" +
                                         l10n().translate(viewer.infos.substr(viewer.infos.find('\n') + 1)));
    EXPECT_NE(shownOf(viewer.infos), viewer.infos);
    // Buttons still answer to their English label, whatever the player reads.
    const bool wire = viewer.wireframe;
    // The state is copied into `wire` beforehand because `viewer` is a reference and would show
    // the new value after the click.
    gui.clickLabel(wire ? "Wireframe : ON" : "Wireframe : OFF");
    frames(1);
    EXPECT_NE(component<camera_cs>("Main Camera").wireframe, wire);
    // Drawn again unchanged, the panel translates nothing and allocates nothing.
    frames(1);
    // This call takes up whatever changed with the click and the last frame, so the counted call
    // after it meets only labels already translated.
    gui.localize(l10n());
    // If the counting allocator were not linked in, the count would be zero whatever the code did.
    ASSERT_TRUE(countingAllocatorInUse());
    CountingAllocations count;
    gui.localize(l10n());
    EXPECT_EQ(count.count(), 0) << keptAllocationStacks();
}

TEST_F(TranslationTest, AMissingEntryShowsTheEnglishWithOneWarning) {
    openMenu();
    std::array<localization::Table, localization::kLanguages.size()> tables;
    tables[0] = {{"Play", "Play"}, {"Options", "Options"}};
    tables[1] = {{"Play", "Jugar"}};  // Spanish lacks "Options"
    // The small tables replace the loaded ones for this engine. Languages not filled in above have
    // empty tables.
    l10n().setTables(tables);
    localization::setCurrentLanguage(*engine, "Spanish");
    Text& t = component<Text>("Canvas/Home/Options/Label");
    t.text = "Options";
    // Asked once a frame, the lookup fails three times but warns once. Going to "Play" and back
    // below shows that the warning is remembered for the entry, not merely until the text changes.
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
    // With a key set, the lookup goes by the key and not by the text. When that fails the player
    // sees "Options", while the warning names the key, so it is counted separately from the
    // earlier one.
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
        // The result is dropped on purpose: asking for the text performs the lookup, and a missing
        // entry leaves a warning in the log, which is counted at the end. Texts on hidden objects
        // are not filtered out here.
        for (Text* t : engine->findAll<Text>()) t->shown();
    }
    EXPECT_EQ(logCount("localization:"), 0);
}

// No fixture here: the bad table must be on disk before the engine loads, so the test registers
// the types and builds a small content folder itself. The bad entry leaves two traces, one when
// the table is read and one when the text is first asked for.
TEST(StringTableLoad, AMalformedEntryIsSkippedWithOneWarningAndShowsTheEnglish) {
    registerGameTypes();
    // Declared before the engine, so it is destroyed after it, and the folder outlives the engine
    // that uses it.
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

// Each finding becomes a failure of its own, so one run lists everything there is to mend.
TEST(StringTableCheck, TheShippedTablesAndTextsAreComplete) {
    for (const std::string& e : localization::checkTables(HUNT_CONTENT_DIR)) ADD_FAILURE() << e;
    for (const std::string& e : localization::checkTexts(HUNT_CONTENT_DIR)) ADD_FAILURE() << e;
}

// Both checks go on after a fault and report all they find, so the tests compare totals as well as
// single findings. An entry that is not a string or is empty is also reported as missing, while
// "monedas", which lost its {0}, is reported only for its placeholders.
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
    // Cut off in the middle of an entry, so the file does not parse at all and all three English
    // keys count as missing.
    write("strings/Thai.json", R"({"Play": )");
    for (const char* l : {"Portuguese", "Vietnamese", "Indonesian", "Korean", "Japanese", "Filipino"})
        write(std::string("strings/") + l + ".json", R"({"Play": "x", "{0} coins": "{0} x", "Back": "y"})");
    // Of the six texts, two are at fault: "Quit" has no entry, and the last but one is judged by
    // its key, "Menu.Title", not by its "x". "250 coins" is found by its shape, the Japanese text
    // opts out, and "12:00" has no letters to translate.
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
    // Eight findings are listed above; the two unreadable tables add three missing keys each,
    // which makes 14. The exact total also catches findings that nobody expected.
    EXPECT_EQ(tables.size(), std::size(expected) + 3 + 3) << "Russian and Thai also miss each English key";
    const auto texts = localization::checkTexts(content);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(has(texts, "S.json: /objects/0/components/2", "\"Quit\""));
    EXPECT_TRUE(has(texts, "S.json: /objects/0/components/4", "\"Menu.Title\""));
}

}  // namespace
}  // namespace hunt::test
