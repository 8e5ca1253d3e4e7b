// The one look of every screen, as numbers: button states read apart, corners stay small on small
// elements, and the text outline contrasts with every text colour the screens use.
#include <gtest/gtest.h>

#include "platform/ui/ui_theme.h"

namespace hunt {
namespace {

TEST(UiTheme, ButtonStatesReadApart) {
    const UiTheme& t = UiTheme::standard();
    const ButtonLook normal = t.button(ButtonState::Normal), hover = t.button(ButtonState::Hovered),
                     pressed = t.button(ButtonState::Pressed), disabled = t.button(ButtonState::Disabled);
    EXPECT_GT(hover.tint.r, normal.tint.r) << "the pointer lightens a button";
    EXPECT_LT(pressed.tint.r, normal.tint.r) << "a press darkens it";
    EXPECT_LT(pressed.shadow, normal.shadow) << "and sinks it onto its shadow";
    EXPECT_LT(disabled.tint.a, 0.7f) << "a button that cannot be used fades";
    EXPECT_LT(luminance(disabled.tint), luminance(normal.tint));
}

TEST(UiTheme, CornersNeverEatASmallElement) {
    const UiTheme& t = UiTheme::standard();
    struct Case {
        float w, h, scale, want;
    } cases[] = {
        {400, 300, 1, t.cornerRadius},      // a panel: the full radius
        {400, 300, 2, 2 * t.cornerRadius},  // scaled with the canvas
        {200, 16, 1, 4},                    // a thin bar: a quarter of its height
        {0, 0, 1, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(t.radiusFor(c.w, c.h, c.scale), c.want) << c.w << "x" << c.h;
}

TEST(UiTheme, TheOutlineContrastsWithEveryTextColour) {
    const UiTheme& t = UiTheme::standard();
    const Color texts[] = {
        {1, 1, 1, 1},           {0.2f, 0.2f, 0.2f, 1},  // the default text colour: dark grey
        {1, 0.85f, 0.2f, 1},    {0.95f, 0.75f, 0.3f, 1}, {0.1f, 0.5f, 0.1f, 1},
        {0.8f, 0.1f, 0.1f, 1},  {0, 0, 0, 1},           {0.5f, 0.5f, 0.5f, 1},
    };
    for (const Color& c : texts) {
        const Color rim = t.outlineFor(c);
        EXPECT_GE(contrastRatio(c, {rim.r, rim.g, rim.b, 1}), 4.4f) << c.r << " " << c.g << " " << c.b;
        EXPECT_GT(rim.a, 0.5f);
    }
    EXPECT_FLOAT_EQ(t.outlineFor({1, 1, 1, 0}).a, 0) << "invisible text has no outline";
}

TEST(UiTheme, ContrastRatioSpansOneToTwentyOne) {
    EXPECT_NEAR(contrastRatio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0f, 1e-3f);
    EXPECT_NEAR(contrastRatio({0.3f, 0.6f, 0.2f, 1}, {0.3f, 0.6f, 0.2f, 1}), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace hunt
