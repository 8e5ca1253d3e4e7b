// Opening the window fails with one clear line, never a crash: no display, no GL, broken input.
#include <cstdlib>
#include <optional>
#include <string>

#include "window/window_fixture.h"

namespace hunt::test {
namespace {

/// Sets (or, with nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old) setenv(m_name, m_old->c_str(), 1);
        else unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST_F(WindowTest, OpeningFailsWithOneClearLine) {
    struct Case {
        std::optional<std::string> driver;
        std::string scene;
        std::string says;
    };
    const Case cases[] = {
        {std::nullopt, "Desert", "no display"},              // nothing to show a window on
        {"dummy", "Desert", "cannot open a window"},         // a video driver without OpenGL
        {"offscreen", "NoSuchScene", "not a scene of the build list"},
    };
    for (const Case& c : cases) {
        ScopedEnv display("DISPLAY", std::nullopt), wayland("WAYLAND_DISPLAY", std::nullopt), driver("SDL_VIDEODRIVER", c.driver);
        WindowOptions o;
        o.contentDir = HUNT_CONTENT_DIR;
        o.dataDir = dataDir();
        o.scene = c.scene;
        std::string error;
        EXPECT_EQ(GameWindow::open(o, error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace hunt::test
