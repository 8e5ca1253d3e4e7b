#pragma once
// The immediate-mode GUI for on-screen panels, called from onGUI. Each frame's
// calls are recorded as draw commands (the window draws them, in the current
// language); a click aimed at a button's label (pointer or scenario) makes that
// button return true once. Labels are given in English, which scenarios match.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace hunt {

namespace localization {
class Localization;
}

struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;  ///< px, origin top left, like screen text
};

struct GuiCommand {
    enum class Kind { Box, Label, Button, Slider } kind = Kind::Label;
    GuiRect rect;
    std::string text;  ///< the English the caller gave
    Color color;
    float value = 0, min = 0, max = 1;
    /// What the player reads: `text` in the current language (see Gui::localize).
    const std::string& shown() const { return m_shown.empty() ? text : m_shown; }

private:
    friend class Gui;
    std::string m_shown;     // empty: the English itself
    std::string m_shownFor;  // the `text` m_shown was made from
    uint32_t m_shownGeneration = 0;
};

class Gui {
public:
    /// The GUI of the running engine's frame.
    static Gui& instance();

    Color color{1, 1, 1, 1};  ///< tint of the following calls

    void box(GuiRect r, std::string_view text);
    void label(GuiRect r, std::string_view text);
    /// True in the frame the button is clicked.
    bool button(GuiRect r, std::string_view text);
    float horizontalSlider(GuiRect r, float value, float min, float max);

    /// Click the next button drawn with `label` (headless runner).
    void clickLabel(std::string label) { m_pendingLabel = std::move(label); }
    /// Click at a point (window), px from the top left: offered to the next frame's buttons only.
    void clickAt(Vec2 point) {
        m_pendingPoint = point;
        m_hasPoint = true;
        m_pointFresh = true;
    }
    bool hasPendingClick() const { return !m_pendingLabel.empty() || m_hasPoint; }

    void beginFrame();
    /// Puts this frame's texts in the current language, each line on its own (a panel composes
    /// lines). A text is translated again only when it or the language changed, so a panel
    /// drawn every frame allocates nothing.
    void localize(localization::Localization& l);
    std::span<const GuiCommand> commands() const { return {m_commands.data(), m_count}; }

private:
    /// The next command's slot: slots (and their texts' storage) are kept from frame to frame, so a
    /// panel drawn every frame costs no allocation once it has been drawn.
    GuiCommand& record(GuiCommand::Kind kind, GuiRect r, std::string_view text);

    std::vector<GuiCommand> m_commands;  // the first m_count are this frame's
    size_t m_count = 0;
    std::string m_pendingLabel;
    Vec2 m_pendingPoint{0, 0};
    bool m_hasPoint = false;
    bool m_pointFresh = false;  // set by clickAt, cleared by the frame that offers the point
};

}  // namespace hunt
