// Canvas UI and the immediate-mode GUI in the window: sprites from PNG files (and a missing one),
// fills, text alignment, and the pointer on sliders, scroll views, buttons and GUI buttons.
#include <fstream>

#include <stb_image_write.h>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/log.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui.h"
#include "window/window_fixture.h"

namespace hunt::test {

/// Counts its button's clicks and draws one GUI button.
class WindowTestCounter : public Behaviour {
public:
    static void reflect(Reflect<WindowTestCounter>& r) { r.op("Hit", &WindowTestCounter::Hit); }
    void Hit() { ++clicks; }
    int clicks = 0;
    int guiClicks = 0;

protected:
    void onGUI() override {
        Gui& gui = Gui::instance();
        gui.color = {1, 1, 0, 1};
        gui.label({20, 60, 400, 20}, "GUI label");
        gui.color = {1, 1, 1, 1};
        if (gui.button({20, 20, 120, 30}, "Press")) ++guiClicks;
    }
};

namespace {

class UiWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        registerType<WindowTestCounter>("WindowTestCounter");
        makeContent();
        open("Boot", m_content);
        engine().loadSceneFile(std::filesystem::path(HUNT_WINDOW_TEST_DIR) / "scenes/ui.json");
        frames(2);
    }
    void TearDown() override {
        WindowTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(m_content, ec);
    }
    /// The shipped content plus assets/test/: a 2×1 PNG (red, green) and a sprite whose file is missing.
    void makeContent() {
        namespace fs = std::filesystem;
        m_content = dataDir().string() + "-content";
        fs::remove_all(m_content);
        fs::create_directories(m_content / "assets/test");
        // A copy, not symlinks: content paths that lead out of the content folder are refused.
        fs::copy(HUNT_CONTENT_DIR, m_content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
        ASSERT_TRUE(stbi_write_png((m_content / "assets/test/checker.png").c_str(), 2, 1, 4, pixels, 8));
        std::ofstream(m_content / "assets/test/checker.json") << R"({"type": "Sprite", "file": "test/checker.png"})";
        std::ofstream(m_content / "assets/test/missing.json") << R"({"type": "Sprite", "file": "test/nothere.png", "color": [0, 0, 1, 1]})";
    }
    WindowTestCounter& counter() { return *engine().find("Counter")->getComponent<WindowTestCounter>(); }
    /// Canvas px (origin bottom left) to window px (origin top left); the canvas is the window's size.
    static Vec2 at(float x, float y) { return {x, 720 - y}; }
    void press(Vec2 p) {
        window->postMouseMove(p);
        window->postMouseButton(p, true);
        frames(1);
    }
    void moveTo(Vec2 p) {
        window->postMouseMove(p);
        frames(1);
    }
    void release(Vec2 p) {
        window->postMouseButton(p, false);
        frames(1);
    }

private:
    std::filesystem::path m_content;
};

int brightPixels(const Picture& p, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += p.at(x, y)[0] > 200 && p.at(x, y)[1] > 200 && p.at(x, y)[2] > 200;
    return n;
}

TEST_F(UiWindowTest, SpritesColoursAndFills) {
    const Picture p = shot();
    keep(p, "ui");
    // The PNG stretched over its rect (50..150): red on the left, green on the right.
    const Color left = meanColor(p, 55, 600, 10, 10), right = meanColor(p, 135, 600, 10, 10);
    EXPECT_GT(left.r, 0.9f);
    EXPECT_LT(left.g, 0.1f);
    EXPECT_GT(right.g, 0.9f);
    EXPECT_LT(right.r, 0.1f);
    // The sprite whose file is missing draws as its colour, with one warning naming the file.
    const Color missing = meanColor(p, 290, 610, 20, 20);
    EXPECT_GT(missing.b, 0.9f);
    EXPECT_LT(missing.r, 0.1f);
    frames(3);
    EXPECT_EQ(engine().log().count("test/nothere.png: cannot read the sprite image"), 1);
    // Half filled from the left: the bar (500..700) is white to 600, then the background.
    EXPECT_GT(meanColor(p, 505, 615, 90, 10).r, 0.95f);
    EXPECT_LT(meanColor(p, 605, 615, 90, 10).r, 0.05f);
}

TEST_F(UiWindowTest, TextSitsWhereItsAlignmentSays) {
    const Picture p = shot();
    // "Upper" spans canvas x 100..400, y 300..500; "Lower" x 550..850, y 300..500.
    EXPECT_GT(brightPixels(p, 100, 220, 100, 60), 50) << "upper left corner";
    EXPECT_EQ(brightPixels(p, 300, 360, 100, 60), 0);
    EXPECT_GT(brightPixels(p, 750, 360, 100, 60), 50) << "lower right corner";
    EXPECT_EQ(brightPixels(p, 550, 220, 100, 60), 0);
}

TEST_F(UiWindowTest, SliderFollowsThePointerWhileHeld) {
    Slider& s = *engine().world().findPath("Canvas/Slider")->getComponent<Slider>();
    // The slider spans canvas x 800..1000.
    press(at(950, 100));
    EXPECT_NEAR(s.value, 0.75f, 0.01f);
    moveTo(at(850, 100));
    EXPECT_NEAR(s.value, 0.25f, 0.01f);
    release(at(850, 100));
    moveTo(at(990, 100));
    EXPECT_NEAR(s.value, 0.25f, 0.01f) << "let go, it stays";
}

TEST_F(UiWindowTest, DraggingAScrollViewMovesItAndCancelsTheClick) {
    RectTransform& content = *engine().world().findPath("Canvas/Scroll/Content")->getComponent<RectTransform>();
    // The inner button sits at canvas (1050, 400): inside the view, on its content.
    press(at(1050, 400));
    moveTo(at(1000, 400));
    moveTo(at(950, 400));
    release(at(950, 400));
    EXPECT_NEAR(content.anchoredPosition.x, -100, 0.5f);
    EXPECT_EQ(counter().clicks, 0) << "a drag is no click";
    // Content moved out of the view is cut off at its edge and takes no clicks there.
    content.anchoredPosition.x = -40;  // the button now spans canvas x 970..1090, the view 950..1150
    const Picture p = shot();
    EXPECT_GT(meanColor(p, 975, 315, 10, 10).r, 0.8f) << "inside the view";
    content.anchoredPosition.x = -140;  // 870..990: partly left of the view
    const Picture q = shot();
    EXPECT_LT(meanColor(q, 900, 315, 10, 10).r, 0.05f) << "outside the view";
    EXPECT_GT(meanColor(q, 960, 315, 10, 10).r, 0.8f);
    click(at(900, 400));
    EXPECT_EQ(counter().clicks, 0);
    content.anchoredPosition.x = -100;
    // After the move the button sits at canvas x 950.
    click(at(950, 400));
    EXPECT_EQ(counter().clicks, 1);
}

TEST_F(UiWindowTest, GuiButtonsAreDrawnAndClicked) {
    const Picture p = shot();
    // The GUI button at (20, 20, 120, 30) from the top left is drawn over the black background,
    // the label under it in the GUI colour (yellow).
    EXPECT_GT(meanColor(p, 25, 25, 20, 5).r, 0.1f);
    int yellow = 0;
    for (int y = 60; y < 80; ++y)
        for (int x = 20; x < 120; ++x) yellow += p.at(x, y)[0] > 200 && p.at(x, y)[1] > 200 && p.at(x, y)[2] < 60;
    EXPECT_GT(yellow, 30);
    click({80, 35});
    EXPECT_EQ(counter().guiClicks, 1);
    click({300, 35});
    EXPECT_EQ(counter().guiClicks, 1) << "a click beside it";
}

}  // namespace
}  // namespace hunt::test
