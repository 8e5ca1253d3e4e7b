#pragma once
// Set-up of the progression and mediation tests: a fresh engine on the shipped content (see
// GameTest), all six process-wide level numbers back at app start, and helpers for the menu and
// weapon scenes. Suite names start with "progression_" so `ctest -R progression` runs them with
// the scenarios of the same name.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "progression/LockingManagementDesert.h"
#include "progression/LockingManagementJungle.h"
#include "progression/LockingManagementMountain.h"

namespace hunt::test {

class ProgressionTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LockingManagementDesert::LevelNumber = 0;
        LockingManagementJungle::LevelNumberJ = 0;
        LockingManagementMountain::LevelNumberM = 0;
    }

    /// Loads a build-list scene in place and runs its first frame.
    void openScene(const std::string& name) {
        engine->loadScene(name);
        engine->applyPendingLoad();
        frames(1);
    }
    /// Loads a scene of tests/progression/scenes in place (no frame).
    void loadProgressionFixture(const std::string& name) {
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "progression" / "scenes" / (name + ".json"));
        engine->applyPendingLoad();
    }
    /// Calls a reflected operation, as a button binding does.
    void call(const std::string& path, const std::string& type, const std::string& op, const OpArg& arg = {}) {
        Component* c = object(path).getComponent(type);
        ASSERT_NE(c, nullptr) << path << " has no " << type;
        const OpInfo* info = c->type().op(op);
        ASSERT_NE(info, nullptr) << type << " has no operation " << op;
        info->call(c, arg);
    }
    bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    /// The scene load waiting to take effect, if any.
    const std::optional<SceneRequest>& pendingLoad() { return engine->scenes().pending(); }
};

}  // namespace hunt::test
