#pragma once
// House adverts on screen: whatever full-screen advert the ad services are showing is drawn over
// everything as a panel with a picture from the advert configuration, its line of text, a countdown
// and a close or skip button; banners are strips at the top or bottom with a small close mark.
// While a full-screen advert is up it takes every press and key going down, so nothing reaches the
// game behind it; the advert's result goes back to its service only when the player closes it.
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/math/math.h"

struct ImDrawList;
struct ImFont;

namespace hunt {

class Engine;

class AdvertOverlay {
public:
    AdvertOverlay() = default;
    AdvertOverlay(const AdvertOverlay&) = delete;
    AdvertOverlay& operator=(const AdvertOverlay&) = delete;

    /// Frees the pictures' GL textures; call while the context is current, before it goes.
    void releaseGl();
    /// Advances the countdown of the advert on screen by real seconds.
    void tick(double realDt);
    /// A full-screen advert is up: presses and keys are the overlay's.
    bool blocking() const;
    /// A press at `p` px from the window's top left. True when the overlay took it (always while
    /// blocking; on a banner's close mark otherwise). On a native card's call to action it opens
    /// the advert (the service hears a click).
    bool press(Vec2 p);
    /// A key going down by the engine's key name ("Return", "Space", "Escape"), or "PadA"/"PadB" for
    /// the pad's buttons: each presses the close/skip button. True when the overlay took it (always
    /// while blocking).
    bool key(const std::string& name);
    /// Draws the banners and the advert on screen (needs the GL context and an ImGui frame).
    /// `font` gives a font for a pixel size.
    template <class FontFor>
    void draw(Engine& engine, ImDrawList* dl, int width, int height, FontFor&& fontFor) {
        drawWith(engine, dl, width, height, fontFor(16.0f), fontFor(24.0f), fontFor(40.0f));
    }

private:
    struct Rect {
        Vec2 min{0, 0}, max{0, 0};
        bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    };
    void drawWith(Engine& engine, ImDrawList* dl, int width, int height, const ImFont* small, const ImFont* body,
                  const ImFont* large);
    /// GL texture of a picture file (content-relative), 0 when it cannot be read (one warning).
    GLuint picture(Engine& engine, const std::string& path, Vec2& size);

    struct Texture {
        GLuint id = 0;
        Vec2 size{0, 0};
    };
    std::unordered_map<std::string, Texture> m_textures;
    /// A native advert: a card with a picture, a call to action and a close button, no countdown.
    void drawNativeCard(Engine& engine, ImDrawList* dl, float W, float H, float scale, const ImFont* small,
                        const ImFont* body, const ImFont* large);

    Rect m_closeButton;  // of the full-screen advert, as last drawn
    Rect m_openButton;   // a native card's call to action, as last drawn (empty otherwise)
    std::vector<std::pair<uint64_t, Rect>> m_bannerCloses;
    /// A banner's words in the player's language, translated once and kept while the language stays.
    struct Said {
        int language;
        std::string english, text;
    };
    std::vector<Said> m_said;
};

}  // namespace hunt
