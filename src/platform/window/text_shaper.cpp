/*
 * Shapes runs of Thai text with HarfBuzz and draws them with glyphs from a baked ImGui atlas.
 * Opening a face builds a table from glyph back to character, because the atlas is indexed by
 * character. Shaping then turns a run into characters with positions in face units, which is
 * cached by text. The glyph collector must see every text before the atlas is built, so that the
 * substituted variants get baked; drawing later splits text the same way and finds the same cached
 * runs.
 */
#include "platform/window/text_shaper.h"

#include <hb.h>

#include <imgui_internal.h>

namespace hunt {

namespace {
/// The letter whose advance ties the face's units to a baked font's pixels: ก, the first consonant.
constexpr unsigned kProbe = 0x0E01;
/// Runs beyond this many are forgotten all at once: texts come from the tables, so only composed
/// text could ever grow the store.
constexpr size_t kMaxRuns = 4096;

// Moves past at least one byte even when nothing decodes, so the loops that call this end on
// malformed UTF-8 too.
const char* decode(const char* p, const char* end, unsigned& c) {
    const int n = ImTextCharFromUtf8(&c, p, end);
    return p + (n > 0 ? n : 1);
}
}  // namespace

std::unique_ptr<TextShaper> TextShaper::open(const std::filesystem::path& faceFile) {
    std::error_code ec;
    if (faceFile.empty() || !std::filesystem::is_regular_file(faceFile, ec)) return nullptr;
    std::unique_ptr<TextShaper> s(new TextShaper);
    s->m_blob = hb_blob_create_from_file(faceFile.c_str());
    s->m_face = hb_face_create(s->m_blob, 0);
    // HarfBuzz hands back an empty blob rather than null for a file it cannot read, so a face
    // without glyphs is the sign of failure. From here on each early return leaves the cleanup to
    // the destructor.
    if (hb_face_get_glyph_count(s->m_face) == 0) return nullptr;
    s->m_font = hb_font_create(s->m_face);
    s->m_buffer = hb_buffer_create();
    // Every glyph the face reaches by a character, first character wins: a shaped glyph is drawn
    // from the atlas under that character.
    hb_set_t* chars = hb_set_create();
    hb_face_collect_unicodes(s->m_face, chars);
    for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(chars, &c);) {
        hb_codepoint_t g = 0;
        // The cut at 0xFFFF keeps the cast to ImWchar lossless where that type has 16 bits.
        if (c <= 0xFFFF && hb_font_get_nominal_glyph(s->m_font, c, &g)) s->m_charOfGlyph.emplace(g, static_cast<ImWchar>(c));
    }
    hb_set_destroy(chars);
    hb_codepoint_t probe = 0;
    if (!hb_font_get_nominal_glyph(s->m_font, kProbe, &probe)) return nullptr;
    s->m_probeAdvance = static_cast<float>(hb_font_get_glyph_h_advance(s->m_font, probe));
    if (s->m_probeAdvance <= 0) return nullptr;
    return s;
}

TextShaper::~TextShaper() {
    hb_buffer_destroy(m_buffer);
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
    hb_blob_destroy(m_blob);
}

const TextShaper::Run& TextShaper::run(std::string_view text) {
    if (auto it = m_runs.find(text); it != m_runs.end()) return it->second;
    // This ends the life of every reference returned before, so a caller must finish with one run
    // before it asks for the next.
    if (m_runs.size() >= kMaxRuns) m_runs.clear();
    Run r;
    hb_buffer_clear_contents(m_buffer);
    hb_buffer_add_utf8(m_buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
    hb_buffer_set_direction(m_buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(m_buffer, HB_SCRIPT_THAI);
    hb_buffer_set_language(m_buffer, hb_language_from_string("th", -1));
    hb_shape(m_font, m_buffer, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(m_buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(m_buffer, &n);
    r.ok = true;
    float pen = 0;
    r.glyphs.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        // After shaping, the codepoint field holds a glyph index and no longer a character.
        const auto c = m_charOfGlyph.find(info[i].codepoint);
        if (c == m_charOfGlyph.end()) r.ok = false;  // .notdef or a glyph no character names
        else r.glyphs.push_back({c->second, pen + static_cast<float>(pos[i].x_offset), static_cast<float>(pos[i].y_offset)});
        pen += static_cast<float>(pos[i].x_advance);
    }
    r.advance = pen;
    // Map nodes do not move, so the reference outlives later insertions and ends only with the
    // clear above.
    return m_runs.emplace(std::string(text), std::move(r)).first->second;
}

void TextShaper::collectGlyphs(std::string_view text, ImFontGlyphRangesBuilder& out) {
    const char* end = text.data() + text.size();
    for (const char* p = text.data(); p < end;) {
        unsigned c = 0;
        const char* next = decode(p, end, c);
        if (!shapes(c)) {
            p = next;
            continue;
        }
        const char* from = p;
        while (p < end) {
            const char* after = decode(p, end, c);
            if (!shapes(c)) break;
            p = after;
        }
        for (const Glyph& g : run(std::string_view(from, static_cast<size_t>(p - from))).glyphs) out.AddChar(g.c);
    }
}

// With a baked advance of 12 px and a face advance of 600 units, one unit is 0.02 px.
float TextShaper::pxPerUnit(const ImFont* font) const {
    const ImFontGlyph* g = font->FindGlyphNoFallback(static_cast<ImWchar>(kProbe));
    return g ? g->AdvanceX / m_probeAdvance : 0;
}

float TextShaper::drawLine(ImDrawList* dl, const ImFont* font, float size, ImVec2 pos, ImU32 col, const char* begin, const char* end) {
    const float scale = size / font->FontSize;
    // A font baked at 20 px and drawn at 15 has a scale of 0.75, so 0.02 px per unit becomes
    // 0.015. A zero here, when the font lacks the probe letter, sends all text down the unshaped
    // path.
    const float k = pxPerUnit(font) * scale;
    float x = pos.x;
    for (const char* p = begin; p < end;) {
        // The next run of one kind: the shaped script's, or everything else.
        unsigned c = 0;
        // Only peeks at the first character to learn the kind of the run; the loop below decodes
        // it again and moves on.
        decode(p, end, c);
        const bool shaped = shapes(c) && k > 0;
        const char* from = p;
        while (p < end) {
            const char* after = decode(p, end, c);
            if ((shapes(c) && k > 0) != shaped) break;
            p = after;
        }
        const Run* r = shaped ? &run(std::string_view(from, static_cast<size_t>(p - from))) : nullptr;
        if (r && r->ok) {
            // Face units count y upwards and the screen downwards, hence the minus.
            for (const Glyph& g : r->glyphs) font->RenderChar(dl, size, ImVec2(x + g.x * k, pos.y - g.y * k), col, g.c);
            x += r->advance * k;
        } else {
            dl->AddText(font, size, ImVec2(x, pos.y), col, from, p);
            x += font->CalcTextSizeA(size, FLT_MAX, 0, from, p).x;
        }
    }
    return x;
}

}  // namespace hunt
