#pragma once
// Shared by the engine-core tests: a fresh engine over the fixture content with a
// data folder of its own, and one log that test behaviours write their hooks into,
// so a test can compare the whole recorded order with the one it expects.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "temp_dir.h"

namespace hunt::coretest {

namespace fs = std::filesystem;

inline fs::path fixtureContent() { return fs::path(HUNT_TEST_DIR) / "platform/runtime/fixtures/content"; }

using test::TempDir;

/// Every hook recorded so far, in call order, as "label:hook".
inline std::vector<std::string>& calls() {
    static std::vector<std::string> log;
    return log;
}

/// The recorded calls whose hook is one of `hooks`, in order.
inline std::vector<std::string> callsOf(std::initializer_list<std::string_view> hooks) {
    std::vector<std::string> out;
    for (const std::string& c : calls()) {
        const std::string_view hook = std::string_view(c).substr(c.rfind(':') + 1);
        for (std::string_view h : hooks)
            if (hook == h) out.push_back(c);
    }
    return out;
}

/// "label:hook" for each label, in order: the expected entries of one phase.
inline std::vector<std::string> each(std::initializer_list<std::string_view> labels, std::string_view hook) {
    std::vector<std::string> out;
    for (std::string_view l : labels) out.push_back(std::string(l) + ":" + std::string(hook));
    return out;
}

inline void append(std::vector<std::string>& to, const std::vector<std::string>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

/// Records every lifecycle hook under its label (the object's name unless set).
/// With `ticking`, start() launches a task that records "task" each time it resumes.
class Recorder : public Behaviour {
public:
    static void reflect(Reflect<Recorder>& r) { r.field("label", &Recorder::label).field("ticking", &Recorder::ticking); }

    std::string label;
    bool ticking = false;

    void note(const char* hook) { calls().push_back((label.empty() ? gameObject().name : label) + ":" + hook); }

private:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override {
        note("start");
        if (ticking) startTask(tick());
    }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    Task tick() {
        for (;;) {
            co_await nextFrame();
            note("task");
        }
    }
};

/// A new engine over the fixture content for each test; the call log starts empty.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerType<Recorder>("TstRecorder");
        calls().clear();
        engine = std::make_unique<Engine>(EngineOptions{fixtureContent(), data.path()});
    }
    void TearDown() override {
        engine.reset();
        calls().clear();
    }

    World& world() { return engine->world(); }
    void frames(int n, double dt = 0.04) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    /// A live object at the root (or under `parent`) with a Recorder.
    Recorder* recorded(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = world().createObject(name, parent ? &parent->transform() : nullptr);
        return o->addComponent<Recorder>();
    }

    TempDir data{"data"};
    std::unique_ptr<Engine> engine;
};

}  // namespace hunt::coretest
