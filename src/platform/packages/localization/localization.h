#pragma once
// The localization package: the current language, by its name, and the string tables that turn
// the game's English texts into it. The choice is kept in the settings store under the package's
// own key, so it holds across restarts. Tables live in content/strings/<Language>.json, one JSON
// object of key → text a language; English is the source: a text's key is its English literal
// unless the text names another. A text with a count in it may give one form per plural category
// of its language instead of one string: {"count": 1, "one": "...", "few": "...", "other": "..."},
// where "count" is the placeholder whose number picks the form (0 when omitted).
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hunt {

class EngineCore;

namespace localization {

/// The languages the package knows, by the names buttons pass.
inline constexpr std::array<std::string_view, 11> kLanguages{"English", "Spanish",    "French",     "Portuguese",
                                                            "Russian", "Thai",       "Vietnamese", "Indonesian",
                                                            "Korean",  "Japanese",   "Filipino"};
/// Each language's name as it writes it (the language grid shows these in every language).
inline constexpr std::array<std::string_view, 11> kNativeNames{"English", "Español", "Français", "Português", "Русский",
                                                              "ไทย", "Tiếng Việt", "Bahasa Indonesia", "한국어", "日本語",
                                                              "Filipino"};
inline constexpr std::string_view kDefaultLanguage = "English";
/// The package's own store key.
inline constexpr std::string_view kLanguageKey = "Localization.CurrentLanguage";

bool isKnown(std::string_view name);
/// Index of `name` in kLanguages, or -1.
int languageIndex(std::string_view name);
/// Sets the current language. A name the package does not know selects English, with one engine
/// warning naming it; returns whether the name was known. Every shown text follows at once.
bool setCurrentLanguage(EngineCore& engine, std::string_view name);
/// The current language: the stored choice, or English when none (or an unknown one) is stored.
std::string currentLanguage(EngineCore& engine);

/// Whether a text needs a table at all: digits, signs and punctuation read the same everywhere.
bool needsTranslation(std::string_view text);
/// `pattern` with each "{n}" replaced by args[n]; a placeholder with no argument stays as it is.
std::string fill(std::string_view pattern, std::span<const std::string> args);
/// `text` with each number replaced by its placeholder ("Loading 40%" → "Loading {0}%"), the
/// numbers in `numbers`: a text code composes from numbers finds its table entry by this shape.
std::string shapeOf(std::string_view text, std::vector<std::string>& numbers);
/// The placeholder numbers a text uses ("{0} of {1}" → {0, 1}).
std::set<int> placeholders(std::string_view text);

/// Plural categories, as the common locale data names them.
enum class PluralCategory { Zero, One, Two, Few, Many, Other };
inline constexpr std::array<std::string_view, 6> kPluralCategoryNames{"zero", "one", "two", "few", "many", "other"};
/// The categories `language` (index into kLanguages) tells whole numbers and fractions apart by;
/// the last is always Other.
std::span<const PluralCategory> pluralCategories(int language);
/// The category of the number as a text shows it ("21", "1,500", "2.5") in `language`; Other for
/// anything that is not a number.
PluralCategory pluralCategory(int language, std::string_view number);

/// A text's forms for each plural category of its language (an empty form: not given).
struct Plural {
    int count = 0;  ///< the placeholder whose number picks the form
    std::array<std::string, kPluralCategoryNames.size()> forms;
    /// The form for the number in args[count] (Other when that argument is missing).
    const std::string& pick(int language, std::span<const std::string> args) const;
};

using Table = std::map<std::string, std::string, std::less<>>;
/// The entries that have plural forms; the Table holds their Other form.
using PluralTable = std::map<std::string, Plural, std::less<>>;

/// One table file read: its entries and what was wrong with it (`file: /key: what`), if anything.
struct TableFile {
    Table entries;
    PluralTable plurals;
    std::vector<std::string> errors;
    bool found = false;
};
/// Reads content/strings/<language>.json. A malformed entry (not a string or plural forms, empty,
/// a form the language does not have or lacks) is skipped and reported; an unreadable file gives
/// no entries and one error.
TableFile readTable(const std::filesystem::path& contentDir, std::string_view language);
/// Every problem of the shipped tables: a file missing or malformed, a key that the English
/// table has and another lacks (or the reverse), placeholders that differ from the English, and a
/// single text where the English counts (has plural forms) and the language tells counts apart.
std::vector<std::string> checkTables(const std::filesystem::path& contentDir);

/// Every text of the scenes and templates whose key the English table lacks
/// (`file: /pointer: ...`). Nothing when the content has no tables at all.
std::vector<std::string> checkTexts(const std::filesystem::path& contentDir);

/// The engine's localization: the tables (read on first use) and the current language.
class Localization {
public:
    explicit Localization(EngineCore& engine);

    /// Index into kLanguages.
    int language() const { return m_language; }
    std::string_view languageName() const { return kLanguages[static_cast<size_t>(m_language)]; }
    void setLanguage(int index);
    /// Changes whenever the language or the tables change: shown texts recompute when it moves.
    uint32_t generation() const { return m_generation; }

    /// The current language's text for `key`. A key the language's table lacks falls back to the
    /// English entry with one warning per key and language (`warn` false: quietly); nullptr when
    /// neither table has it (the caller shows its own English). An entry with plural forms gives
    /// the form for the count among `args` (Other without them).
    const std::string* lookup(std::string_view key, std::span<const std::string> args, bool warn = true);
    const std::string* lookup(std::string_view key, bool warn = true) { return lookup(key, {}, warn); }
    /// `english` in the current language for text drawn outside a Text (the window's own panels):
    /// its entry, or the entry of its shape with the numbers put back; else `english` itself,
    /// with one warning per text and language.
    std::string translate(std::string_view english);
    /// The entry of `pattern` with its placeholders filled by `args` (each translated quietly
    /// when it is a key itself); the English pattern when no table has it.
    std::string format(std::string_view pattern, std::vector<std::string> args);
    /// The plural forms `language` gives `key`, or nullptr when it gives one text (or none).
    const Plural* plural(int language, std::string_view key);
    /// Whether the current language's table or the English one has `key`.
    bool has(std::string_view key);
    /// Every table as read (index as kLanguages); reads them on first use.
    const std::array<Table, kLanguages.size()>& tables();
    /// Replaces the tables (tests, and a content reload).
    void setTables(std::array<Table, kLanguages.size()> tables, std::array<PluralTable, kLanguages.size()> plurals = {});

private:
    void load();

    EngineCore& m_engine;
    int m_language = 0;
    uint32_t m_generation = 1;
    bool m_loaded = false;
    std::array<Table, kLanguages.size()> m_tables;
    std::array<PluralTable, kLanguages.size()> m_plurals;
    std::set<std::string, std::less<>> m_warned;  // "language\x1fkey"
};

}  // namespace localization
}  // namespace hunt
