#include "platform/ui/gui.h"

#include <algorithm>

namespace hunt {

Gui& Gui::instance() {
    static Gui g;
    return g;
}

void Gui::beginFrame() {
    m_commands.clear();
    color = {1, 1, 1, 1};
    // A click that no button of the last frame took is dropped, or a button drawn there later would fire.
    if (!m_pointFresh) m_hasPoint = false;
    m_pointFresh = false;
}

void Gui::box(GuiRect r, std::string_view text) { m_commands.push_back({GuiCommand::Kind::Box, r, std::string(text), color}); }

void Gui::label(GuiRect r, std::string_view text) { m_commands.push_back({GuiCommand::Kind::Label, r, std::string(text), color}); }

bool Gui::button(GuiRect r, std::string_view text) {
    m_commands.push_back({GuiCommand::Kind::Button, r, std::string(text), color});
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
    GuiCommand c{GuiCommand::Kind::Slider, r, {}, color, value, min, max};
    m_commands.push_back(c);
    if (m_hasPoint && m_pendingPoint.x >= r.x && m_pendingPoint.x <= r.x + r.width && m_pendingPoint.y >= r.y &&
        m_pendingPoint.y <= r.y + r.height && r.width > 0) {
        m_hasPoint = false;
        return min + (max - min) * std::clamp((m_pendingPoint.x - r.x) / r.width, 0.0f, 1.0f);
    }
    return value;
}

}  // namespace hunt
