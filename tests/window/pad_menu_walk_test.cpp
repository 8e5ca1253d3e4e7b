// The whole main menu walked with a game controller: a virtual pad's d-pad moves the focus, A
// presses, B goes back, read through the window's own input mapping, as a player's pad would be.
#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "core/StoreKeys.h"
#include "core/game_types.h"
#include "frontend/menu_walk.h"
#include "platform/input/input.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/window/input_map.h"
#include "temp_dir.h"

namespace hunt::test {
namespace {

class PadMenuWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameTypes();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        m_device = device;
        m_pad = SDL_JoystickOpen(device);
        ASSERT_NE(m_pad, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        m_engine.reset();
        m_map.reset();  // closes the controller it opened
        if (m_pad) SDL_JoystickClose(m_pad);
        if (m_device >= 0) SDL_JoystickDetachVirtual(m_device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    /// One frame as the window runs it: SDL's events, the mapping, the engine.
    void frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) m_map->handleEvent(e, m_engine->input(), 1, m_engine->screen().height);
        m_map->beginFrame(m_engine->input(), 0.02f, false);
        m_engine->frame(0.02);
        m_map->endFrame(m_engine->input());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void press(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(m_pad, button, 1);
        frame();
        SDL_JoystickSetVirtualButton(m_pad, button, 0);
        frame();
    }
    /// A fresh install that owns every hunt, on the main menu, with the pad connected.
    void restart() {
        m_engine.reset();
        m_data = std::make_unique<TempDir>("pad");
        // One mapping for the whole walk: it opened the pad when SDL announced it.
        if (!m_map) m_map = std::make_unique<InputMapper>();
        m_engine = std::make_unique<Engine>(EngineOptions{HUNT_CONTENT_DIR, m_data->path(), 1, false});
        for (int i = 0; i < 6; ++i) m_engine->store().setInt(std::string(keys::kOwnedModePrefix) + std::to_string(i), 1);
        m_engine->loadScene("MainMenu");
        m_engine->applyPendingLoad();
        frames(2);
        ASSERT_EQ(m_map->controllers(), 1) << "the virtual pad is a game controller to the mapping";
    }

    std::unique_ptr<TempDir> m_data;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<InputMapper> m_map;
    SDL_Joystick* m_pad = nullptr;
    int m_device = -1;
};

TEST_F(PadMenuWalkTest, EveryScreenAndEveryControlIsReachedWithThePad) {
    MenuWalk::Keys keys;
    keys.tap = [this](std::string_view key) {
        if (key == kNavigateUp) press(SDL_CONTROLLER_BUTTON_DPAD_UP);
        else if (key == kNavigateDown) press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        else if (key == kNavigateLeft) press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        else if (key == kNavigateRight) press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        else if (key == kSubmit) press(SDL_CONTROLLER_BUTTON_A);
        else if (key == MenuWalk::kBack) press(SDL_CONTROLLER_BUTTON_B);
        else ADD_FAILURE() << "no pad button for " << key;
    };
    keys.settle = [this] { frames(30); };
    keys.restart = [this] { restart(); };
    MenuWalk walk([this]() -> Engine& { return *m_engine; }, keys);
    walk.run();
    for (const std::string& f : walk.failures) ADD_FAILURE() << f;
    std::set<std::string> shown;
    for (const auto& [screen, panels] : walk.panelsByScreen) shown.insert(panels.begin(), panels.end());
    for (const char* p : {"Home", "Options", "Graphics", "Language", "Extras", "Promotions", "Garage", "FreeRideStages", "DayLevels",
                          "MountainLevels", "Exit", "Reward", "LeaderBoard"})
        EXPECT_TRUE(shown.count(p)) << p << " never opened by the pad";
    EXPECT_TRUE(walk.pressed.count("Canvas/FreeRideStages/Pager/Content/Page 2/Choose"));
    EXPECT_GT(walk.pressed.size(), 100u);
}

}  // namespace
}  // namespace hunt::test
