/*
 * Draws house adverts with ImGui and turns presses and keys into calls on the presenter that
 * houseAdverts() returns. The presenter holds what is showing, the time left and the banners; the
 * overlay itself keeps just textures, translated banner words and button rects. Drawing and input
 * are tied through those rects: drawWith and drawNativeCard store where they put each button, and
 * press tests a point against the last frame drawn. A frame therefore has to be drawn before a new
 * advert's buttons can be hit. Pictures load on first use inside a draw, which is why drawing
 * needs the GL context.
 */
#include "platform/window/advert_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <imgui.h>
#include <stb_image.h>

#include "platform/ads/advert_presenter.h"
#include "platform/packages/localization/localization.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/resources.h"
#include "platform/window/gl_util.h"

namespace hunt {

namespace {

constexpr ImU32 kDim = IM_COL32(0, 0, 0, 190);
constexpr ImU32 kPanel = IM_COL32(24, 30, 26, 250);
constexpr ImU32 kFrame = IM_COL32(214, 170, 74, 255);  // the game's gold
constexpr ImU32 kText = IM_COL32(250, 244, 228, 255);
constexpr ImU32 kSmallPrint = IM_COL32(190, 186, 170, 255);
constexpr ImU32 kButton = IM_COL32(214, 170, 74, 255);
constexpr ImU32 kButtonOff = IM_COL32(90, 90, 84, 255);
constexpr ImU32 kButtonText = IM_COL32(30, 24, 12, 255);
constexpr float kPi = 3.14159265f;

// Returns English text that the callers pass through tr, so a wording changed here must still
// match what the translations are looked up by. Formats without a case of their own, Native among
// them, share the default line.
const char* headline(AdvertFormat f) {
    switch (f) {
        case AdvertFormat::RewardedVideo: return "Watch to the end for your reward";
        case AdvertFormat::Video: return "Coming up in Hunt";
        default: return "Only in Hunt";
    }
}

/// `text` centred in [a, b] at `size` px.
void centredText(ImDrawList* dl, const ImFont* f, float size, ImVec2 a, ImVec2 b, ImU32 col, const std::string& text) {
    // FLT_MAX and a wrap width of 0 measure the text without wrapping. Text wider than the box is
    // not clipped: it sticks out equally on both sides.
    const ImVec2 s = f->CalcTextSizeA(size, FLT_MAX, 0, text.c_str());
    dl->AddText(f, size, ImVec2((a.x + b.x - s.x) * 0.5f, (a.y + b.y - s.y) * 0.5f), col, text.c_str());
}

/// The picture filling [a, b] without distortion (cropped to the rect's shape), or a plain field.
void drawPicture(ImDrawList* dl, GLuint tex, Vec2 texSize, ImVec2 a, ImVec2 b) {
    // Pictures that failed to load arrive here with id 0 and size 0, so this test also protects
    // the division by texSize.y below.
    if (!tex || texSize.x <= 0 || texSize.y <= 0) {
        // The corners run clockwise from the top left, so the field fades from green at the top to
        // brown at the bottom.
        dl->AddRectFilledMultiColor(a, b, IM_COL32(70, 96, 60, 255), IM_COL32(70, 96, 60, 255), IM_COL32(150, 120, 70, 255),
                                    IM_COL32(150, 120, 70, 255));
        return;
    }
    // A rect less than 1 px high counts as 1 px, which keeps the division defined in a tiny
    // window.
    const float rectAspect = (b.x - a.x) / std::max(1.0f, b.y - a.y);
    const float texAspect = texSize.x / texSize.y;
    ImVec2 uv0{0, 0}, uv1{1, 1};
    // A picture wider than the rect loses its sides equally. For a 2:1 picture in a 16:9 rect,
    // keep is 1.778 / 2 = 0.889, so u runs from 0.056 to 0.944.
    if (texAspect > rectAspect) {
        const float keep = rectAspect / texAspect;
        uv0.x = (1 - keep) * 0.5f;
        uv1.x = 1 - uv0.x;
    } else {
        // A picture taller than the rect loses top and bottom instead: 4:3 in 16:9 keeps 0.75, so
        // v runs from 0.125 to 0.875.
        const float keep = texAspect / rectAspect;
        uv0.y = (1 - keep) * 0.5f;
        uv1.y = 1 - uv0.y;
    }
    dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)), a, b, uv0, uv1);
}

}  // namespace

// Clearing the map also forgets failed loads, so a draw after this reads each picture from disk
// again and uploads it anew.
void AdvertOverlay::releaseGl() {
    for (auto& [path, t] : m_textures)
        if (t.id) glDeleteTextures(1, &t.id);
    m_textures.clear();
}

void AdvertOverlay::tick(double realDt) { houseAdverts().tick(realDt); }

bool AdvertOverlay::blocking() const { return houseAdverts().current() != nullptr; }

// While an advert is up the banner marks are not tested at all, and a press that misses both
// buttons is still swallowed. close() is called even during the skip wait, so the presenter
// decides what an early press does.
bool AdvertOverlay::press(Vec2 p) {
    AdvertPresenter& ads = houseAdverts();
    if (ads.current()) {
        if (m_openButton.contains(p)) ads.click();
        else if (m_closeButton.contains(p)) ads.close();
        return true;
    }
    for (const auto& [id, r] : m_bannerCloses)
        if (r.contains(p)) {
            ads.dismissBanner(id);
            return true;
        }
    return false;
}

// All five keys lead to close(); a native card's call to action can be reached through press
// alone.
bool AdvertOverlay::key(const std::string& name) {
    AdvertPresenter& ads = houseAdverts();
    if (!ads.current()) return false;
    if (name == "Return" || name == "Space" || name == "Escape" || name == "PadA" || name == "PadB")
        ads.close();
    return true;
}

GLuint AdvertOverlay::picture(Engine& engine, const std::string& path, Vec2& size) {
    // The entry is made before loading and stays when loading fails. A bad picture is thus tried
    // and warned about once, not on every frame.
    auto [it, fresh] = m_textures.try_emplace(path);
    Texture& t = it->second;
    if (fresh) {
        const auto file = engine.resources().resolve(path);
        int w = 0, h = 0, n = 0;
        // The 4 makes stb_image deliver RGBA whatever the file holds, as uploadRgbaTexture
        // expects; n receives the file's own channel count and is not used.
        unsigned char* pixels = file ? stbi_load(file->string().c_str(), &w, &h, &n, 4) : nullptr;
        if (!pixels) {
            // The stb_image reason is asked for only if a load was attempted, since otherwise it
            // would describe some earlier failure.
            engine.log().engineWarning("{}: cannot read the advert picture ({}); the advert shows a plain field", path,
                                       file ? stbi_failure_reason() : "outside the content folder");
        } else {
            t.id = uploadRgbaTexture(pixels, w, h);
            stbi_image_free(pixels);
            t.size = Vec2(static_cast<float>(w), static_cast<float>(h));
        }
    }
    size = t.size;
    return t.id;
}

void AdvertOverlay::drawWith(Engine& engine, ImDrawList* dl, int width, int height, const ImFont* small,
                             const ImFont* body, const ImFont* large) {
    const AdvertPresenter& ads = houseAdverts();
    const HouseAdvertConfig& config = ads.config();
    // The adverts speak the player's language like the rest of the game.
    auto* l10n = engine.findService<localization::Localization>();
    auto tr = [&](std::string_view english) { return l10n ? l10n->translate(english) : std::string(english); };
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    const float scale = AdvertPresenter::bannerScale(W, H);
    // An index outside the configured pictures gives a null `pic`, id 0 and size 0. The callers
    // then show the plain field and the title "Hunt".
    auto pictureOf = [&](int index, Vec2& size, const HousePicture*& pic) -> GLuint {
        pic = index >= 0 && index < static_cast<int>(config.pictures.size()) ? &config.pictures[index] : nullptr;
        size = Vec2(0, 0);
        return pic ? picture(engine, pic->image, size) : 0;
    };

    // ---- banners: strips of 50 units (60 for native ones) at the top or bottom ----
    m_bannerCloses.clear();
    // Height already taken at each edge, so banners on the same side stack inwards. With H = 1080
    // and two bottom banners of 75 px, the first starts at y = 1005 and the second at 930.
    // Dismissed ones are skipped before their height is added, so they leave no gap.
    float topUsed = 0, bottomUsed = 0;
    for (const AdvertPresenter::Banner& b : ads.banners()) {
        if (b.dismissed) continue;
        const float h = AdvertPresenter::bannerHeight(b.format, W, H);  // the HUD keeps clear of these bands
        const float w = std::min(W, 728.0f * scale);
        const float x0 = (W - w) * 0.5f;
        const float y0 = b.top ? topUsed : H - bottomUsed - h;
        (b.top ? topUsed : bottomUsed) += h;
        const ImVec2 a{x0, y0}, z{x0 + w, y0 + h};
        dl->AddRectFilled(a, z, kPanel);
        Vec2 size;
        const HousePicture* pic = nullptr;
        const GLuint tex = pictureOf(b.picture, size, pic);
        // The picture is a 16:9 box inset by 3 px. In a 60 px strip it is 54 high and 96 wide and
        // ends 99 px in; the text starts at 108.
        drawPicture(dl, tex, size, ImVec2(a.x + 3, a.y + 3), ImVec2(a.x + 3 + (h - 6) * 16.0f / 9.0f, z.y - 3));
        const float textX = a.x + 12 + (h - 6) * 16.0f / 9.0f;
        // The cap of 42% of the height keeps the two lines apart: the title starts at 12% and ends
        // by 54%, and the small print starts at 58%.
        const float bodySize = std::min(20.0f * scale, h * 0.42f);
        // Banners stay up for the whole hunt: their words are translated once, not every frame.
        auto said = [&](std::string_view english) -> const std::string& {
            // -1 stands for running without localization, so those entries have a key of their
            // own.
            const int language = l10n ? l10n->language() : -1;
            for (const Said& w : m_said)
                if (w.language == language && w.english == english) return w.text;
            // Entries of a language no longer in use stay until this limit empties the list.
            // Clearing or growing the vector invalidates earlier references, so a result of `said`
            // must be used before the next call, as both lines below do.
            if (m_said.size() >= 64) m_said.clear();
            m_said.push_back({language, std::string(english), tr(english)});
            return m_said.back().text;
        };
        dl->AddText(body, bodySize, ImVec2(textX, a.y + h * 0.12f), kText, said(pic && !pic->title.empty() ? std::string_view(pic->title) : std::string_view("Hunt")).c_str());
        dl->AddText(small, bodySize * 0.7f, ImVec2(textX, a.y + h * 0.58f), kSmallPrint, said("Advert: a game by the makers of Hunt").c_str());
        dl->AddRect(a, z, kFrame, 0, 0, 1.5f);
        // The close mark.
        const float c = h * 0.36f;
        const Rect close{{z.x - c - 6, a.y + 4}, {z.x - 6, a.y + 4 + c}};
        dl->AddRectFilled(ImVec2(close.min.x, close.min.y), ImVec2(close.max.x, close.max.y), IM_COL32(0, 0, 0, 150), 3);
        dl->AddLine(ImVec2(close.min.x + c * 0.25f, close.min.y + c * 0.25f), ImVec2(close.max.x - c * 0.25f, close.max.y - c * 0.25f), kText, 1.5f);
        dl->AddLine(ImVec2(close.max.x - c * 0.25f, close.min.y + c * 0.25f), ImVec2(close.min.x + c * 0.25f, close.max.y - c * 0.25f), kText, 1.5f);
        // Stored with the banner's id because skipped banners make positions in this list differ
        // from those in ads.banners().
        m_bannerCloses.emplace_back(b.id, close);
    }

    // ---- the full-screen advert ----
    const AdvertPresenter::Showing* s = ads.current();
    // Reset on every frame so that a native card's button does not outlive the card;
    // drawNativeCard sets it again when one is showing.
    m_openButton = {};
    if (!s) {
        m_closeButton = {};
        return;
    }
    if (s->format == AdvertFormat::Native) {
        drawNativeCard(engine, dl, W, H, scale, small, body, large);
        return;
    }
    dl->AddRectFilled(ImVec2(0, 0), ImVec2(W, H), kDim);
    // The panel is a 16:9 area plus 120 units for the words, held within 84% of the window both
    // ways. At 1920 x 1080 with a scale of 1, height decides: (907.2 - 120) * 16 / 9 gives a width
    // of about 1399 and a height of 907.
    const float pw = std::min(W * 0.84f, (H * 0.84f - 120 * scale) * 16.0f / 9.0f);
    const float ph = pw * 9.0f / 16.0f + 120 * scale;
    const ImVec2 a{(W - pw) * 0.5f, (H - ph) * 0.5f}, z{a.x + pw, a.y + ph};
    dl->AddRectFilled(ImVec2(a.x + 6 * scale, a.y + 6 * scale), ImVec2(z.x + 6 * scale, z.y + 6 * scale), IM_COL32(0, 0, 0, 120), 14 * scale);
    dl->AddRectFilled(a, z, kPanel, 14 * scale);
    dl->AddRect(a, z, kFrame, 14 * scale, 0, 2.5f * scale);
    const float pad = 10 * scale;
    const ImVec2 picA{a.x + pad, a.y + pad}, picZ{z.x - pad, a.y + pad + (pw - 2 * pad) * 9.0f / 16.0f};
    Vec2 size;
    const HousePicture* pic = nullptr;
    const GLuint tex = pictureOf(s->picture, size, pic);
    drawPicture(dl, tex, size, picA, picZ);
    dl->AddRect(picA, picZ, IM_COL32(0, 0, 0, 200), 0, 0, 1.5f * scale);

    // Words under the picture.
    const std::string title = tr(pic && !pic->title.empty() ? pic->title : "Hunt");
    dl->AddText(large, 34 * scale, ImVec2(picA.x + 4 * scale, picZ.y + 10 * scale), kText, title.c_str());
    dl->AddText(body, 20 * scale, ImVec2(picA.x + 4 * scale, picZ.y + 52 * scale), kFrame, tr(headline(s->format)).c_str());
    // The arguments must match the numbered slots of the pattern chosen below: {1} exists only
    // when adverts are waiting, and so does the second argument.
    std::vector<std::string> printArgs{toString(s->format)};
    if (ads.waiting() > 0) printArgs.push_back(std::to_string(ads.waiting()));
    const std::string_view printPattern = ads.waiting() > 0 ? "House advert ({0}), {1} more after this" : "House advert ({0})";
    const std::string print = l10n ? l10n->format(printPattern, std::move(printArgs)) : localization::fill(printPattern, printArgs);
    dl->AddText(small, 15 * scale, ImVec2(picA.x + 4 * scale, z.y - 24 * scale), kSmallPrint, print.c_str());

    // The countdown: a ring that empties, with the seconds left in it.
    const double left = ads.remaining();
    const ImVec2 ring{picZ.x - 34 * scale, picA.y + 34 * scale};
    const float r = 24 * scale;
    dl->AddCircleFilled(ring, r + 4 * scale, IM_COL32(0, 0, 0, 170), 40);
    // An advert with no length gets an empty ring instead of a division by zero.
    const float share = s->seconds > 0 ? static_cast<float>(left / s->seconds) : 0.0f;
    if (share > 0) {
        // Screen y points down, so -pi/2 is the top and growing angles run clockwise. With 7.5 of
        // 30 seconds left the share is 0.25 and the arc spans from the top to the right.
        dl->PathArcTo(ring, r, -kPi * 0.5f, -kPi * 0.5f + 2 * kPi * share, 40);
        dl->PathStroke(kFrame, 0, 4 * scale);
    }
    // Rounding up shows 3 for 2.4 seconds left. The small subtraction stops a rounding error just
    // above 3 from showing as 4.
    centredText(dl, body, 22 * scale, ImVec2(ring.x - r, ring.y - r), ImVec2(ring.x + r, ring.y + r), kText,
                fmt::format("{}", static_cast<int>(std::ceil(left - 1e-6))));

    // Close / skip: greyed with its wait until it takes presses.
    const bool can = ads.canClose();
    // Uses the same tolerance as the countdown number, so the label turns to "Close" just as the
    // ring shows 0.
    const bool done = left <= 1e-6;
    std::string label;
    // The finished case comes first, so "Skip" wording never appears once the time is up. During
    // the wait the seconds are rounded up: skipAfter 5 with 2.3 elapsed reads "Skip in 3".
    if (done) label = tr("Close");
    else if (!can) label = tr(fmt::format("Skip in {}", static_cast<int>(std::ceil(s->skipAfter - s->elapsed - 1e-6))));
    else label = tr(s->format == AdvertFormat::RewardedVideo ? "Skip (no reward)" : "Skip");
    // At least 150 units wide, and wider for a long translation, with 18 units free on each side.
    // The right edge is fixed, so the button grows to the left.
    const float bw = std::max(150 * scale, body->CalcTextSizeA(22 * scale, FLT_MAX, 0, label.c_str()).x + 36 * scale);
    const float bh = 46 * scale;
    // The extra 22 units lift the button's bottom to 32 units above the panel's edge, clear of the
    // small print that starts 24 units above it.
    const ImVec2 ba{z.x - pad - bw, z.y - pad - bh - 22 * scale}, bz{z.x - pad, z.y - pad - 22 * scale};
    dl->AddRectFilled(ba, bz, can ? kButton : kButtonOff, 10 * scale);
    centredText(dl, body, 22 * scale, ba, bz, can ? kButtonText : kSmallPrint, label);
    m_closeButton = {{ba.x, ba.y}, {bz.x, bz.y}};
}

// Requires an advert to be showing, since current() is used without a null check; drawWith calls
// this only after testing that and the format.
void AdvertOverlay::drawNativeCard(Engine& engine, ImDrawList* dl, float W, float H, float scale, const ImFont* small,
                                   const ImFont* body, const ImFont* large) {
    const AdvertPresenter& ads = houseAdverts();
    const AdvertPresenter::Showing* s = ads.current();
    const HouseAdvertConfig& config = ads.config();
    auto* l10n = engine.findService<localization::Localization>();
    auto tr = [&](std::string_view english) { return l10n ? l10n->translate(english) : std::string(english); };
    const HousePicture* pic =
        s->picture >= 0 && s->picture < static_cast<int>(config.pictures.size()) ? &config.pictures[s->picture] : nullptr;

    dl->AddRectFilled(ImVec2(0, 0), ImVec2(W, H), kDim);
    // A square card, as the native advert's large 1x1 layout, in the game's own colours.
    const float side = std::min(460 * scale, std::min(W, H) * 0.9f);
    const ImVec2 a{(W - side) * 0.5f, (H - side) * 0.5f}, z{a.x + side, a.y + side};
    const float round = 12 * scale, pad = 12 * scale;
    dl->AddRectFilled(ImVec2(a.x + 6 * scale, a.y + 6 * scale), ImVec2(z.x + 6 * scale, z.y + 6 * scale), IM_COL32(0, 0, 0, 120), round);
    dl->AddRectFilled(a, z, kPanel, round);
    dl->AddRect(a, z, kFrame, round, 0, 2.5f * scale);
    // At the full side of 460 units the picture is 436 wide and ends about 257 down. The words
    // below it end near 351 and the buttons start at 402, so a change to one offset has to fit
    // these gaps.
    const ImVec2 picA{a.x + pad, a.y + pad}, picZ{z.x - pad, a.y + pad + (side - 2 * pad) * 9.0f / 16.0f};
    Vec2 size(0, 0);
    const GLuint tex = pic ? picture(engine, pic->image, size) : 0;
    drawPicture(dl, tex, size, picA, picZ);
    dl->AddRect(picA, picZ, IM_COL32(0, 0, 0, 200), 0, 0, 1.5f * scale);
    // The mark every native advert carries, on the picture's corner.
    const std::string mark = tr("Sponsored");
    // The tag is sized from the translated word, with 6 units at each side and 3 above and below.
    const ImVec2 ms = small->CalcTextSizeA(14 * scale, FLT_MAX, 0, mark.c_str());
    dl->AddRectFilled(ImVec2(picA.x, picA.y), ImVec2(picA.x + ms.x + 12 * scale, picA.y + ms.y + 6 * scale), kFrame, 0);
    dl->AddText(small, 14 * scale, ImVec2(picA.x + 6 * scale, picA.y + 3 * scale), kButtonText, mark.c_str());

    const std::string title = tr(pic && !pic->title.empty() ? pic->title : "Hunt");
    dl->AddText(large, 28 * scale, ImVec2(picA.x + 2 * scale, picZ.y + 10 * scale), kText, title.c_str());
    dl->AddText(body, 20 * scale, ImVec2(picA.x + 2 * scale, picZ.y + 48 * scale), kFrame, tr(headline(s->format)).c_str());
    dl->AddText(small, 16 * scale, ImVec2(picA.x + 2 * scale, picZ.y + 78 * scale), kSmallPrint,
                tr("Advert: a game by the makers of Hunt").c_str());

    // Two buttons along the bottom: the call to action and Close (a native advert has no wait).
    const float bh = 46 * scale, gap = 12 * scale;
    // Two equal halves of what padding and gap leave: (460 - 24 - 12) / 2 = 212 units at full
    // size.
    const float bw = (side - 2 * pad - gap) * 0.5f;
    const ImVec2 oa{a.x + pad, z.y - pad - bh}, oz{oa.x + bw, z.y - pad};
    const ImVec2 ca{oz.x + gap, oa.y}, cz{z.x - pad, oz.y};
    dl->AddRectFilled(oa, oz, kButton, 10 * scale);
    centredText(dl, body, 22 * scale, oa, oz, kButtonText, tr("Open"));
    // Here the grey fill does not mean waiting as it does in drawWith: canClose() is not
    // consulted, and the frame and light text stay the same throughout.
    dl->AddRectFilled(ca, cz, kButtonOff, 10 * scale);
    dl->AddRect(ca, cz, kFrame, 10 * scale, 0, 1.5f * scale);
    centredText(dl, body, 22 * scale, ca, cz, kText, tr("Close"));
    // These must be the rects just drawn, because press compares against them and not against
    // anything ImGui knows.
    m_openButton = {{oa.x, oa.y}, {oz.x, oz.y}};
    m_closeButton = {{ca.x, ca.y}, {cz.x, cz.y}};
}

}  // namespace hunt
