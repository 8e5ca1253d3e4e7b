// The order of hooks across a scene load, recorded frame by frame and compared whole,
// and how many fixed steps each frame runs.
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/engine_harness.h"

namespace hunt::coretest {
namespace {

class FrameOrderTest : public EngineTest {};

// With dt = 0.04 s every frame runs exactly two fixed steps (0.04f is exactly 2 × 0.02f).
std::vector<std::string> steadyFrame(std::initializer_list<std::string_view> live,
                                     std::initializer_list<std::string_view> ticking) {
    std::vector<std::string> want;
    append(want, each(live, "fixedUpdate"));
    append(want, each(live, "fixedUpdate"));
    append(want, each(live, "update"));
    append(want, each(ticking, "task"));
    append(want, each(live, "lateUpdate"));
    return want;
}

TEST_F(FrameOrderTest, HooksFollowTheFrameOrderAcrossASceneLoad) {
    engine->loadScene("Order");
    EXPECT_TRUE(calls().empty()) << "a load takes effect on the next frame";

    // The first frame: every awake/onEnable in file pre-order, then every start, then the
    // per-frame phases. The inactive Sleeper gets nothing; tasks started in start() wait a frame.
    engine->frame(0.04);
    std::vector<std::string> want;
    for (const char* n : {"A", "A1", "A1a", "B", "Keeper"}) append(want, {std::string(n) + ":awake", std::string(n) + ":onEnable"});
    append(want, each({"A", "A1", "A1a", "B", "Keeper"}, "start"));
    append(want, steadyFrame({"A", "A1", "A1a", "B", "Keeper"}, {}));
    EXPECT_EQ(calls(), want);
    EXPECT_EQ(engine->countWithTag("Flesh"), 1);

    calls().clear();
    engine->frame(0.04);
    EXPECT_EQ(calls(), steadyFrame({"A", "A1", "A1a", "B", "Keeper"}, {"A", "A1", "A1a", "B", "Keeper"}));

    Ref<GameObject> a = engine->find("A");
    Ref<GameObject> keeper = engine->find("Keeper");
    engine->dontDestroyOnLoad(keeper.get());
    engine->loadScene("Next");
    calls().clear();
    engine->frame(0.04);

    // The old scene goes first, children before parents; the kept object hears nothing of the
    // load and its task runs on; the new scene's objects start before their first update.
    want.clear();
    append(want, {"A1a:onDisable", "A1a:onDestroy", "A1:onDisable", "A1:onDestroy", "A:onDisable", "A:onDestroy",
                  "B:onDisable", "B:onDestroy"});
    append(want, {"X:awake", "X:onEnable", "X1:awake", "X1:onEnable", "X:start", "X1:start"});
    append(want, steadyFrame({"Keeper", "X", "X1"}, {"Keeper"}));
    EXPECT_EQ(calls(), want);

    calls().clear();
    engine->frame(0.04);
    EXPECT_EQ(calls(), steadyFrame({"Keeper", "X", "X1"}, {"Keeper", "X", "X1"}));

    EXPECT_FALSE(a) << "the old scene's objects are gone";
    ASSERT_TRUE(keeper);
    EXPECT_EQ(engine->find("Keeper"), keeper.get());
    EXPECT_EQ(engine->find("Sleeper"), nullptr);
    EXPECT_EQ(engine->countWithTag("Flesh"), 0) << "unloading forgets the old scene's tags";
    EXPECT_EQ(engine->activeScene().name, "Next");
}

// Counts fixed steps per frame and checks the clocks a fixed step sees.
class FixedCounter : public Behaviour {
public:
    static void reflect(Reflect<FixedCounter>&) {}
    int steps = 0;
    int wrongClock = 0;

private:
    void fixedUpdate() override {
        ++steps;
        const Time& t = engine().time();
        if (!t.inFixedStep || t.deltaTime != t.fixedDeltaTime || t.time != t.fixedTime) ++wrongClock;
    }
};

TEST_F(FrameOrderTest, FixedStepsFollowTheFixedStepInGameTime) {
    registerType<FixedCounter>("TstFixedCounter");
    struct Case {
        const char* what;
        double dt;
        float timeScale;
        std::vector<int> stepsPerFrame;
    };
    const Case cases[] = {
        {"0.05 s frames carry the remainder over", 0.05, 1.0f, {2, 3, 2, 3, 2}},
        {"frames shorter than a step", 0.01, 1.0f, {0, 1, 0, 1}},
        {"half speed halves the game time", 0.1, 0.5f, {2, 3, 2, 3}},
        {"a long frame is clamped to 1/3 s", 1.0, 1.0f, {16, 17, 17}},
        {"frozen time runs no step", 0.1, 0.0f, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine = std::make_unique<Engine>(EngineOptions{fixtureContent(), data.path()});
        Engine& e = *engine;
        auto* counter = e.world().createObject("Clock")->addComponent<FixedCounter>();
        e.time().timeScale = c.timeScale;
        std::vector<int> got;
        for (size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
            const int before = counter->steps;
            e.frame(c.dt);
            got.push_back(counter->steps - before);
            EXPECT_FLOAT_EQ(e.time().deltaTime, static_cast<float>(std::min(c.dt, 1.0 / 3.0)) * c.timeScale)
                << "outside a fixed step deltaTime is the frame's again";
        }
        EXPECT_EQ(got, c.stepsPerFrame);
        EXPECT_EQ(counter->wrongClock, 0);
    }
}

}  // namespace
}  // namespace hunt::coretest
