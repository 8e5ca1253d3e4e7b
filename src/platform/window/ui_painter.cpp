/*
 * Draws the whole 2D layer of a frame through one ImGui context: lens flares, UI canvases,
 * immediate-mode panels, a notice banner and debug lines, in that order from back to front, with
 * the overlay on top. Initialisation opens the script faces, gathers glyph ranges and bakes the
 * fonts, and must succeed before the first draw; both need the GL context current. Drawing only
 * fills ImGui's lists, which reach GL at the end of the frame. Sprite textures are loaded on first
 * use and kept until destruction. UI rects have their origin at the bottom left and are flipped to
 * ImGui's top left on the way.
 */
#include "platform/window/ui_painter.h"

#include <algorithm>
#include <cmath>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <stb_image.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/resources.h"
#include "platform/store/settings_store.h"
#include "platform/packages/localization/localization.h"
#include "platform/ui/gui.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_focus.h"
#include "platform/ui/ui_theme.h"
#include "platform/window/advert_overlay.h"
#include "platform/window/gl_util.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/text_shaper.h"
#include "platform/window/ui_fonts.h"
#include "platform/window/ui_pointer.h"

namespace hunt {

namespace {

// Must stay in ascending order, as fontFor takes the first that is large enough. m_fonts holds one
// font per entry at the same index.
constexpr float kFontSizes[] = {15, 20, 28, 40, 56, 80};  // baked; others are scaled from the next larger
constexpr float kGuiFontSize = 15;
constexpr float kPi = 3.14159265f;

ImU32 toU32(const Color& c) {
    auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

Color mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Screen rect (origin bottom left) to ImGui's corners (origin top left).
ImVec2 tl(const UiRect& r, int h) { return {r.min.x, static_cast<float>(h) - r.max.y}; }
// In a window 600 px high, a rect from y 100 to 150 gets its top at 450 and its bottom at 500.
ImVec2 br(const UiRect& r, int h) { return {r.max.x, static_cast<float>(h) - r.min.y}; }

// The order of the tests decides. Disabled beats everything, and focus lights a button only while
// the pointer is not held. A press shows only while the pointer is still over the button it began
// on, so dragging off returns it to normal, and other buttons do not light up during the drag.
ButtonState buttonState(const Button& b, const UiPointer& pointer, const Button* focused) {
    if (!b.interactable) return ButtonState::Disabled;
    if (focused == &b && !pointer.held()) return ButtonState::Hovered;  // the keyboard's or pad's focus
    const bool over = pointer.hovered() == &b;
    if (pointer.pressedButton() == &b && over) return ButtonState::Pressed;
    if (over && !pointer.held()) return ButtonState::Hovered;
    return ButtonState::Normal;
}

/// A soft shadow under a rounded rect: a few widening layers, each fainter. Under an opaque rect
/// each layer is drawn as the band round its edge that can show: the same picture, and no
/// blending of the hidden middle, several times the rect's area on a software renderer.
void softShadow(ImDrawList* dl, ImVec2 a, ImVec2 b, float radius, float scale, float strength, bool opaqueAbove) {
    const UiTheme& th = UiTheme::standard();
    if (strength <= 0) return;
    const float off = th.shadowOffset * scale, spread = th.shadowSpread * scale;
    constexpr int kLayers = 4;
    // Widest first. With a spread of 8 the layers grow by 8, 6, 4 and 2 px, and each has a quarter
    // of the strength, so the shadow is darkest where all four overlap.
    for (int i = kLayers; i >= 1; --i) {
        const float grow = spread * static_cast<float>(i) / kLayers;
        const ImU32 col = toU32({0, 0, 0, th.shadowAlpha * strength / kLayers});
        // Half of the growth goes to each side, and the offset then moves the layer right and
        // down.
        const ImVec2 la(a.x + off - grow * 0.5f, a.y + off - grow * 0.5f), lb(b.x + off + grow * 0.5f, b.y + off + grow * 0.5f);
        const float round = radius + grow * 0.5f;
        // Every point of the layer outside the rect lies within this of the layer's edge: the
        // offset and growth, the rect's rounded corner cut (1 - 1/sqrt 2 of its radius) and a
        // pixel for its soft edge.
        const float band = off + grow * 0.5f + radius * 0.3f + 1;
        // When the bands from opposite edges would meet, no hidden middle is left to spare: a band
        // of 10 px in a layer 20 px high is simply filled.
        if (!opaqueAbove || 2 * band >= std::min(lb.x - la.x, lb.y - la.y)) {
            dl->AddRectFilled(la, lb, col, round);
            continue;
        }
        // A stroke is centred on its path, so the path moves in by half the band to put the outer
        // edge of the stroke on the edge of the layer. The corner radius shrinks by the same
        // amount.
        const float h = band * 0.5f;
        dl->AddRect(ImVec2(la.x + h, la.y + h), ImVec2(lb.x - h, lb.y - h), col, std::max(0.0f, round - h), 0, band);
    }
}

/// The drawn icons: shapes scaled to the rect's short side, in the image's colour.
void drawIcon(ImDrawList* dl, UiIcon icon, ImVec2 a, ImVec2 b, const Color& color) {
    // Icon coordinates are fractions of the short side measured from the centre, with y down, so
    // -0.5 to 0.5 spans that side.
    const float s = std::min(b.x - a.x, b.y - a.y);
    const ImVec2 c{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    const ImU32 col = toU32(color);
    const ImU32 rim = toU32({color.r * 0.55f, color.g * 0.55f, color.b * 0.55f, color.a});
    auto at = [&](float x, float y) { return ImVec2(c.x + x * s, c.y + y * s); };
    switch (icon) {
        case UiIcon::Coins:
            // The lower left coin is drawn first and the upper right one overlaps it.
            for (int i = 0; i < 2; ++i) {
                const ImVec2 p = at(i ? 0.12f : -0.12f, i ? -0.08f : 0.1f);
                dl->AddCircleFilled(p, s * 0.3f, rim, 32);
                dl->AddCircleFilled(p, s * 0.25f, col, 32);
                dl->AddCircle(p, s * 0.16f, rim, 32, std::max(1.0f, s * 0.04f));
            }
            break;
        case UiIcon::Lock:
            // With y down, the angles from pi to 2 pi run over the top, which makes the arch of
            // the shackle; the two lines below carry its legs into the body.
            dl->PathArcTo(at(0, -0.05f), s * 0.19f, kPi, 2 * kPi, 16);
            dl->PathStroke(col, 0, std::max(1.5f, s * 0.09f));
            dl->AddLine(at(-0.19f, -0.05f), at(-0.19f, 0.05f), col, std::max(1.5f, s * 0.09f));
            dl->AddLine(at(0.19f, -0.05f), at(0.19f, 0.05f), col, std::max(1.5f, s * 0.09f));
            dl->AddRectFilled(at(-0.3f, 0.02f), at(0.3f, 0.42f), col, s * 0.06f);
            dl->AddCircleFilled(at(0, 0.17f), s * 0.06f, rim, 12);
            dl->AddRectFilled(at(-0.025f, 0.18f), at(0.025f, 0.3f), rim);
            break;
        case UiIcon::Sound:
            dl->AddRectFilled(at(-0.36f, -0.12f), at(-0.18f, 0.12f), col, s * 0.02f);
            dl->AddQuadFilled(at(-0.2f, -0.12f), at(0.02f, -0.32f), at(0.02f, 0.32f), at(-0.2f, 0.12f), col);
            for (float r : {0.2f, 0.34f}) {
                dl->PathArcTo(at(0.02f, 0), s * r, -0.8f, 0.8f, 12);
                dl->PathStroke(col, 0, std::max(1.5f, s * 0.06f));
            }
            break;
        case UiIcon::Music: {
            const float stem = std::max(1.5f, s * 0.06f);
            dl->AddCircleFilled(at(-0.2f, 0.26f), s * 0.12f, col, 16);
            dl->AddCircleFilled(at(0.22f, 0.18f), s * 0.12f, col, 16);
            dl->AddLine(at(-0.09f, 0.26f), at(-0.09f, -0.3f), col, stem);
            dl->AddLine(at(0.33f, 0.18f), at(0.33f, -0.38f), col, stem);
            // The beam reaches 0.03 beyond each stem, half of a stem's width, so that their outer
            // edges line up.
            dl->AddQuadFilled(at(-0.09f - 0.03f, -0.3f), at(0.33f + 0.03f, -0.38f), at(0.33f + 0.03f, -0.26f), at(-0.09f - 0.03f, -0.18f), col);
            break;
        }
        case UiIcon::Pause:
            dl->AddRectFilled(at(-0.25f, -0.3f), at(-0.07f, 0.3f), col, s * 0.04f);
            dl->AddRectFilled(at(0.07f, -0.3f), at(0.25f, 0.3f), col, s * 0.04f);
            break;
        case UiIcon::None: break;
    }
}

/// A pie of `fill` (0..1) of the rect, clockwise from the top (origin 0) or the bottom (1).
void radialFill(ImDrawList* dl, ImVec2 a, ImVec2 b, float fill, int origin, ImU32 col, ImTextureID tex, ImVec2 white) {
    // A full turn takes 64 triangles, a quarter 16. At a full fill each step is 5.625 degrees, so
    // the rect's corners fall exactly on every eighth step and none is cut off.
    const int segments = std::max(1, static_cast<int>(std::ceil(64 * fill)));
    const ImVec2 c{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    const ImVec2 half{(b.x - a.x) * 0.5f, (b.y - a.y) * 0.5f};
    // With y down, -pi/2 points to the top, and growing angles run clockwise on the screen.
    const float start = origin == 1 ? kPi * 0.5f : -kPi * 0.5f;
    auto uv = [&](ImVec2 p) {
        // Without a texture every vertex samples the atlas's white pixel, which leaves the plain
        // vertex colour.
        if (!tex) return white;
        return ImVec2{(p.x - a.x) / std::max(1e-3f, b.x - a.x), (p.y - a.y) / std::max(1e-3f, b.y - a.y)};
    };
    auto edge = [&](float ang) {
        // Out to the rect's border along the angle, so a full fill covers the whole rect.
        const float cx = std::cos(ang), cy = std::sin(ang);
        // Scales the direction until its longer part is 1, onto the border of a square: at 45
        // degrees both parts are 0.707, the factor is 1.414 and the point is the corner (1, 1).
        // The half sizes then stretch the square to the rect.
        const float s = 1 / std::max(std::abs(cx), std::abs(cy));
        return ImVec2{c.x + cx * s * half.x, c.y + cy * s * half.y};
    };
    // The texture has to be set before space is reserved, because changing it can start a new draw
    // command.
    if (tex) dl->PushTextureID(tex);
    // The reserve must match what the loop writes exactly: three vertices and three indices for
    // each triangle.
    dl->PrimReserve(segments * 3, segments * 3);
    for (int i = 0; i < segments; ++i) {
        const float a0 = start + 2 * kPi * fill * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = start + 2 * kPi * fill * static_cast<float>(i + 1) / static_cast<float>(segments);
        const ImVec2 p0 = edge(a0), p1 = edge(a1);
        // Taken before the vertices are written, since each write advances the counter.
        const ImDrawIdx base = static_cast<ImDrawIdx>(dl->_VtxCurrentIdx);
        dl->PrimWriteVtx(c, uv(c), col);
        dl->PrimWriteVtx(p0, uv(p0), col);
        dl->PrimWriteVtx(p1, uv(p1), col);
        dl->PrimWriteIdx(base);
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
        dl->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
    }
    if (tex) dl->PopTextureID();
}

/// Draws the text wrapped to its rect, shrunk (down to kMinShrink of its size) where a long
/// translation would not fit; what still does not fit is noted in `report`.
/// `font` is the baked size nearest the text's; `full` the largest that holds every character of
/// the tables, used when a title size lacks one of the text's characters.
/// One line of text, shaped where its script needs it.
void addLine(ImDrawList* dl, TextShaper* shaper, const ImFont* font, float size, ImVec2 p, ImU32 col, const char* b, const char* e) {
    // There is no shaper when the Thai face was not found or could not be opened; the line is then
    // laid out by ImGui alone.
    if (shaper) shaper->drawLine(dl, font, size, p, col, b, e);
    else dl->AddText(font, size, p, col, b, e);
}

// Chooses the font first, then the size that fits, then places the block by its total height and
// each line by its own width. The fitting and the drawing wrap with the same font, size and width,
// so the lines drawn are the lines measured.
void drawText(ImDrawList* dl, TextShaper* shaper, const ImFont* font, const ImFont* full, const Text& t, const UiRect& r, float scale,
              int h, std::vector<UiTextReport>& report) {
    const std::string& shown = t.shown();
    if (shown.empty() || t.color.a <= 0) return;
    const float width = r.size().x;
    const char* begin = shown.data();
    const char* end = begin + shown.size();
    if (font != full && missingGlyph(font, begin, end)) font = full;
    const TextFit fit = fitText(font, std::max(1.0f, static_cast<float>(t.fontSize) * scale), width, r.size().y, begin, end);
    // Asked again because the font may have been swapped just above: only a character that the
    // final font also lacks is reported.
    const unsigned missing = missingGlyph(font, begin, end);
    if (fit.overflows || missing) report.push_back({&t, fit, missing});
    const float size = fit.size;
    const float total = fit.height;
    // The alignment counts along the rows, three to a row: 5 gives column 2 and row 1, the right
    // side at middle height.
    const int a = static_cast<int>(t.alignment);
    const int col = a % 3, row = a / 3;  // UpperLeft .. LowerRight
    const float top = static_cast<float>(h) - r.max.y;
    // A block of 40 px centred in a rect of 60 starts 10 px below its top. If the block is taller
    // than the rect the difference is negative, and it sticks out equally above and below.
    float y = row == 0 ? top : row == 1 ? top + (r.size().y - total) * 0.5f : top + r.size().y - total;
    const ImU32 c = toU32(t.color);
    // An outline keeps the text readable on whatever the scene puts behind it.
    const UiTheme& theme = UiTheme::standard();
    const ImU32 rim = toU32(theme.outlineFor(t.color));
    const float o = std::max(1.0f, theme.outlineWidth * scale);
    // The four sides come first, so that taking only the first four of the list leaves out the
    // diagonals.
    const ImVec2 offsets[] = {{-o, 0}, {o, 0}, {0, -o}, {0, o}, {-o, -o}, {o, -o}, {-o, o}, {o, o}};
    const int rims = size >= 24 ? 8 : 4;  // small text: the four sides are enough
    forEachWrappedLine(font, size, width, begin, end, [&](const char* lb, const char* le) {
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0, lb, le).x;
        const float x = col == 0 ? r.min.x : col == 1 ? r.min.x + (width - w) * 0.5f : r.max.x - w;
        // Whole pixels keep the baked glyphs from being blurred by filtering.
        const ImVec2 p(std::round(x), std::round(y));
        // All the outline copies go down before the face of the line, or they would cover it.
        for (int i = 0; i < rims; ++i) addLine(dl, shaper, font, size, ImVec2(p.x + offsets[i].x, p.y + offsets[i].y), rim, lb, le);
        addLine(dl, shaper, font, size, p, c, lb, le);
        y += size;
    });
}

}  // namespace

UiPainter::UiPainter() = default;

// Needs the GL context still current. The ImGui context is selected first because the backend's
// shutdown works on the current one, and it is destroyed last. If init never ran there is nothing
// to release.
UiPainter::~UiPainter() {
    if (!m_context) return;
    ImGui::SetCurrentContext(m_context);
    for (auto& [sprite, t] : m_textures)
        if (t.id) glDeleteTextures(1, &t.id);
    if (m_backend) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(m_context);
}

// On failure the context stays and is released by the destructor; m_backend is set only after the
// renderer started, so the shutdown is not called for one that did not.
bool UiPainter::init(const std::filesystem::path& contentDir, std::string& error) {
    m_contentDir = contentDir;
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the UI keeps no layout between runs
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

    // The content's own font comes before those of the system.
    const std::filesystem::path candidates[] = {
        contentDir / "fonts/ui.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf",
        "/usr/share/fonts/truetype/freefont/FreeSansBold.ttf",
    };
    std::vector<std::string> missing;
    const std::vector<ScriptFont> scripts = findScriptFonts(missing);
    // The shaper has to be open before the ranges are built, and the ranges before the first font
    // is added: each step uses the result of the one before.
    for (const ScriptFont& f : scripts)
        if (std::string_view(f.script) == "Thai") m_shaper = TextShaper::open(f.file);
    // The atlas keeps pointers into these ranges until it is built, so they live in a member
    // rather than in a local.
    m_glyphRanges = std::make_unique<GlyphRanges>();
    buildGlyphRanges(contentDir, m_glyphRanges->all, m_glyphRanges->titles, m_shaper.get());
    for (const std::string& m : missing) m_fontWarnings.push_back("no font for " + m + "; its texts show as boxes");
    for (const auto& file : candidates) {
        const std::vector<char>* data = fontFileBytes(file);
        if (!data) continue;
        for (float size : kFontSizes) {
            // Only 56 and 80 exceed the limit of 40. The 40 px font therefore holds the full set,
            // which is why drawNode passes it to drawText as the fallback.
            const ImWchar* ranges = size > kTitleTextSize ? m_glyphRanges->titles.Data : m_glyphRanges->all.Data;
            ImFontConfig cfg;
            // The bytes stay with the cache in fontFileBytes and are used again for the next size.
            cfg.FontDataOwnedByAtlas = false;
            cfg.OversampleH = 2;
            // The atlas never writes the font data; its signature just is not const.
            ImFont* f = io.Fonts->AddFontFromMemoryTTF(const_cast<char*>(data->data()), static_cast<int>(data->size()), size, &cfg,
                                                       ranges);
            if (!f) break;
            // Belongs inside the loop: the script faces merge into the font that was added just
            // before.
            mergeScriptFonts(*io.Fonts, scripts, size, ranges);
            m_fonts.push_back(f);
        }
        // A file counts only when all six sizes loaded. Otherwise everything is dropped before the
        // next candidate, because a partial list would no longer match kFontSizes by index.
        if (m_fonts.size() == std::size(kFontSizes)) {
            m_fontFile = file.string();
            break;
        }
        io.Fonts->Clear();
        m_fonts.clear();
    }
    if (m_fonts.empty()) {
        // No font file on this machine: ImGui's own font, scaled.
        for (float size : kFontSizes) {
            ImFontConfig cfg;
            cfg.SizePixels = size;
            m_fonts.push_back(io.Fonts->AddFontDefault(&cfg));
        }
    }
    io.Fonts->Build();  // now, so its size is known before the first frame
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        error = "the ImGui OpenGL 3 renderer did not start";
        return false;
    }
    m_backend = true;
    return true;
}

// Before init everything stays at its default. A character baked at several sizes counts once for
// each of them.
UiPainter::AtlasInfo UiPainter::atlasInfo() const {
    AtlasInfo info;
    if (!m_context) return info;
    const ImFontAtlas* atlas = m_context->IO.Fonts;
    info.width = atlas->TexWidth;
    info.height = atlas->TexHeight;
    for (const ImFont* f : m_fonts) info.glyphs += f->Glyphs.Size;
    return info;
}

// A font may be enlarged by about 5% before the next one is taken: 21 px uses the 20 px font,
// since 20 is above 19.95, while 22 px goes to 28. Beyond about 84 px the largest is scaled up.
// Needs init to have filled m_fonts.
ImFont* UiPainter::fontFor(float px) const {
    for (size_t i = 0; i < m_fonts.size(); ++i)
        if (kFontSizes[i] >= px * 0.95f) return m_fonts[i];
    return m_fonts.back();
}

// Returns 0 when there is no picture to draw, and the callers then use the plain colour.
GLuint UiPainter::texture(Engine& engine, Sprite* sprite) {
    if (!sprite || sprite->file.empty()) return 0;
    SpriteTexture& t = m_textures[sprite];
    if (t.tried) return t.id;
    // Set before loading, so a file that fails is tried and warned about once and not again in
    // every frame.
    t.tried = true;
    const auto file = engine.resources().resolve("assets/" + sprite->file);
    int w = 0, h = 0, n = 0;
    // Four channels are asked for whatever the file holds, to match the RGBA upload.
    unsigned char* pixels = file ? stbi_load(file->string().c_str(), &w, &h, &n, 4) : nullptr;
    if (!pixels) {
        const std::string shown = file ? file->string() : sprite->file;
        engine.log().engineWarning("{}: cannot read the sprite image ({}); {} draws as its colour", shown,
                                   file ? stbi_failure_reason() : "outside the content folder", sprite->path);
        return 0;
    }
    t.id = uploadRgbaTexture(pixels, w, h);
    stbi_image_free(pixels);
    // The native size is the image's when the asset did not give one.
    if (sprite->width <= 0 || sprite->height <= 0) {
        // One missing side replaces both, so the pair keeps the proportions of the image.
        sprite->width = w;
        sprite->height = h;
    }
    return t.id;
}

// The order of the calls is the stacking order, as they all append to the same background list.
// The flares also read the depth buffer at once, while everything else reaches GL only at the end,
// so the scene's depth must still be there when this is called.
void UiPainter::draw(Engine& engine, int width, int height, const UiPointer& pointer, const CameraView& view,
                     const std::vector<std::string>* debug) {
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui expects a positive frame time, and the engine's can be zero.
    io.DeltaTime = std::max(1e-4f, engine.time().unscaledDeltaTime);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList* dl = ImGui::GetBackgroundDrawList();

    drawFlares(engine, dl, width, height, view);
    drawCanvases(engine, dl, height, pointer);
    // Before drawGui, which measures and draws the texts the commands show.
    if (auto* l = engine.findService<localization::Localization>()) Gui::instance().localize(*l);
    drawGui(dl, pointer, height);
    // Progress at risk is the player's business: a banner at the top for as long as the store says so.
    if (const std::string& notice = engine.store().notice(); !notice.empty()) {
        const ImFont* f = fontFor(kGuiFontSize);
        const ImVec2 size = f->CalcTextSizeA(kGuiFontSize, FLT_MAX, 0, notice.c_str());
        // Centred, but never starting left of 8 px, so the beginning of a long notice stays
        // visible. In a window of 800 px, a notice 200 px wide starts at 300 and its box runs from
        // 292 to 508.
        const float x = std::max(8.0f, (static_cast<float>(width) - size.x) / 2);
        dl->AddRectFilled(ImVec2(x - 8, 4), ImVec2(x + size.x + 8, 12 + size.y), IM_COL32(130, 20, 20, 220), 3);
        dl->AddText(f, kGuiFontSize, ImVec2(x, 8), IM_COL32(255, 236, 200, 255), notice.c_str());
    }
    if (debug && !debug->empty()) {
        const ImFont* f = fontFor(kGuiFontSize);
        // The lines are stacked up from the bottom edge: three of them in a window 600 px high
        // start at 600 - 8 - 45 = 547.
        float y = static_cast<float>(height) - 8 - kGuiFontSize * static_cast<float>(debug->size());
        float w = 0;
        // The backing has to be drawn before the text, so the widest line is measured in a pass of
        // its own.
        for (const std::string& line : *debug) w = std::max(w, f->CalcTextSizeA(kGuiFontSize, FLT_MAX, 0, line.c_str()).x);
        dl->AddRectFilled(ImVec2(4, y - 4), ImVec2(12 + w, static_cast<float>(height) - 4), IM_COL32(0, 0, 0, 160), 3);
        for (const std::string& line : *debug) {
            dl->AddText(f, kGuiFontSize, ImVec2(8, y), IM_COL32(120, 255, 120, 255), line.c_str());
            y += kGuiFontSize;
        }
    }

    // The foreground list lies above everything drawn so far, whatever order the calls come in.
    if (overlay) overlay->draw(engine, ImGui::GetForegroundDrawList(), width, height, [this](float px) { return fontFor(px); });

    // Closes the frame and assembles the lists; nothing may be added to them after this.
    ImGui::Render();
    glViewport(0, 0, width, height);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Rebuilds the node list and the text report, so the report describes the latest frame only.
void UiPainter::drawCanvases(Engine& engine, ImDrawList* dl, int h, const UiPointer& pointer) {
    const Vec2 screen{static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)};
    collectUiNodes(engine.world(), screen, m_nodes);
    m_textReport.clear();
    const UiFocus* focus = engine.findService<UiFocus>();
    const Button* focused = focus ? focus->focused() : nullptr;
    // Canvas by canvas: its underlays first, then the rest in order.
    auto isRoot = [](const GameObject& o) {
        const Canvas* c = o.getComponent<Canvas>();
        return c && rootCanvasOf(o) == c;
    };
    // A group runs from one root canvas up to the next. With eight nodes and roots at 0 and 5, the
    // groups are 0 to 4 and 5 to 7. This relies on the nodes of a canvas standing together with
    // its root first.
    for (size_t begin = 0; begin < m_nodes.size();) {
        size_t end = begin + 1;
        while (end < m_nodes.size() && !isRoot(*m_nodes[end].object)) ++end;
        // The first pass puts every underlay behind all the ordinary content of its own canvas,
        // yet above the canvases drawn before it.
        for (size_t i = begin; i < end; ++i) drawNode(engine, dl, h, pointer, focused, m_nodes[i], true);
        for (size_t i = begin; i < end; ++i) drawNode(engine, dl, h, pointer, focused, m_nodes[i], false);
        begin = end;
    }
}

// Runs twice for each node. The first pass draws only images marked as underlays; the second draws
// the other images, then the focus ring, sliders and texts, so that a label lies over its own
// button.
void UiPainter::drawNode(Engine& engine, ImDrawList* dl, int h, const UiPointer& pointer, const Button* focused, const UiNode& node,
                         bool underlays) {
    const Vec2 screen{static_cast<float>(engine.screen().width), static_cast<float>(engine.screen().height)};
    const ImVec2 white = ImGui::GetIO().Fonts->TexUvWhitePixel;
    const UiTheme& theme = UiTheme::standard();
    const float screenArea = std::max(1.0f, screen.x * screen.y);
    const GameObject& o = *node.object;
    // Most of the work below is pointless in this pass for a node without an enabled underlay.
    if (underlays) {
        bool any = false;
        for (const Image* img : o.componentsOf<Image>()) any = any || (img->underlay && img->enabled());
        if (!any) return;
    }
    const UiRect& r = node.rect;
    // The node's clip replaces the current one instead of being intersected with it. From here on
    // the code must not return early, because the matching pop is at the end.
    dl->PushClipRect(tl(node.clip, h), br(node.clip, h), false);
    Color tint{1, 1, 1, 1};
    ButtonLook look;
    bool isButton = false;
    bool ringed = false;  // the key or pad focus is on this button
    // If a node has several enabled buttons, the last one sets the look, while the focus on any of
    // them is enough for the ring.
    for (const Button* b : o.componentsOf<Button>())
        if (b->enabled()) {
            look = theme.button(buttonState(*b, pointer, focused));
            tint = look.tint;
            isButton = true;
            ringed = ringed || (b == focused && !pointer.held());
        }
    const float area = r.size().x * r.size().y;
    // A rect covering a large enough share of the screen counts as a backdrop: it gets square
    // corners and no shadow.
    const bool backdrop = area >= theme.backdropShare * screenArea;
    const float radius = backdrop ? 0.0f : theme.radiusFor(r.size().x, r.size().y, node.scale);

    for (Image* img : o.componentsOf<Image>()) {
        if (!img->enabled() || img->underlay != underlays) continue;
        Color c = mul(img->color, tint);
        if (img->sprite) c = mul(c, img->sprite->color);
        // Tested before the texture is asked for, so an invisible image does not load its file.
        if (c.a <= 0) continue;
        const GLuint tex = texture(engine, img->sprite);
        const ImTextureID id = tex ? reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)) : nullptr;
        const ImU32 col = toU32(c);
        ImVec2 a = tl(r, h), b = br(r, h);
        // An icon takes precedence over the sprite and ignores the fill settings.
        if (img->icon != UiIcon::None) {
            drawIcon(dl, img->icon, a, b, c);
            continue;
        }
        ImVec2 uv0{0, 0}, uv1{1, 1};
        if (img->imageType == ImageType::Filled) {
            const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
            if (fill <= 0) continue;
            if (img->fillMethod == FillMethod::Radial360) {
                radialFill(dl, a, b, fill, img->fillOrigin, col, id, white);
                continue;
            }
            // The rect and its texture coordinates are cut by the same share, so the picture is
            // cropped and not squeezed. A rect from x 100 to 300 with a fill of 0.25 becomes 100
            // to 150 with u from 0 to 0.25, or, with origin 1, 250 to 300 with u from 0.75 to 1.
            if (img->fillMethod == FillMethod::Horizontal) {
                if (img->fillOrigin == 1) {
                    a.x = b.x - (b.x - a.x) * fill;
                    uv0.x = 1 - fill;
                } else {
                    b.x = a.x + (b.x - a.x) * fill;
                    uv1.x = fill;
                }
            } else {
                // Vertical: origin 0 grows up from the bottom, 1 down from the top.
                if (img->fillOrigin == 1) {
                    b.y = a.y + (b.y - a.y) * fill;
                    uv1.y = fill;
                } else {
                    // The corners are already in ImGui's coordinates, where b.y is the bottom
                    // edge, so moving a.y makes the fill grow upwards.
                    a.y = b.y - (b.y - a.y) * fill;
                    uv0.y = 1 - fill;
                }
            }
        }
        if (id) {
            dl->AddImage(id, a, b, uv0, uv1, col);  // a picture keeps its own shape
            continue;
        }
        // Plain rects are the panels and buttons: rounded, and standing off what is behind them
        // when opaque and sizeable. A fill keeps square ends where it is cut.
        const float round = img->imageType == ImageType::Filled && img->fillAmount < 1 ? 0.0f : radius;
        // On a screen of 800 × 600 the limit of 4% is 19200 px, for instance a panel of 160 × 120.
        // Buttons get a shadow at any size, as long as they are at least half opaque.
        const bool panel = !backdrop && c.a >= 0.5f && (isButton || area >= 0.04f * screenArea);
        // Opacity is judged by the final alpha byte, the value that is blended: 0.999 rounds to
        // 255 and counts as opaque, so the hidden middle of the shadow can be left out.
        if (panel) softShadow(dl, a, b, round, node.scale, (isButton ? look.shadow : 1.0f) * c.a, ((col >> IM_COL32_A_SHIFT) & 0xFF) == 0xFF);
        dl->AddRectFilled(a, b, col, round);
    }
    // A lighter fill alone is hard to find among buttons of one colour: the focus also rings the
    // button, a little outside its edge.
    if (ringed && !underlays) {
        const float gap = std::max(2.0f, 4 * node.scale), width = std::max(2.0f, 3 * node.scale);
        const ImVec2 a = tl(r, h), b = br(r, h);
        // The corner radius grows with the gap, which keeps the ring parallel to the rounded edge
        // of the button.
        dl->AddRect(ImVec2(a.x - gap, a.y - gap), ImVec2(b.x + gap, b.y + gap), toU32({1, 1, 1, 0.95f}), radius + gap, 0, width);
    }

    for (const Slider* s : o.componentsOf<Slider>()) {
        if (!s->enabled() || underlays) continue;
        const float alpha = s->interactable ? 1.0f : 0.5f;
        const float range = s->maxValue - s->minValue;
        // An empty range puts the slider at its start instead of dividing by zero. A reversed
        // range works too: from 10 down to 0, a value of 5 gives 0.5.
        const float t = range != 0 ? std::clamp((s->value - s->minValue) / range, 0.0f, 1.0f) : 0;
        const ImVec2 a = tl(r, h), b = br(r, h);
        if (!s->interactable) {
            // A slider nobody moves is a gauge (the weapon screen's stats): a bar, no knob.
            const float inset = std::max(1.0f, (b.y - a.y) * 0.12f);
            dl->AddRectFilled(a, b, toU32({0.1f, 0.1f, 0.1f, 0.85f}), 3);
            if (t > 0)
                dl->AddRectFilled(ImVec2(a.x + inset, a.y + inset), ImVec2(a.x + inset + (b.x - a.x - 2 * inset) * t, b.y - inset),
                                  toU32(mul({0.95f, 0.75f, 0.3f, 1}, tint)), 2);
            continue;
        }
        const float cy = (a.y + b.y) * 0.5f, th = std::max(2.0f, (b.y - a.y) * 0.25f);
        const float x = a.x + (b.x - a.x) * t;
        const float knob = std::max(4.0f, (b.y - a.y) * 0.45f);
        dl->AddRectFilled(ImVec2(a.x, cy - th * 0.5f), ImVec2(b.x, cy + th * 0.5f), toU32({0.15f, 0.15f, 0.15f, 0.8f * alpha}), th * 0.5f);
        dl->AddRectFilled(ImVec2(a.x, cy - th * 0.5f), ImVec2(x, cy + th * 0.5f), toU32({0.95f, 0.75f, 0.3f, alpha}), th * 0.5f);
        // The key or pad focus rings the knob in the bar's colour.
        const UiFocus* focus = engine.findService<UiFocus>();
        if (focus && focus->focusedSlider() == s)
            dl->AddCircle(ImVec2(x, cy), knob + std::max(2.0f, knob * 0.35f), toU32({0.95f, 0.75f, 0.3f, 1}), 0, std::max(2.0f, knob * 0.25f));
        // Drawn after the track and the ring, so the knob covers both where they meet.
        dl->AddCircleFilled(ImVec2(x, cy), knob, toU32(mul({1, 1, 1, alpha}, tint)));
    }

    // The font is chosen by the size after the canvas scale, so a scaled-up text uses a larger
    // bake rather than a stretched small one.
    for (const Text* t : o.componentsOf<Text>())
        if (t->enabled() && !underlays) drawText(dl, m_shaper.get(), fontFor(static_cast<float>(t->fontSize) * node.scale), fontFor(kTitleTextSize), *t, r, node.scale, h,
                     m_textReport);
    dl->PopClipRect();
}

namespace {

/// The widest line of [text, end) at `size` px.
float widestLine(const ImFont* f, float size, const std::string& text) {
    float widest = 0;
    for (size_t from = 0; from <= text.size();) {
        // The last line has no newline, so the end of the text stands in for it; the next start
        // then lies past the end and stops the loop. An empty text makes one pass with width 0.
        const size_t nl = std::min(text.find('\n', from), text.size());
        widest = std::max(widest, f->CalcTextSizeA(size, FLT_MAX, 0, text.data() + from, text.data() + nl).x);
        from = nl + 1;
    }
    return widest;
}

}  // namespace

// Draws the commands in the order of the list, so later ones lie on top. Their rects already have
// the origin at the top left, and only the pointer has to be flipped.
void UiPainter::drawGui(ImDrawList* dl, const UiPointer& pointer, int h) {
    const ImFont* f = fontFor(kGuiFontSize);
    // Immediate-mode panels are laid out round their English: a longer translation is drawn smaller
    // (down to kMinShrink) so it keeps to its rect and does not run into the button beside it.
    m_guiOverflow.clear();
    // A text 150 px wide in a room of 120 is drawn at 15 × 120 / 150 = 12 px. At 250 px wide even
    // the smallest size, 9, would need 150 px, so the command is noted as overflowing and drawn at
    // 9.
    auto sizeFor = [this, f](const GuiCommand& c, float room) {
        if (room <= 0) return kGuiFontSize;  // no width given: the label runs on
        const float widest = widestLine(f, kGuiFontSize, c.shown());
        if (widest <= room) return kGuiFontSize;
        if (widest * kMinShrink > room) m_guiOverflow.push_back(&c);
        return std::max(kGuiFontSize * kMinShrink, kGuiFontSize * room / widest);
    };
    const Vec2 p{pointer.position().x, static_cast<float>(h) - pointer.position().y};
    for (const GuiCommand& c : Gui::instance().commands()) {
        const ImVec2 a{c.rect.x, c.rect.y}, b{c.rect.x + c.rect.width, c.rect.y + c.rect.height};
        const bool over = pointer.inWindow() && p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y;
        const ImU32 text = toU32(c.color);
        switch (c.kind) {
            case GuiCommand::Kind::Box: {
                // Leaves 3 px free on each side of the title.
                const float size = sizeFor(c, c.rect.width - 6);
                dl->AddRectFilled(a, b, toU32(mul({0.1f, 0.1f, 0.1f, 0.72f}, c.color)), 3);
                const float w = f->CalcTextSizeA(size, FLT_MAX, 0, c.shown().c_str()).x;
                addLine(dl, m_shaper.get(), f, size, ImVec2(std::round((a.x + b.x - w) * 0.5f), a.y + 3), text, c.shown().c_str(),
                        c.shown().c_str() + c.shown().size());
                break;
            }
            case GuiCommand::Kind::Label: {
                const std::string& s = c.shown();
                const float size = sizeFor(c, c.rect.width);
                // Without a shaper ImGui draws the whole label and wraps it at the rect's width.
                // With one, the text breaks only at its own newlines, and each line goes through
                // addLine.
                if (!m_shaper) {
                    dl->AddText(f, size, ImVec2(a.x, a.y), text, s.c_str(), nullptr, c.rect.width > 0 ? c.rect.width : 0);
                    break;
                }
                float y = a.y;
                for (size_t from = 0; from <= s.size(); y += size) {
                    const size_t nl = std::min(s.find('\n', from), s.size());
                    addLine(dl, m_shaper.get(), f, size, ImVec2(a.x, y), text, s.data() + from, s.data() + nl);
                    from = nl + 1;
                }
                break;
            }
            case GuiCommand::Kind::Button: {
                // Darker while held, lighter under the pointer, and in between otherwise.
                const float shade = over ? (pointer.held() ? 0.14f : 0.36f) : 0.24f;
                dl->AddRectFilled(a, b, toU32(mul({shade, shade, shade, 0.92f}, {1, 1, 1, c.color.a})), 3);
                dl->AddRect(a, b, toU32({0.55f, 0.55f, 0.55f, c.color.a}), 3);
                const float size = sizeFor(c, c.rect.width - 6);
                const ImVec2 ts = f->CalcTextSizeA(size, FLT_MAX, 0, c.shown().c_str());
                addLine(dl, m_shaper.get(), f, size, ImVec2(std::round((a.x + b.x - ts.x) * 0.5f), std::round((a.y + b.y - ts.y) * 0.5f)),
                        text, c.shown().c_str(), c.shown().c_str() + c.shown().size());
                break;
            }
            case GuiCommand::Kind::Slider: {
                const float cy = (a.y + b.y) * 0.5f;
                dl->AddRectFilled(ImVec2(a.x, cy - 2), ImVec2(b.x, cy + 2), toU32({0.2f, 0.2f, 0.2f, 0.9f}), 2);
                const float range = c.max - c.min;
                // As with the canvas slider, an empty range leaves the knob at the left end.
                const float t = range != 0 ? std::clamp((c.value - c.min) / range, 0.0f, 1.0f) : 0;
                const float x = a.x + (b.x - a.x) * t;
                dl->AddRectFilled(ImVec2(x - 5, a.y), ImVec2(x + 5, b.y), toU32(mul({0.85f, 0.85f, 0.85f, 1}, c.color)), 2);
                break;
            }
        }
    }
}

// Projects each light that has a flare onto the screen, drops it when the depth buffer shows
// something in front, and draws a glow with a row of ghosts.
void UiPainter::drawFlares(Engine& engine, ImDrawList* dl, int width, int height, const CameraView& view) {
    if (!view.valid) return;
    engine.findAllInto(m_foundLights);
    for (const Light* l : m_foundLights) {
        if (!l->flare || !l->enabled()) continue;
        // A directional light's flare sits where its rays come from, far away.
        const bool directional = l->lightType == LightType::Directional;
        // Steps against the direction of the rays from the camera's own position, so moving the
        // camera does not shift the flare.
        const Vec3 at = directional ? view.position - l->transform().forward() * 1000.0f : l->transform().position();
        const glm::vec4 clip = view.viewProj * glm::vec4(at, 1);
        // A light behind the camera has to go before the division by w, which would mirror it into
        // view.
        if (clip.w <= 0) continue;
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        if (std::abs(ndc.x) > 1 || std::abs(ndc.y) > 1) continue;
        // Maps -1..1 to pixels of the view: an x of 0.5 in a view 800 px wide starting at 0 gives
        // 600. The result counts from the bottom left, as glReadPixels needs; the flip for ImGui
        // comes later.
        const int px = view.x + static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(view.width));
        const int py = view.y + static_cast<int>((ndc.y * 0.5f + 0.5f) * static_cast<float>(view.height));
        // Hidden behind something drawn nearer than the light.
        float depth = 1;
        if (view.depthFramebuffer) {
            // The view was drawn smaller, into a target of its own; its depth is there.
            const auto sx = static_cast<int>(static_cast<float>(px) * view.depthScale), sy = static_cast<int>(static_cast<float>(py) * view.depthScale);
            // Only the read binding changes, and it goes back to the default framebuffer, from
            // which the next light may read.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, view.depthFramebuffer);
            glReadPixels(sx, sy, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        } else {
            glReadPixels(px, py, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        }
        // A directional light shows only where the depth is practically at the far plane, that is,
        // where nothing was drawn. Other lights get a slack of 0.0001, so that rounding or a
        // surface right at the light does not hide them.
        const float lightDepth = directional ? 0.99999f : ndc.z * 0.5f + 0.5f - 1e-4f;
        if (depth < lightDepth) continue;
        const ImVec2 p{static_cast<float>(px), static_cast<float>(height - py)};
        const ImVec2 centre{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
        // Intensity changes the size and not the opacity: at the limit of 2 the glow has a radius
        // of 140 px.
        const float k = std::clamp(l->intensity, 0.0f, 2.0f);
        const Color c = l->color;
        dl->AddCircleFilled(p, 70 * k, toU32({c.r, c.g, c.b, 0.18f}), 48);
        dl->AddCircleFilled(p, 28 * k, toU32({1, 1, 1, 0.45f}), 32);
        // Ghosts on the line through the screen's centre.
        const float ghosts[][3] = {{0.6f, 14, 0.18f}, {1.3f, 30, 0.1f}, {1.7f, 9, 0.2f}, {2.1f, 46, 0.07f}};
        for (const auto& g : ghosts) {
            // The first number is the way from the light towards the centre: below 1 the ghost
            // stays on the light's side, above 1 it lies beyond. With the light at x 700 and the
            // centre at 400, 1.3 gives 310.
            const ImVec2 q{p.x + (centre.x - p.x) * g[0], p.y + (centre.y - p.y) * g[0]};
            dl->AddCircleFilled(q, g[1] * k, toU32({c.r, c.g * 0.9f, c.b * 0.7f, g[2]}), 32);
        }
    }
}

}  // namespace hunt
