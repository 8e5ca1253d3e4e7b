/*
 * Turns English texts into the current language and checks the string tables it relies on.
 * readTable parses and validates one language's file into plain entries and plural forms; the
 * Localization service reads every table on first use and keeps them in step with kLanguages by
 * index. A shown text is matched by its literal or by its shape with the numbers taken out, a
 * plural form is picked from the number as written, and fill puts the arguments back. Index 0 is
 * English, both the source of the keys and the fallback. The check functions use the same reader
 * and return their findings as messages.
 */
#include "platform/packages/localization/localization.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/runtime/engine_core.h"
#include "platform/runtime/json_value.h"
#include "platform/store/settings_store.h"

namespace hunt::localization {

namespace {

/// A JSON pointer token for `key` ("~" and "/" escaped), so a message names the entry exactly.
std::string pointerTo(std::string_view key) {
    // Both characters have a meaning inside a JSON pointer, so a key such as "HP/MP" becomes
    // "/HP~1MP" and still reads as one token.
    std::string p = "/";
    for (char c : key) {
        if (c == '~') p += "~0";
        else if (c == '/') p += "~1";
        else p += c;
    }
    return p;
}

}  // namespace

bool isKnown(std::string_view name) { return languageIndex(name) >= 0; }

int languageIndex(std::string_view name) {
    const auto it = std::find(kLanguages.begin(), kLanguages.end(), name);
    return it == kLanguages.end() ? -1 : static_cast<int>(it - kLanguages.begin());
}

// The name goes into the store first, so the choice is kept even when no Localization service
// exists yet; its constructor reads the same key. An unknown name is stored as English, not as
// given, and the index 0 passed on relies on English being first in kLanguages.
bool setCurrentLanguage(EngineCore& engine, std::string_view name) {
    const bool known = isKnown(name);
    if (!known) engine.log().engineWarning("localization: no language named \"{}\"; using {}", name, kDefaultLanguage);
    engine.store().setString(kLanguageKey, known ? name : kDefaultLanguage);
    if (Localization* l = engine.findService<Localization>()) l->setLanguage(known ? languageIndex(name) : 0);
    return known;
}

// Reads the store, not the service, and checks the name again because the stored value may be
// absent or a name kLanguages does not have.
std::string currentLanguage(EngineCore& engine) {
    std::string stored = engine.store().getString(kLanguageKey);
    return isKnown(stored) ? stored : std::string(kDefaultLanguage);
}

bool needsTranslation(std::string_view text) {
    // Any letter, Latin or not (every byte of a multi-byte character is >= 0x80).
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Plain char may be signed, which would make the bytes of multi-byte characters negative
        // and fail the comparison with 0x80.
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    });
}

namespace {
/// At `s[i]` == '{': the placeholder's number and its length, or -1.
int placeholderAt(std::string_view s, size_t i, size_t& length) {
    // At most two digits are taken, so numbers run from 0 to 99: "{12}" gives 12 with length 4,
    // while "{}", "{100}" and "{a}" give -1. `length` is written only on success.
    size_t j = i + 1;
    int n = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - i <= 2) n = n * 10 + (s[j++] - '0');
    if (j == i + 1 || j >= s.size() || s[j] != '}') return -1;
    length = j - i + 1;
    return n;
}
}  // namespace

// Makes one pass over the pattern and never rescans what it inserted, so an argument that itself
// contains "{0}" is copied literally. There is no escape for braces: "{{0}}" with the argument "5"
// gives "{5}". A brace that starts no usable placeholder is copied as one character and the scan
// goes on right behind it.
std::string fill(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size();) {
        size_t len = 0;
        const int n = pattern[i] == '{' ? placeholderAt(pattern, i, len) : -1;
        if (n >= 0 && static_cast<size_t>(n) < args.size()) {
            out += args[static_cast<size_t>(n)];
            i += len;
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

// Placeholders are numbered by position from 0, so `numbers` can be passed straight to fill to
// rebuild the text: "Level 3 of 10" gives "Level {0} of {1}" with "3" and "10". Earlier contents
// of `numbers` are dropped. The same number appearing twice gets two placeholders.
std::string shapeOf(std::string_view text, std::vector<std::string>& numbers) {
    numbers.clear();
    std::string out;
    auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    for (size_t i = 0; i < text.size();) {
        if (!digit(i)) {
            out += text[i++];
            continue;
        }
        const size_t from = i;
        while (digit(i) || ((text[i] == '.' || text[i] == ',' || text[i] == ':') && digit(i + 1))) ++i;
        out += '{';
        out += std::to_string(numbers.size());
        out += '}';
        // Kept as text, not as a value, so it returns to the sentence exactly as it was written
        // and pluralCategory can still see its fraction digits.
        numbers.emplace_back(text.substr(from, i - from));
    }
    return out;
}

// Being a set, the result ignores order and repetition, so a translation may move or repeat "{0}"
// and still compare equal to its source.
std::set<int> placeholders(std::string_view text) {
    std::set<int> out;
    for (size_t i = 0; i < text.size(); ++i) {
        size_t len = 0;
        if (text[i] == '{') {
            const int n = placeholderAt(text, i, len);
            if (n >= 0) out.insert(n);
        }
    }
    return out;
}

// Has to agree with pluralCategory below: a category returned there but not listed here could
// never be given a form, since readPlural rejects it. The arrays are static because the returned
// span only points at them. The case numbers are positions in kLanguages, so reordering that array
// means changing both switches.
std::span<const PluralCategory> pluralCategories(int language) {
    using C = PluralCategory;
    static constexpr C kOther[] = {C::Other};
    static constexpr C kOneOther[] = {C::One, C::Other};
    static constexpr C kSlavic[] = {C::One, C::Few, C::Many, C::Other};
    switch (language) {
    case 0: case 1: case 2: case 3: case 10: return kOneOther;  // English, Spanish, French, Portuguese, Filipino
    case 4: return kSlavic;                                     // Russian
    default: return kOther;  // Thai, Vietnamese, Indonesian, Korean, Japanese: a noun does not change with its count
    }
}

PluralCategory pluralCategory(int language, std::string_view number) {
    // The operands of the locale rules: i the whole part, v the count of fraction digits, f the
    // fraction digits as a number. Only the last two digits of i and f ever matter, and whether i
    // is small, so long numbers cannot overflow anything.
    size_t k = 0;
    // A leading sign does not affect the category: "-1" is counted like "1".
    if (k < number.size() && (number[k] == '+' || number[k] == '-')) ++k;
    unsigned i = 0, f = 0, v = 0;
    bool iBig = false, digits = false, fraction = false;
    for (; k < number.size(); ++k) {
        const char c = number[k];
        if (c >= '0' && c <= '9') {
            digits = true;
            const unsigned d = static_cast<unsigned>(c - '0');
            if (fraction) {
                f = (f * 10 + d) % 100;
                ++v;
            } else {
                // Example: "1000001" has i = 100000 after six digits, so the seventh makes it big
                // and i becomes 0 * 10 + 1 + 1000 = 1001. The added 1000 leaves i % 100 intact,
                // and English does not mistake the number for 1.
                iBig = iBig || i >= 100000;
                i = iBig ? (i % 100) * 10 + d + 1000 : i * 10 + d;  // big: keeps the last digits, never 0..3
            }
        } else if (c == ',' && !fraction) {
            continue;  // a thousands separator
        } else if (c == '.' && !fraction) {
            fraction = true;
        } else {
            return PluralCategory::Other;
        }
    }
    // Catches an empty string, a lone sign or bare separators, which would otherwise be judged as
    // zero.
    if (!digits) return PluralCategory::Other;
    const unsigned i10 = i % 10, i100 = i % 100;
    using C = PluralCategory;
    switch (language) {
    // Any fraction digit rules out the singular in English: "1" is One, but "1.0" is Other.
    case 0: return i == 1 && v == 0 ? C::One : C::Other;
    case 1: return i == 1 && f == 0 ? C::One : C::Other;
    // Only the whole part counts here, so "0", "1" and "1.5" are all One and "2" is Other.
    case 2: case 3: return i <= 1 ? C::One : C::Other;
    case 4:
        // Fractions take Other. For whole numbers the last digit decides except in the teens: 21
        // is One, 22 is Few, 25 is Many, while 11 and 12 to 14 are Many, as are 111 and 112.
        if (v != 0) return C::Other;
        if (i10 == 1 && i100 != 11) return C::One;
        if (i10 >= 2 && i10 <= 4 && (i100 < 12 || i100 > 14)) return C::Few;
        return C::Many;
    case 10: {
        // The last visible digit decides, taken from the fraction if there is one: "15" is One,
        // "14" is Other and "2.4" is Other.
        const unsigned last = v == 0 ? i10 : f % 10;
        return (v == 0 && i >= 1 && i <= 3) || (last != 4 && last != 6 && last != 9) ? C::One : C::Other;
    }
    default: return C::Other;
    }
}

// Falls back to the Other form both when the counted argument is absent and when the chosen form
// is empty. The returned reference points into this Plural and lives only as long as it does.
const std::string& Plural::pick(int language, std::span<const std::string> args) const {
    const auto other = static_cast<size_t>(PluralCategory::Other);
    if (count < 0 || static_cast<size_t>(count) >= args.size()) return forms[other];
    const std::string& form = forms[static_cast<size_t>(pluralCategory(language, args[static_cast<size_t>(count)]))];
    return form.empty() ? forms[other] : form;
}

namespace {
/// Reads one entry's plural forms; false with `error` set when they are malformed.
bool readPlural(const nlohmann::json& value, int language, Plural& out, std::string& error) {
    // The forms allowed and the forms required are the same list, so a table must give exactly its
    // language's categories. On failure `out` may be partly filled, and the caller must discard
    // it.
    const auto cats = pluralCategories(language);
    for (const auto& [name, form] : value.items()) {
        if (name == "count") {
            // The upper bound matches placeholderAt, which reads no placeholder above 99.
            if (!form.is_number_integer() || form.get<int>() < 0 || form.get<int>() > 99) {
                error = "\"count\" is not a placeholder number";
                return false;
            }
            out.count = form.get<int>();
            continue;
        }
        const auto at = std::find(kPluralCategoryNames.begin(), kPluralCategoryNames.end(), name);
        if (at == kPluralCategoryNames.end()) {
            error = fmt::format("\"{}\" is not a plural form", name);
            return false;
        }
        // The position in kPluralCategoryNames is used directly as the enum value, so both must
        // keep the same order.
        const auto cat = static_cast<PluralCategory>(at - kPluralCategoryNames.begin());
        if (std::find(cats.begin(), cats.end(), cat) == cats.end()) {
            error = fmt::format("{} has no \"{}\" form", kLanguages[static_cast<size_t>(language)], name);
            return false;
        }
        if (!form.is_string() || form.get_ref<const std::string&>().empty()) {
            error = fmt::format("the \"{}\" form is not a text", name);
            return false;
        }
        out.forms[static_cast<size_t>(cat)] = form.get<std::string>();
    }
    const std::string& other = out.forms[static_cast<size_t>(PluralCategory::Other)];
    for (PluralCategory c : cats) {
        const std::string& form = out.forms[static_cast<size_t>(c)];
        if (form.empty()) {
            error = fmt::format("the \"{}\" form is missing", kPluralCategoryNames[static_cast<size_t>(c)]);
            return false;
        }
        // Each form has to carry the same placeholders, the singular too: "a coin" beside "{0}
        // coins" is rejected, "{0} coin" is accepted.
        if (placeholders(form) != placeholders(other)) {
            error = fmt::format("the \"{}\" form's placeholders differ from the \"other\" form's",
                                kPluralCategoryNames[static_cast<size_t>(c)]);
            return false;
        }
    }
    // Also covers an omitted "count": it stays 0, so the text must then contain "{0}".
    if (!placeholders(other).count(out.count)) {
        error = fmt::format("the count {{{}}} is not a placeholder of the text", out.count);
        return false;
    }
    return true;
}
}  // namespace

TableFile readTable(const std::filesystem::path& contentDir, std::string_view language) {
    TableFile t;
    const std::filesystem::path file = contentDir / "strings" / (std::string(language) + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        t.errors.push_back(fmt::format("{}: /: no string table for {}", file.string(), language));
        return t;
    }
    // Set before parsing, so a file that exists but cannot be read still counts as found and load
    // reports its error, while an absent file passes silently there.
    t.found = true;
    nlohmann::json j;
    try {
        j = readJsonFile(file);
    } catch (const ContentError& e) {
        t.errors.push_back(e.what());
        return t;
    }
    if (!j.is_object()) {
        t.errors.push_back(fmt::format("{}: /: a string table is one object of key to text", file.string()));
        return t;
    }
    // A language not in kLanguages has its plural forms checked by the English rules rather than
    // indexing with -1.
    const int lang = std::max(0, languageIndex(language));
    for (const auto& [key, value] : j.items()) {
        if (value.is_object() && !key.empty()) {
            Plural p;
            std::string error;
            if (!readPlural(value, lang, p, error)) {
                t.errors.push_back(fmt::format("{}: {}: {}", file.string(), pointerTo(key), error));
                continue;
            }
            // Copy the Other form before `p` is moved away on the next line. Every key in
            // `plurals` thus also has an entry in `entries`, which lets the key checks look at
            // `entries` alone.
            t.entries.emplace(key, p.forms[static_cast<size_t>(PluralCategory::Other)]);
            t.plurals.emplace(key, std::move(p));
            continue;
        }
        if (!value.is_string()) {
            t.errors.push_back(fmt::format("{}: {}: the text is not a string", file.string(), pointerTo(key)));
            continue;
        }
        const std::string& text = value.get_ref<const std::string&>();
        if (key.empty() || text.empty()) {
            t.errors.push_back(fmt::format("{}: {}: an empty key or text", file.string(), pointerTo(key)));
            continue;
        }
        t.entries.emplace(key, text);
    }
    return t;
}

std::vector<std::string> checkTables(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir / "strings", ec)) return errors;
    std::array<TableFile, kLanguages.size()> files;
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        // Files land at their kLanguages index, so files[0] is the English one that the others are
        // compared with.
        files[i] = readTable(contentDir, kLanguages[i]);
        errors.insert(errors.end(), files[i].errors.begin(), files[i].errors.end());
    }
    const Table& english = files[0].entries;
    for (size_t i = 1; i < kLanguages.size(); ++i) {
        // A missing file was already reported by readTable; comparing it would add one more
        // message for every English key. An entry that readTable skipped as malformed does show up
        // again below as missing.
        if (!files[i].found) continue;
        const std::string file = (contentDir / "strings" / (std::string(kLanguages[i]) + ".json")).string();
        const Table& t = files[i].entries;
        for (const auto& [key, source] : english) {
            const auto it = t.find(key);
            if (it == t.end()) errors.push_back(fmt::format("{}: {}: missing (English: \"{}\")", file, pointerTo(key), source));
            else if (placeholders(it->second) != placeholders(source))
                errors.push_back(fmt::format("{}: {}: placeholders differ from the English \"{}\"", file, pointerTo(key), source));
            else if (const auto counted = files[0].plurals.find(key); counted != files[0].plurals.end()) {
                const auto mine = files[i].plurals.find(key);
                const auto cats = pluralCategories(static_cast<int>(i));
                // Languages with only the Other category may answer an English plural with a
                // single string. The rest must give forms, or the text would read wrong for some
                // counts.
                if (mine == files[i].plurals.end() && cats.size() > 1) {
                    std::string names;
                    for (PluralCategory c : cats) names += fmt::format("{}\"{}\"", names.empty() ? "" : ", ", kPluralCategoryNames[static_cast<size_t>(c)]);
                    errors.push_back(fmt::format("{}: {}: one text for a count; {} tells counts apart: give the forms {}",
                                                 file, pointerTo(key), kLanguages[i], names));
                } else if (mine != files[i].plurals.end() && mine->second.count != counted->second.count) {
                    errors.push_back(fmt::format("{}: {}: counts {{{}}}, the English counts {{{}}}", file, pointerTo(key),
                                                 mine->second.count, counted->second.count));
                }
            }
        }
        // The reverse direction: finds keys left behind or misspelled in a translation, which the
        // loop over the English keys cannot see.
        for (const auto& [key, text] : t)
            if (!english.count(key)) errors.push_back(fmt::format("{}: {}: not a key of the English table", file, pointerTo(key)));
    }
    return errors;
}

namespace {
// Walks the whole JSON tree and extends `pointer` at each step so that a message names the exact
// place. Children of a "Text" object are visited as well, so nested texts are found.
void collectTexts(const nlohmann::json& j, const std::string& pointer, const Table& english, const std::string& file,
                  std::vector<std::string>& errors) {
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) collectTexts(j[i], pointer + "/" + std::to_string(i), english, file, errors);
        return;
    }
    if (!j.is_object()) return;
    const auto type = j.find("type");
    if (type != j.end() && type->is_string() && *type == "Text") {
        const auto localized = j.find("localized");
        const auto key = j.find("key");
        const auto text = j.find("text");
        // A text counts as localized unless "localized" is the boolean false; an absent or
        // non-boolean value does not exempt it.
        const bool shown = localized == j.end() || !localized->is_boolean() || localized->get<bool>();
        std::string k = key != j.end() && key->is_string() ? key->get<std::string>() : "";
        // An explicit key wins, and the literal text serves as the key only when there is none.
        if (k.empty() && text != j.end() && text->is_string()) k = text->get<std::string>();
        std::vector<std::string> numbers;
        // Either the literal or its shape will do: "Level 3" passes if the table has "Level {0}".
        // `numbers` is needed only for the call.
        if (shown && needsTranslation(k) && !english.count(k) && !english.count(shapeOf(k, numbers)))
            errors.push_back(fmt::format("{}: {}: \"{}\" has no entry in the English string table", file, pointer, k));
    }
    for (const auto& [name, value] : j.items()) collectTexts(value, pointer + pointerTo(name), english, file, errors);
}
}  // namespace

std::vector<std::string> checkTexts(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir / "strings", ec)) return errors;
    // Errors in the English table itself are dropped here; checkTables reports them.
    const Table english = readTable(contentDir, kDefaultLanguage).entries;
    for (const char* sub : {"scenes", "templates"}) {
        const auto root = contentDir / sub;
        if (!std::filesystem::is_directory(root, ec)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
        // Directory iteration has no specified order, so sorting keeps the messages in the same
        // order from run to run.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            try {
                collectTexts(readJsonFile(f), "", english, f.string(), errors);
            } catch (const ContentError&) {
                // The loader's own check reports a file that does not parse.
            }
        }
    }
    return errors;
}

Localization::Localization(EngineCore& engine) : m_engine(engine) {
    // Only the choice is read here; the tables wait for the first call that needs them.
    const int stored = languageIndex(engine.store().getString(kLanguageKey));
    m_language = stored < 0 ? 0 : stored;
}

void Localization::setLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(kLanguages.size())) index = 0;
    // Without this, choosing the same language again would move the generation and make shown
    // texts recompute for nothing.
    if (index == m_language) return;
    m_language = index;
    ++m_generation;
}

void Localization::load() {
    // Set up front, so a missing or broken file is not read again on each lookup; its table just
    // stays empty.
    m_loaded = true;
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        TableFile t = readTable(m_engine.options().contentDir, kLanguages[i]);
        // A content folder without tables (a test's) is English only: say nothing of it.
        if (t.found)
            for (const std::string& e : t.errors) m_engine.log().engineWarning("localization: {}", e);
        m_tables[i] = std::move(t.entries);
        m_plurals[i] = std::move(t.plurals);
    }
}

const std::array<Table, kLanguages.size()>& Localization::tables() {
    if (!m_loaded) load();
    return m_tables;
}

// Marking the tables as loaded keeps a later first use from overwriting them with the files.
// Clearing `m_warned` lets keys still missing from the new tables warn again. Pointers and
// references obtained earlier from lookup, plural or tables must not be used for the old contents
// after this call.
void Localization::setTables(std::array<Table, kLanguages.size()> tables, std::array<PluralTable, kLanguages.size()> plurals) {
    m_tables = std::move(tables);
    m_plurals = std::move(plurals);
    m_loaded = true;
    m_warned.clear();
    ++m_generation;
}

const Plural* Localization::plural(int language, std::string_view key) {
    if (!m_loaded) load();
    if (language < 0 || language >= static_cast<int>(kLanguages.size())) return nullptr;
    const PluralTable& p = m_plurals[static_cast<size_t>(language)];
    const auto it = p.find(key);
    return it == p.end() ? nullptr : &it->second;
}

std::string Localization::translate(std::string_view english) {
    if (!needsTranslation(english)) return std::string(english);
    if (m_language == 0) {
        // English itself counts: "1 coin", not "1 coins".
        std::vector<std::string> numbers;
        // "1 coins" becomes the shape "{0} coins" with "1"; if the English table has plural forms
        // under that key, the One form is filled and gives "1 coin". Without such forms the text
        // comes back unchanged.
        const std::string shape = shapeOf(english, numbers);
        const Plural* p = numbers.empty() ? nullptr : plural(0, shape);
        return p ? fill(p->pick(0, numbers), numbers) : std::string(english);
    }
    // The literal text goes first, so an entry that contains fixed digits beats the general shape.
    if (has(english)) {
        const std::string* found = lookup(english);
        return found ? *found : std::string(english);
    }
    std::vector<std::string> numbers;
    const std::string shape = shapeOf(english, numbers);
    // Looking up the shape also keeps the log short: "Loading 40%" and "Loading 41%" share one
    // warning.
    const std::string* found = lookup(shape, numbers);
    return found ? fill(*found, numbers) : std::string(english);
}

std::string Localization::format(std::string_view pattern, std::vector<std::string> args) {
    // Must run before the arguments are translated, because the plural form is chosen from the
    // count as passed in. English skips the warning, since the pattern is then already the right
    // text.
    const std::string* found = lookup(pattern, args, m_language != 0);
    for (std::string& a : args)
        if (m_language != 0 && needsTranslation(a))
            if (const std::string* t = lookup(a, false)) a = *t;
    return fill(found ? std::string_view(*found) : pattern, args);
}

bool Localization::has(std::string_view key) {
    if (!m_loaded) load();
    return m_tables[static_cast<size_t>(m_language)].count(key) || m_tables[0].count(key);
}

// Tries the current table, then the English one. The result points into the stored tables, so it
// holds only until they are replaced.
const std::string* Localization::lookup(std::string_view key, std::span<const std::string> args, bool warn) {
    if (!m_loaded) load();
    // The plural rules follow the table that supplied the entry, not the current language: an
    // English fallback in a Russian game is picked by the English rules.
    auto entry = [&](int language, const std::string& single) -> const std::string* {
        const PluralTable& p = m_plurals[static_cast<size_t>(language)];
        if (p.empty()) return &single;
        const auto it = p.find(key);
        return it == p.end() ? &single : &it->second.pick(language, args);
    };
    const Table& mine = m_tables[static_cast<size_t>(m_language)];
    if (auto it = mine.find(key); it != mine.end()) return entry(m_language, it->second);
    const Table& english = m_tables[0];
    const auto en = english.find(key);
    // An empty table stays quiet, so content without string tables does not warn for every text.
    if (warn && (m_language != 0 || en == english.end()) && !m_tables[static_cast<size_t>(m_language)].empty()) {
        // The separator character keeps language and key apart in the combined string, and the
        // insert result limits each pair to one warning.
        std::string id = std::string(languageName()) + '\x1f' + std::string(key);
        if (m_warned.insert(std::move(id)).second)
            m_engine.log().engineWarning("localization: no {} text for \"{}\"; showing the English", languageName(), key);
    }
    return en == english.end() ? nullptr : entry(0, en->second);
}

}  // namespace hunt::localization
