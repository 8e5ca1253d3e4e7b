// The key and pad focus drawn: a focused slider rings its knob, a focused button its edge.
#include <cmath>

#include "platform/object/game_object.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_focus.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

using FocusWindowTest = WindowTest;

TEST_F(FocusWindowTest, AFocusedSliderRingsItsKnob) {
    open("MainMenu");
    engine().loadSceneFile(std::filesystem::path(HUNT_WINDOW_TEST_DIR) / "../platform/ui/scenes/focus_list.json");
    frames(3);
    GameObject* volume = engine().find("Canvas/Volume");
    ASSERT_TRUE(volume);
    window->postMouseMove({5, 5});  // the pointer away from every control
    const Picture before = shot();
    engine().service<UiFocus>().focus(volume->getComponent<Slider>());
    const Picture after = shot();
    keep(after, "focused_slider");
    // The slider spans x 510..770 and y 545..575 from the top left; its value 1 of 0..2 puts the
    // knob at x 640. The ring passes just above the knob, clear of the bar.
    const Color a = meanColor(before, 638, 540, 4, 3), b = meanColor(after, 638, 540, 4, 3);
    EXPECT_GT(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 0.3f) << "no ring round the focused knob";
    // Away from the knob nothing changed.
    const Color c = meanColor(before, 520, 540, 4, 3), d = meanColor(after, 520, 540, 4, 3);
    EXPECT_LT(std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b), 0.05f);
}

TEST_F(FocusWindowTest, AFocusedButtonIsRingedJustOutsideItsEdge) {
    open("MainMenu");
    engine().loadSceneFile(std::filesystem::path(HUNT_WINDOW_TEST_DIR) / "../platform/ui/scenes/focus_list.json");
    frames(3);
    GameObject* top = engine().find("Canvas/Top");
    ASSERT_TRUE(top);
    window->postMouseMove({5, 5});
    const Picture before = shot();
    engine().service<UiFocus>().focus(top->getComponent<Button>());
    const Picture after = shot();
    keep(after, "focused_button");
    // The button spans x 540..740 and y 140..180 from the top left: the ring lies a few px above
    // its top edge and left of its left edge, where the background showed before.
    auto changed = [&](int x, int y, int w, int hgt) {
        const Color a = meanColor(before, x, y, w, hgt), b = meanColor(after, x, y, w, hgt);
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    EXPECT_GT(changed(630, 134, 20, 2), 0.3f) << "no ring above the focused button";
    EXPECT_GT(changed(534, 155, 2, 10), 0.3f) << "no ring left of the focused button";
    EXPECT_LT(changed(630, 110, 20, 4), 0.05f) << "the ring spreads far from the button";
}

}  // namespace
}  // namespace hunt::test
