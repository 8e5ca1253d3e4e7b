#pragma once
// The UI's fonts beyond Latin: Thai, Korean and Japanese faces from the system's font packages,
// merged into each baked size, and the glyph ranges to bake: the default Latin set plus every
// character the string tables and the languages' own names use, so the atlas holds only glyphs
// that can appear.
#include <filesystem>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/window/text_fit.h"

namespace hunt {

class TextShaper;

/// One script's face: the first of its candidate files that exists.
struct ScriptFont {
    const char* script;   ///< "Thai"
    const char* package;  ///< the Debian package that ships it
    std::filesystem::path file;  ///< empty when none was found
    float scale = 1;  ///< baked at this many times the size: its letters match the Latin face's
};

/// The glyph ranges the atlas bakes; it reads them while it builds, so they live as long as it.
struct GlyphRanges {
    ImVector<ImWchar> all;
    ImVector<ImWchar> titles;
};

/// The bytes of a font file, read once and kept for the process: the atlas reads fonts from memory
/// it does not own, and every window shares them. Null when the file is missing or too short.
const std::vector<char>* fontFileBytes(const std::filesystem::path& file);

/// Looks up the faces; each one missing is named in `missing` ("Thai (fonts-thai-tlwg; looked for ...)").
std::vector<ScriptFont> findScriptFonts(std::vector<std::string>& missing);
/// Texts authored above this size (px) are the titles; only their characters are baked at the
/// sizes above it.
inline constexpr int kTitleTextSize = 40;

/// The ranges to bake (zero-terminated, as ImGui wants them) for the content under `contentDir`:
/// `all` holds every character of every table; `titles` those of the tables' entries for texts
/// authored above kTitleTextSize (the large sizes would otherwise take most of the atlas).
/// With a `shaper`, also the variants its runs substitute.
void buildGlyphRanges(const std::filesystem::path& contentDir, ImVector<ImWchar>& all, ImVector<ImWchar>& titles,
                      TextShaper* shaper = nullptr);
/// Merges every found script face into the font just added to `atlas` at `size` px.
void mergeScriptFonts(ImFontAtlas& atlas, const std::vector<ScriptFont>& fonts, float size, const ImWchar* ranges);

/// The largest size from `size` down to kMinShrink of it at which `text`, wrapped to `width` px,
/// fits `width` × `height` px; at the smallest size it may still overflow (then `overflows`).
TextFit fitText(const ImFont* font, float size, float width, float height, const char* begin, const char* end);
inline constexpr float kMinShrink = 0.6f;
/// Calls f(begin, end) for each line of `text` wrapped to `width` px at `size` px.
template <class F> void forEachWrappedLine(const ImFont* font, float size, float width, const char* text, const char* end, F f);
/// The first character of [begin, end) that `font` has no glyph for, or 0.
unsigned missingGlyph(const ImFont* font, const char* begin, const char* end);

// ---- implementation of the template ----
const char* nextUtf8Char(const char* s, const char* end);
template <class F> void forEachWrappedLine(const ImFont* font, float size, float width, const char* text, const char* end, F f) {
    const float scale = size / font->FontSize;
    const char* s = text;
    while (s <= end) {
        const char* nl = s;
        while (nl < end && *nl != '\n') ++nl;
        const char* p = s;
        if (p == nl) f(p, p);
        while (p < nl) {
            const char* eol = width > 0 ? font->CalcWordWrapPositionA(scale, p, nl, width) : nl;
            if (eol <= p) eol = nextUtf8Char(p, nl);
            f(p, eol);
            p = eol;
            while (p < nl && (*p == ' ' || *p == '\t')) ++p;
        }
        if (nl == end) break;
        s = nl + 1;
    }
}

}  // namespace hunt
