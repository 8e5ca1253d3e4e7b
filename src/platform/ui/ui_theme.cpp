#include "platform/ui/ui_theme.h"

#include <algorithm>
#include <cmath>

namespace hunt {

const EnumInfo& enumInfoOf(UiIcon) {
    static const EnumInfo info{"UiIcon", {"None", "Coins", "Lock", "Sound", "Music", "Pause"}};
    return info;
}

const UiTheme& UiTheme::standard() {
    static const UiTheme theme;
    return theme;
}

ButtonLook UiTheme::button(ButtonState s) const {
    switch (s) {
        case ButtonState::Hovered: return {{1.12f, 1.12f, 1.12f, 1}, 1};
        case ButtonState::Pressed: return {{0.8f, 0.8f, 0.8f, 1}, 0.3f};
        case ButtonState::Disabled: return {{0.62f, 0.62f, 0.62f, 0.55f}, 0.2f};
        case ButtonState::Normal: break;
    }
    return {{1, 1, 1, 1}, 0.8f};
}

float UiTheme::radiusFor(float w, float h, float scale) const {
    return std::max(0.0f, std::min(cornerRadius * scale, std::min(w, h) * 0.25f));
}

Color UiTheme::outlineFor(const Color& text) const {
    // Light text gets a dark rim; dark text a light one, which disappears on the light panels it
    // is usually set on and keeps it readable on a dark sky. 0.18 is where white and black
    // contrast alike with the text, so either rim reaches a ratio of about 4.5.
    if (luminance(text) >= 0.18f) return {0.02f, 0.02f, 0.03f, outlineAlpha * text.a};
    return {1, 1, 1, 0.7f * outlineAlpha * text.a};
}

float luminance(const Color& c) {
    auto lin = [](float v) {
        v = std::clamp(v, 0.0f, 1.0f);
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

float contrastRatio(const Color& a, const Color& b) {
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace hunt
