/*
 * Records a frame's panel calls as draw commands and settles clicks while those calls are being
 * made. beginFrame empties the list, the drawing calls append to it through record, and localize
 * fills in the shown texts, so it has to run after the panels have drawn. A pointer click waits in
 * the instance until a button or slider takes it, so the first one drawn wins where two overlap.
 */
#include "platform/ui/gui.h"

#include <algorithm>

#include "platform/packages/localization/localization.h"

namespace hunt {

Gui& Gui::instance() {
    static Gui g;
    return g;
}

void Gui::beginFrame() {
    m_count = 0;
    color = {1, 1, 1, 1};
    // A click that no button of the last frame took is dropped, or a button drawn there later would fire.
    if (!m_pointFresh) m_hasPoint = false;
    m_pointFresh = false;
}

void Gui::localize(localization::Localization& l) {
    for (size_t i = 0; i < m_count; ++i) {
        GuiCommand& c = m_commands[i];
        if (l.language() == 0) {
            c.m_shown.clear();  // English is the text itself
            continue;
        }
        if (c.m_shownGeneration == l.generation() && c.m_shownFor == c.text) continue;
        c.m_shownGeneration = l.generation();
        c.m_shownFor = c.text;
        c.m_shown.clear();
        for (size_t from = 0;;) {
            const size_t end = c.text.find('\n', from);
            // Each line is looked up alone: "Wood\nStone" needs entries for "Wood" and "Stone",
            // not one for the pair.
            c.m_shown += l.translate(std::string_view(c.text).substr(from, end == std::string::npos ? std::string::npos : end - from));
            if (end == std::string::npos) break;
            c.m_shown += '\n';
            from = end + 1;
        }
        if (c.m_shown.empty() && !c.text.empty()) c.m_shown = c.text;
    }
}

// The returned reference holds only until the next record, which may grow the vector and move its
// slots. Value and range are reset because a reused slot may have held a slider.
GuiCommand& Gui::record(GuiCommand::Kind kind, GuiRect r, std::string_view text) {
    if (m_count == m_commands.size()) m_commands.emplace_back();
    GuiCommand& c = m_commands[m_count++];
    c.kind = kind;
    c.rect = r;
    c.text.assign(text);
    c.color = color;
    c.value = 0;
    c.min = 0;
    c.max = 1;
    return c;
}

void Gui::box(GuiRect r, std::string_view text) { record(GuiCommand::Kind::Box, r, text); }

void Gui::label(GuiRect r, std::string_view text) { record(GuiCommand::Kind::Label, r, text); }

bool Gui::button(GuiRect r, std::string_view text) {
    record(GuiCommand::Kind::Button, r, text);
    // Unlike a point, a pending label outlives beginFrame and waits until a button with exactly
    // this text is drawn.
    if (!m_pendingLabel.empty() && m_pendingLabel == text) {
        m_pendingLabel.clear();
        return true;
    }
    if (m_hasPoint && m_pendingPoint.x >= r.x && m_pendingPoint.x <= r.x + r.width && m_pendingPoint.y >= r.y &&
        m_pendingPoint.y <= r.y + r.height) {
        m_hasPoint = false;
        return true;
    }
    return false;
}

float Gui::horizontalSlider(GuiRect r, float value, float min, float max) {
    GuiCommand& c = record(GuiCommand::Kind::Slider, r, {});
    c.value = value;
    c.min = min;
    c.max = max;
    if (m_hasPoint && m_pendingPoint.x >= r.x && m_pendingPoint.x <= r.x + r.width && m_pendingPoint.y >= r.y &&
        m_pendingPoint.y <= r.y + r.height && r.width > 0) {
        m_hasPoint = false;
        // With x 100, width 200 and a range of 0 to 10, a click at 150 gives 0.25 and returns 2.5.
        // The command recorded above keeps the old value, so the caller must pass the result back
        // in the next frame.
        return min + (max - min) * std::clamp((m_pendingPoint.x - r.x) / r.width, 0.0f, 1.0f);
    }
    return value;
}

}  // namespace hunt
