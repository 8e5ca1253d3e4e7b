#pragma once
// Window tests open the real window (SDL's offscreen driver, or X under Xvfb) on the shipped
// content, each with its own data dir, and step it with a fixed frame time.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/game_types.h"
#include "platform/object/game_object.h"
#include "platform/runtime/engine.h"
#include "platform/window/game_window.h"
#include "platform/window/screenshot.h"
#include "temp_dir.h"

namespace hunt::test {

class WindowTest : public ::testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60;

    void SetUp() override {
        // Run by hand without ctest's environment: draw offscreen rather than fail for want of a display.
        if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_data = std::make_unique<TempDir>("window");
        registerGameTypes();
    }
    void TearDown() override {
        window.reset();
        m_data.reset();
    }

    /// Opens the window on `scene`; fails the test when it cannot.
    void open(const std::string& scene = "Desert", const std::filesystem::path& content = HUNT_CONTENT_DIR) {
        WindowOptions o;
        o.contentDir = content;
        o.dataDir = m_data->path();
        o.scene = scene;
        o.seed = 1;
        std::string error;
        window = GameWindow::open(o, error);
        ASSERT_TRUE(window) << error;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) window->step(kDt);
    }
    Picture shot() {
        Picture p;
        window->step(kDt, &p);
        return p;
    }
    /// Press and release at `p` px from the window's top left, a frame apart.
    void click(Vec2 p) {
        window->postMouseMove(p);
        window->postMouseButton(p, true);
        frames(1);
        window->postMouseButton(p, false);
        frames(1);
    }

    /// Press and release the key named `k`, a frame apart.
    void key(const char* k) {
        window->postKey(k, true);
        frames(1);
        window->postKey(k, false);
        frames(1);
    }
    GameObject& object(const char* path) { return *engine().world().findPath(path); }

    /// Saves the picture when HUNT_WINDOW_SHOTS names a folder (for a person looking into a failure).
    void keep(const Picture& p, const std::string& name) {
        if (const char* dir = std::getenv("HUNT_WINDOW_SHOTS")) {
            std::string error;
            writePng(p, std::filesystem::path(dir) / (name + ".png"), error);
        }
    }

    Engine& engine() { return window->engine(); }
    const std::filesystem::path& dataDir() const { return m_data->path(); }

    std::unique_ptr<GameWindow> window;

private:
    std::unique_ptr<TempDir> m_data;
};

/// The Desert hunt in the window with its instructions put away: the player at the wheel, in play.
class DesertInPlayWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        open("Desert");
        frames(2);
        click({640, 600});  // the instructions overlay
        frames(2);
    }
};

/// Mean colour (0..1) of a region of the picture, px from the top left.
inline Color meanColor(const Picture& p, int x0, int y0, int w, int h) {
    double r = 0, g = 0, b = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            const uint8_t* px = p.at(x, y);
            r += px[0];
            g += px[1];
            b += px[2];
        }
    const double n = 255.0 * w * h;
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
}

}  // namespace hunt::test
