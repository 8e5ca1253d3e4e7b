#pragma once
// Set-up of the front-end tests: the shipped content, a fresh install, and the small settings
// scene of tests/frontend/scenes for behaviours tested without the whole menu.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "platform/ui/ui.h"

namespace hunt::test {

class FrontendTest : public GameTest {
protected:
    /// Loads a scene of tests/frontend/scenes in place and runs its first frame.
    void openFixture(const std::string& name) {
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "frontend" / "scenes" / (name + ".json"));
        engine->applyPendingLoad();
        frames(1);
    }
    void openMenu() {
        engine->loadScene("MainMenu");
        engine->applyPendingLoad();
        frames(1);
    }
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    bool click(const std::string& path) { return component<Button>(path).click(); }
    /// Name of the sprite an object's image shows ("" for none).
    std::string spriteOf(const std::string& path) {
        const Sprite* s = component<Image>(path).sprite;
        return s ? s->path : "";
    }
};

}  // namespace hunt::test
