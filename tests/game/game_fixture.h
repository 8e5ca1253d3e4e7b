#pragma once
// Shared set-up of the game's behaviour tests: a fresh engine on the shipped content with its own
// data dir, the game's types registered, and the process-wide level numbers back at app start.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/game_types.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"  // addComponent<T> needs typeInfoOf<T> defined
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "progression/LockingManagementAncient.h"
#include "progression/LockingManagementModren.h"
#include "progression/LockingManagementModrenNight.h"
#include "temp_dir.h"

namespace hunt::test {

class GameTest : public ::testing::Test {
protected:
    static constexpr double kDt = 0.02;

    void SetUp() override {
        registerGameTypes();
        LockingManagementModren::LevelNumberMMD = 1;
        LockingManagementModrenNight::LevelNumberMMN = 1;
        LockingManagementAncient::LevelNumberAncient = 1;
        startEngine();
    }
    void TearDown() override {
        engine.reset();
        data.reset();
    }

    /// A new engine on an empty data dir: a fresh install.
    void startEngine() {
        engine.reset();
        data = std::make_unique<TempDir>("game");
        restartApp();
    }
    /// A new engine on the same data dir: the next start of the app.
    void restartApp() {
        engine.reset();
        engine = std::make_unique<Engine>(EngineOptions{content, data->path(), 1, false});
    }
    /// Restarts on a copy of the shipped content whose config.json is `configJson` (a build
    /// configured otherwise than the shipped one, e.g. with store links).
    void restartWithConfig(const std::string& configJson) {
        engine.reset();
        content = data->path() / "content";
        std::filesystem::remove_all(content);
        std::filesystem::copy(HUNT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        std::ofstream(content / "config.json") << configJson;
        restartApp();
    }

    /// Loads a fixture scene of tests/game/scenes in place, as a scene change does.
    void loadFixture(const std::string& name) {
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "game" / "scenes" / (name + ".json"));
        engine->applyPendingLoad();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kDt);
    }
    void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }

    GameObject& object(const std::string& path) {
        GameObject* o = engine->world().findPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }
    template <class T> T& component(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) ADD_FAILURE() << path << " has no such component";
        return *c;
    }
    SettingsStore& store() { return engine->store(); }
    int logCount(const std::string& text) const { return engine->log().count(text); }

    std::filesystem::path content = HUNT_CONTENT_DIR;
    std::unique_ptr<TempDir> data;
    std::unique_ptr<Engine> engine;
};

}  // namespace hunt::test
