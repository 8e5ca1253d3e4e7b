#pragma once
// Draws the UI with Dear ImGui's draw lists: every canvas element (texts,
// images with sprites or colours and fills, buttons with their hover and press
// tints, sliders), the immediate-mode GUI's commands, lens flares and the debug
// overlay. Sprites are PNG files read with stb_image, or plain colours.
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "platform/ui/canvas_layout.h"
#include "platform/window/text_fit.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace hunt {

class AdvertOverlay;
class Button;
class Engine;
class Light;
class Sprite;
class UiPointer;
struct CameraView;
struct GuiCommand;

class Text;
struct GlyphRanges;
class TextShaper;

/// A text of the last frame that does not fit its rect even shrunk, or uses a character the
/// font lacks.
struct UiTextReport {
    const Text* text = nullptr;
    TextFit fit;
    unsigned missingGlyph = 0;  ///< the first character without a glyph, or 0
};

class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    /// Needs the GL context current. Fonts come from content/fonts/ui.ttf, else the system's sans
    /// fonts, else ImGui's own. False with `error` when the ImGui GL backend cannot start.
    bool init(const std::filesystem::path& contentDir, std::string& error);
    /// One frame of UI over the scene, `width` × `height` px. `debug` lines are shown bottom left.
    void draw(Engine& engine, int width, int height, const UiPointer& pointer, const CameraView& view,
              const std::vector<std::string>* debug);
    /// The font file in use ("" when ImGui's built-in font).
    const std::string& fontFile() const { return m_fontFile; }
    /// Drawn above everything else when set (the house adverts).
    AdvertOverlay* overlay = nullptr;
    /// The baked font atlas: px wide and high, and glyphs in it.
    struct AtlasInfo {
        int width = 0, height = 0, glyphs = 0;
    };
    AtlasInfo atlasInfo() const;
    /// What init could not find (a script's font package not installed), one line each.
    const std::vector<std::string>& fontWarnings() const { return m_fontWarnings; }
    /// The texts of the last frame drawn that overflow or miss glyphs (valid until the next frame).
    const std::vector<UiTextReport>& textReport() const { return m_textReport; }
    /// The immediate-mode texts of the last frame too wide for their rect even drawn smaller.
    const std::vector<const GuiCommand*>& guiOverflow() const { return m_guiOverflow; }

private:
    ImFont* fontFor(float px) const;
    /// GL texture of a file sprite, or 0 when it has none (or the file cannot be read: one warning).
    GLuint texture(Engine& engine, Sprite* sprite);
    void drawCanvases(Engine& engine, ImDrawList* dl, int height, const UiPointer& pointer);
    /// One element: with `underlays` only its underlay images, else all but them.
    void drawNode(Engine& engine, ImDrawList* dl, int height, const UiPointer& pointer, const Button* focused, const UiNode& node,
                  bool underlays);
    void drawGui(ImDrawList* dl, const UiPointer& pointer, int height);
    void drawFlares(Engine& engine, ImDrawList* dl, int width, int height, const CameraView& view);

    ImGuiContext* m_context = nullptr;
    bool m_backend = false;
    std::vector<ImFont*> m_fonts;  // ascending baked sizes
    std::string m_fontFile;
    std::vector<std::string> m_fontWarnings;
    std::unique_ptr<GlyphRanges> m_glyphRanges;
    std::unique_ptr<TextShaper> m_shaper;  // Thai runs; none without the Thai face
    std::vector<UiTextReport> m_textReport;
    std::vector<const GuiCommand*> m_guiOverflow;
    std::filesystem::path m_contentDir;
    struct SpriteTexture {
        GLuint id = 0;
        bool tried = false;
    };
    std::unordered_map<const Sprite*, SpriteTexture> m_textures;
    std::vector<UiNode> m_nodes;
    std::vector<Light*> m_foundLights;  // kept between frames
};

}  // namespace hunt
