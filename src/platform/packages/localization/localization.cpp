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

bool setCurrentLanguage(EngineCore& engine, std::string_view name) {
    const bool known = isKnown(name);
    if (!known) engine.log().engineWarning("localization: no language named \"{}\"; using {}", name, kDefaultLanguage);
    engine.store().setString(kLanguageKey, known ? name : kDefaultLanguage);
    if (Localization* l = engine.findService<Localization>()) l->setLanguage(known ? languageIndex(name) : 0);
    return known;
}

std::string currentLanguage(EngineCore& engine) {
    std::string stored = engine.store().getString(kLanguageKey);
    return isKnown(stored) ? stored : std::string(kDefaultLanguage);
}

bool needsTranslation(std::string_view text) {
    // Any letter, Latin or not (every byte of a multi-byte character is >= 0x80).
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x80 || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    });
}

namespace {
/// At `s[i]` == '{': the placeholder's number and its length, or -1.
int placeholderAt(std::string_view s, size_t i, size_t& length) {
    size_t j = i + 1;
    int n = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - i <= 2) n = n * 10 + (s[j++] - '0');
    if (j == i + 1 || j >= s.size() || s[j] != '}') return -1;
    length = j - i + 1;
    return n;
}
}  // namespace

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
        numbers.emplace_back(text.substr(from, i - from));
    }
    return out;
}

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

TableFile readTable(const std::filesystem::path& contentDir, std::string_view language) {
    TableFile t;
    const std::filesystem::path file = contentDir / "strings" / (std::string(language) + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        t.errors.push_back(fmt::format("{}: /: no string table for {}", file.string(), language));
        return t;
    }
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
    for (const auto& [key, value] : j.items()) {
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
        files[i] = readTable(contentDir, kLanguages[i]);
        errors.insert(errors.end(), files[i].errors.begin(), files[i].errors.end());
    }
    const Table& english = files[0].entries;
    for (size_t i = 1; i < kLanguages.size(); ++i) {
        if (!files[i].found) continue;
        const std::string file = (contentDir / "strings" / (std::string(kLanguages[i]) + ".json")).string();
        const Table& t = files[i].entries;
        for (const auto& [key, source] : english) {
            const auto it = t.find(key);
            if (it == t.end()) errors.push_back(fmt::format("{}: {}: missing (English: \"{}\")", file, pointerTo(key), source));
            else if (placeholders(it->second) != placeholders(source))
                errors.push_back(fmt::format("{}: {}: placeholders differ from the English \"{}\"", file, pointerTo(key), source));
        }
        for (const auto& [key, text] : t)
            if (!english.count(key)) errors.push_back(fmt::format("{}: {}: not a key of the English table", file, pointerTo(key)));
    }
    return errors;
}

namespace {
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
        const bool shown = localized == j.end() || !localized->is_boolean() || localized->get<bool>();
        std::string k = key != j.end() && key->is_string() ? key->get<std::string>() : "";
        if (k.empty() && text != j.end() && text->is_string()) k = text->get<std::string>();
        std::vector<std::string> numbers;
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
    const Table english = readTable(contentDir, kDefaultLanguage).entries;
    for (const char* sub : {"scenes", "templates"}) {
        const auto root = contentDir / sub;
        if (!std::filesystem::is_directory(root, ec)) continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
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
    const int stored = languageIndex(engine.store().getString(kLanguageKey));
    m_language = stored < 0 ? 0 : stored;
}

void Localization::setLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(kLanguages.size())) index = 0;
    if (index == m_language) return;
    m_language = index;
    ++m_generation;
}

void Localization::load() {
    m_loaded = true;
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        TableFile t = readTable(m_engine.options().contentDir, kLanguages[i]);
        // A content folder without tables (a test's) is English only: say nothing of it.
        if (t.found)
            for (const std::string& e : t.errors) m_engine.log().engineWarning("localization: {}", e);
        m_tables[i] = std::move(t.entries);
    }
}

const std::array<Table, kLanguages.size()>& Localization::tables() {
    if (!m_loaded) load();
    return m_tables;
}

void Localization::setTables(std::array<Table, kLanguages.size()> tables) {
    m_tables = std::move(tables);
    m_loaded = true;
    m_warned.clear();
    ++m_generation;
}

std::string Localization::translate(std::string_view english) {
    if (m_language == 0 || !needsTranslation(english)) return std::string(english);
    if (has(english)) {
        const std::string* found = lookup(english);
        return found ? *found : std::string(english);
    }
    std::vector<std::string> numbers;
    const std::string shape = shapeOf(english, numbers);
    const std::string* found = lookup(shape);
    return found ? fill(*found, numbers) : std::string(english);
}

std::string Localization::format(std::string_view pattern, std::vector<std::string> args) {
    const std::string* found = m_language == 0 ? nullptr : lookup(pattern);
    for (std::string& a : args)
        if (m_language != 0 && needsTranslation(a))
            if (const std::string* t = lookup(a, false)) a = *t;
    return fill(found ? std::string_view(*found) : pattern, args);
}

bool Localization::has(std::string_view key) {
    if (!m_loaded) load();
    return m_tables[static_cast<size_t>(m_language)].count(key) || m_tables[0].count(key);
}

const std::string* Localization::lookup(std::string_view key, bool warn) {
    if (!m_loaded) load();
    const Table& mine = m_tables[static_cast<size_t>(m_language)];
    if (auto it = mine.find(key); it != mine.end()) return &it->second;
    const Table& english = m_tables[0];
    const auto en = english.find(key);
    if (warn && (m_language != 0 || en == english.end()) && !m_tables[static_cast<size_t>(m_language)].empty()) {
        std::string id = std::string(languageName()) + '\x1f' + std::string(key);
        if (m_warned.insert(std::move(id)).second)
            m_engine.log().engineWarning("localization: no {} text for \"{}\"; showing the English", languageName(), key);
    }
    return en == english.end() ? nullptr : &en->second;
}

}  // namespace hunt::localization
