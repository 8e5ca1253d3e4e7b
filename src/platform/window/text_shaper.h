#pragma once
// Shaping for the script whose marks the atlas cannot place by itself: Thai stacks vowel and tone
// marks above and below its letters, and the face moves them (raised over a vowel, shifted left of
// a tall letter, lowered under a descender) through its OpenType rules. HarfBuzz applies them to a
// run of Thai; the glyphs it picks are drawn from the baked atlas by the codepoint the face gives
// each (its positional variants sit in the private use area), at the positions it computed. Every
// run is shaped once and kept, so a steady frame shapes nothing and allocates nothing; text of other
// scripts is drawn as the atlas lays it out.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <imgui.h>

struct hb_blob_t;
struct hb_buffer_t;
struct hb_face_t;
struct hb_font_t;

namespace hunt {

class TextShaper {
public:
    /// The shaper over the Thai face in `faceFile`; nullptr when it cannot be read.
    static std::unique_ptr<TextShaper> open(const std::filesystem::path& faceFile);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    /// Whether the character belongs to the script this shaper shapes.
    static bool shapes(unsigned c) { return c >= 0x0E00 && c <= 0x0E7F; }

    /// One glyph of a shaped run: the character the atlas holds it under, and where it goes from the
    /// run's start, in the face's units (y up).
    struct Glyph {
        ImWchar c = 0;
        float x = 0, y = 0;
    };
    struct Run {
        std::vector<Glyph> glyphs;
        float advance = 0;  ///< face units
        bool ok = false;    ///< false: some glyph has no character of its own; draw the run unshaped
    };
    /// The shaped run of `text` (characters of the shaped script only), shaped on first use.
    const Run& run(std::string_view text);

    /// Adds the characters that drawing `text` needs beyond its own: the variants the face
    /// substitutes in its runs.
    void collectGlyphs(std::string_view text, ImFontGlyphRangesBuilder& out);

    /// Draws [begin, end) with its top left at `pos` in `font` at `size` px, as ImDrawList::AddText
    /// would, but the shaped script's runs by their shaped glyphs; returns the pen's x at the end.
    float drawLine(ImDrawList* dl, const ImFont* font, float size, ImVec2 pos, ImU32 col, const char* begin, const char* end);

    size_t keptRuns() const { return m_runs.size(); }

private:
    TextShaper() = default;
    /// Screen px per face unit for `font` at its own size: its baked advance of the probe letter
    /// against the face's; 0 when the font lacks it.
    float pxPerUnit(const ImFont* font) const;

    hb_blob_t* m_blob = nullptr;
    hb_face_t* m_face = nullptr;
    hb_font_t* m_font = nullptr;
    hb_buffer_t* m_buffer = nullptr;  // reused for every run shaped
    std::unordered_map<unsigned, ImWchar> m_charOfGlyph;
    std::map<std::string, Run, std::less<>> m_runs;
    float m_probeAdvance = 0;  // face units of the probe letter
};

}  // namespace hunt
