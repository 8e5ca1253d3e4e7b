#pragma once
// One look for every screen: panels with rounded corners and a soft shadow, buttons that answer
// the pointer (lighter under it, darker and sunk when pressed, greyed when they cannot be used), text
// with an outline so it reads on sky, sand and snow alike, and a few drawn icons. The window draws
// with these numbers; they live here so the look is one table, tested without a window.
#include "platform/object/value_type.h"
#include "platform/render/render_types.h"

namespace hunt {

/// Icons the UI draws itself, so no screen needs an image file for them.
enum class UiIcon { None, Coins, Lock, Sound, Music, Pause };
const EnumInfo& enumInfoOf(UiIcon);

/// How a button looks this frame.
enum class ButtonState { Normal, Hovered, Pressed, Disabled };

struct ButtonLook {
    Color tint{1, 1, 1, 1};  ///< multiplies the button's images
    float shadow = 0;        ///< 0..1 of the panel shadow it casts: a pressed button sinks onto its shadow
};

struct UiTheme {
    float cornerRadius = 10;      ///< px at the canvas's scale 1; small elements get less
    float shadowOffset = 4;       ///< px down and right
    float shadowSpread = 6;       ///< px of the soft edge
    float shadowAlpha = 0.38f;    ///< of the darkest shadow
    float outlineWidth = 1.5f;    ///< px of the text outline at scale 1
    float outlineAlpha = 0.85f;
    /// Elements covering at least this share of the screen are backdrops: square, no shadow.
    float backdropShare = 0.9f;

    /// The one theme the game uses.
    static const UiTheme& standard();

    ButtonLook button(ButtonState s) const;
    /// Corner radius for a rect of `w` × `h` px at `scale`: never more than a quarter of its short side.
    float radiusFor(float w, float h, float scale) const;
    /// The outline for text of `text` colour: dark around light text, light around dark text.
    Color outlineFor(const Color& text) const;
};

/// Relative luminance (sRGB, 0..1) of a colour.
float luminance(const Color& c);
/// Contrast ratio of two colours (1..21): 4.5 and above reads as body text.
float contrastRatio(const Color& a, const Color& b);

}  // namespace hunt
