/*
 * Finds the font files for the scripts beyond Latin, works out which characters to bake, and
 * measures text against the baked fonts. The order at start is fixed: faces are looked up, glyph
 * ranges are gathered from the scenes and string tables, and then each script face is merged right
 * after the Latin font of the same size. File bytes stay in a process-wide cache, because the
 * atlas points into them without owning them. Fitting and the missing-glyph test serve the drawing
 * code once the fonts exist.
 */
#include "platform/window/ui_fonts.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include <imgui_internal.h>

#include "platform/packages/localization/localization.h"
#include "platform/runtime/engine_core.h"
#include "platform/runtime/json_value.h"
#include "platform/window/text_shaper.h"

namespace hunt {

namespace {

// One script's faces in order of preference: the first file that exists wins, so the bold cuts
// stand before the regular ones.
struct Candidates {
    const char* script;
    const char* package;
    float scale;
    std::vector<const char*> files;
};

const std::vector<Candidates>& candidates() {
    static const std::vector<Candidates> c{
        // The Thai faces keep room for stacked marks above and below, so their letters are small for
        // their size.
        {"Thai", "fonts-thai-tlwg", 1.3f, {"/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf", "/usr/share/fonts/truetype/tlwg/Loma.ttf",
                                     "/usr/share/fonts/truetype/tlwg/Garuda-Bold.ttf", "/usr/share/fonts/truetype/tlwg/Garuda.ttf"}},
        {"Korean", "fonts-nanum", 1.0f, {"/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf", "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"}},
        {"Japanese", "fonts-ipafont-gothic", 1.0f, {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                                              "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"}},
    };
    return c;
}

}  // namespace

// A failed read is cached as an empty vector, so a file that appears later is not noticed. Entries
// are never removed and map nodes do not move, which keeps the returned pointer valid for atlases
// that hold on to the bytes.
const std::vector<char>* fontFileBytes(const std::filesystem::path& file) {
    static std::map<std::string, std::vector<char>> cache;
    auto it = cache.find(file.string());
    if (it == cache.end()) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes;
        if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        it = cache.emplace(file.string(), std::move(bytes)).first;
    }
    return it->second.size() < 12 ? nullptr : &it->second;
}

// Returns an entry for each script, found or not; those without a file keep an empty path, which
// mergeScriptFonts skips.
std::vector<ScriptFont> findScriptFonts(std::vector<std::string>& missing) {
    std::vector<ScriptFont> out;
    for (const Candidates& c : candidates()) {
        ScriptFont f{c.script, c.package, {}, c.scale};
        std::error_code ec;
        for (const char* file : c.files)
            if (std::filesystem::is_regular_file(file, ec)) {
                f.file = file;
                break;
            }
        if (f.file.empty()) missing.push_back(std::string(c.script) + " (install " + c.package + "; looked for " + c.files.front() + ")");
        out.push_back(std::move(f));
    }
    return out;
}

namespace {
/// The table keys of the texts authored above kTitleTextSize in the scenes and templates.
void collectTitleKeys(const nlohmann::json& j, std::set<std::string>& out) {
    // Walks the whole tree, so a Text is found at whatever depth it is nested.
    if (j.is_array()) {
        for (const auto& e : j) collectTitleKeys(e, out);
        return;
    }
    if (!j.is_object()) return;
    const auto type = j.find("type");
    const auto size = j.find("fontSize");
    // Strictly above: a text of exactly 40 px is not a title, since the 40 px font is baked with
    // the full set.
    if (type != j.end() && *type == "Text" && size != j.end() && size->is_number() && size->get<double>() > kTitleTextSize) {
        const auto key = j.find("key");
        const auto text = j.find("text");
        // A non-empty key wins; without one the authored text itself serves as the key into the
        // tables.
        if (key != j.end() && key->is_string() && !key->get<std::string>().empty()) out.insert(key->get<std::string>());
        else if (text != j.end() && text->is_string()) out.insert(text->get<std::string>());
    }
    for (const auto& [name, value] : j.items()) collectTitleKeys(value, out);
}
}  // namespace

// Titles are collected first, because the loop over the languages looks each of them up in every
// table. Run this before any font is added, with the shaper already open, or the variants it
// substitutes are not baked.
void buildGlyphRanges(const std::filesystem::path& contentDir, ImVector<ImWchar>& all, ImVector<ImWchar>& titles, TextShaper* shaper) {
    std::set<std::string> titleKeys;
    std::error_code ec;
    for (const char* sub : {"scenes", "templates"}) {
        if (!std::filesystem::is_directory(contentDir / sub, ec)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(contentDir / sub, ec)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            try {
                collectTitleKeys(readJsonFile(entry.path()), titleKeys);
            } catch (const ContentError&) {
                // The content check reports it; the fonts do without its titles.
            }
        }
    }
    ImFontGlyphRangesBuilder a, t;
    a.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
    t.AddRanges(ImGui::GetIO().Fonts->GetGlyphRangesDefault());
    std::vector<std::string> numbers;
    for (std::string_view name : localization::kLanguages) {
        const localization::TableFile table = localization::readTable(contentDir, name);
        auto add = [&](ImFontGlyphRangesBuilder& b, const std::string& text) {
            b.AddText(text.c_str());
            // Shaping can pick characters that do not occur in the text, so the text alone would
            // leave gaps in the atlas.
            if (shaper) shaper->collectGlyphs(text, b);
        };
        for (const auto& [key, text] : table.entries) {
            add(a, key);
            add(a, text);
        }
        for (const auto& [key, plural] : table.plurals)
            for (const std::string& form : plural.forms) add(a, form);
        for (const std::string& key : titleKeys) {
            auto it = table.entries.find(key);
            // The key as authored is tried first, and only then the form that shapeOf gives it.
            if (it == table.entries.end()) it = table.entries.find(localization::shapeOf(key, numbers));
            if (it != table.entries.end()) add(t, it->second);
        }
    }
    for (std::string_view name : localization::kNativeNames) {
        a.AddText(name.data(), name.data() + name.size());
        if (shaper) shaper->collectGlyphs(name, a);
    }
    // BuildRanges appends and ends with a zero. Without clearing, an old terminator would hide
    // everything added after it.
    all.clear();
    titles.clear();
    a.BuildRanges(&all);
    t.BuildRanges(&titles);
}

// Merge mode adds glyphs to the font added last, so call this straight after adding the Latin font
// and before the next one.
void mergeScriptFonts(ImFontAtlas& atlas, const std::vector<ScriptFont>& fonts, float size, const ImWchar* ranges) {
    for (const ScriptFont& f : fonts) {
        const std::vector<char>* data = f.file.empty() ? nullptr : fontFileBytes(f.file);
        if (!data) continue;
        ImFontConfig cfg;
        cfg.MergeMode = true;  // glyphs the Latin face lacks come from here; those it has stay
        // The bytes belong to the cache in fontFileBytes; an owning atlas would free them.
        cfg.FontDataOwnedByAtlas = false;
        cfg.OversampleH = 1;  // dense scripts: keep the atlas small
        // The atlas never writes the font data; its signature just is not const.
        atlas.AddFontFromMemoryTTF(const_cast<char*>(data->data()), static_cast<int>(data->size()), size * f.scale, &cfg, ranges);
    }
}

// Needs s < end: the first byte is stepped over unchecked, which guarantees progress.
const char* nextUtf8Char(const char* s, const char* end) {
    ++s;
    while (s < end && (static_cast<unsigned char>(*s) & 0xC0) == 0x80) ++s;  // continuation bytes
    return s;
}

// Tries sizes 6% apart and wraps afresh at each, since a smaller size can also need fewer lines.
// From 40 px it goes 40, 37.6, 35.3 and so on to 24.4, then stops at exactly 24, the 0.6 limit.
TextFit fitText(const ImFont* font, float size, float width, float height, const char* begin, const char* end) {
    TextFit fit;
    const float smallest = std::max(1.0f, size * kMinShrink);
    for (float s = size;; s = std::max(smallest, s * 0.94f)) {
        int lines = 0;
        float widest = 0;
        forEachWrappedLine(font, s, width, begin, end, [&](const char* lb, const char* le) {
            ++lines;
            widest = std::max(widest, font->CalcTextSizeA(s, FLT_MAX, 0, lb, le).x);
        });
        fit.size = s;
        fit.width = widest;
        fit.height = static_cast<float>(lines) * s;
        // Half a pixel of slack: rounding, not overflow.
        fit.overflows = widest > width + 0.5f || fit.height > height + 0.5f;
        // The smallest size is returned whether or not the text fits there, so the loop ends in
        // either case.
        if (!fit.overflows || s <= smallest) return fit;
    }
}

// Newlines, tabs and spaces are passed over. The test covers the characters of the text itself,
// not the variants that shaping may substitute.
unsigned missingGlyph(const ImFont* font, const char* begin, const char* end) {
    for (const char* p = begin; p < end;) {
        unsigned c = 0;
        const int n = ImTextCharFromUtf8(&c, p, end);
        p += n > 0 ? n : 1;
        if (c == '\n' || c == '\t' || c == ' ') continue;
        if (!font->FindGlyphNoFallback(static_cast<ImWchar>(c))) return c;
    }
    return 0;
}

}  // namespace hunt
