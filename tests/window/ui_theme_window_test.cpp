// The UI theme as drawn: panels with rounded corners and a shadow, text outlined so light text
// reads on a light panel, and icons drawn in their colour within their rect.
#include "platform/object/game_object.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

class UiThemeWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open("Boot", HUNT_CONTENT_DIR);
        engine().loadSceneFile(std::filesystem::path(HUNT_WINDOW_TEST_DIR) / "scenes/theme.json");
        frames(2);
    }
};

float brightness(const Color& c) { return (c.r + c.g + c.b) / 3; }

TEST_F(UiThemeWindowTest, PanelsAreRoundedAndCastAShadow) {
    const Picture p = shot();
    keep(p, "theme");
    const Color sky = meanColor(p, 40, 40, 10, 10);
    // The panel spans canvas x 100..500, y 250..550: window rows 170..470.
    EXPECT_GT(brightness(meanColor(p, 140, 200, 10, 10)), 0.85f) << "inside the panel";
    EXPECT_NEAR(brightness(meanColor(p, 100, 170, 2, 2)), brightness(sky), 0.05f) << "the corner is cut round";
    EXPECT_LT(brightness(meanColor(p, 300, 472, 10, 3)), brightness(sky) - 0.05f) << "a shadow falls below";
    EXPECT_NEAR(brightness(meanColor(p, 300, 100, 10, 10)), brightness(sky), 0.02f) << "nothing above";
}

TEST_F(UiThemeWindowTest, LightTextOnALightPanelKeepsADarkOutline) {
    const Picture p = shot();
    // "HHHH" in white over the near-white panel: only the outline can show it.
    int dark = 0;
    for (int y = 290; y < 350; ++y)
        for (int x = 160; x < 440; ++x) dark += brightness(meanColor(p, x, y, 1, 1)) < 0.3f;
    EXPECT_GT(dark, 150);
}

TEST_F(UiThemeWindowTest, IconsAreDrawnInTheirColourWithinTheirRect) {
    const Picture p = shot();
    // The lock spans canvas x 840..960, y 340..460: window rows 260..380.
    int gold = 0;
    for (int y = 260; y < 380; ++y)
        for (int x = 840; x < 960; ++x) {
            const Color c = meanColor(p, x, y, 1, 1);
            gold += c.r > 0.8f && c.g > 0.6f && c.b < 0.4f;
        }
    EXPECT_GT(gold, 120 * 120 / 6) << "the lock's body and shackle";
    EXPECT_NEAR(brightness(meanColor(p, 835, 320, 3, 3)), brightness(meanColor(p, 40, 40, 10, 10)), 0.02f) << "outside its rect";
}

}  // namespace
}  // namespace hunt::test
