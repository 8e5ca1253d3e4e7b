// A script's call step hands an operation the component it names, found by the operation's own
// argument type or given by name, and refuses one of the wrong type naming the step.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "app/scenario.h"
#include "platform/runtime/engine_harness.h"

namespace hunt::coretest {
namespace {

class Sight : public Behaviour {
public:
    static void reflect(Reflect<Sight>& r) { r.op("Aim", &Sight::aim); }
    void aim(Recorder* r) { aimedAt = r; }
    Recorder* aimedAt = nullptr;
};

class ScenarioCallTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerType<Sight>("TstSight");
        std::ofstream(dir.path() / "Range.scene") << R"({ "objects": [
            { "name": "Target", "components": [ { "type": "TstRecorder" }, { "type": "TstSight" } ] },
            { "name": "Bare" },
            { "name": "Gun", "components": [ { "type": "TstSight" } ] } ] })";
    }
    /// Plays `call` (the value of a call step on Gun's sight) after loading the range; returns
    /// the ScenarioError's message, or "" when the script ran.
    std::string play(const std::string& arg) {
        const fs::path file = dir.path() / "call.json";
        std::ofstream(file) << R"([ {"loadFile": "Range.scene"}, {"frames": 1},
            {"call": {"object": "Gun", "component": "TstSight", "op": "Aim", "arg": )"
                            << arg << "}} ]";
        ScenarioPlayer player(*engine, file, 0.04, false);
        try {
            player.load();
            player.play();
        } catch (const ScenarioError& e) {
            return e.message;
        }
        return "";
    }
    Sight* gun() { return engine->find("Gun")->getComponent<Sight>(); }
    Recorder* target() { return engine->find("Target")->getComponent<Recorder>(); }

    TempDir dir{"scripts"};
};

TEST_F(ScenarioCallTest, TheComponentArgumentReachesTheOperation) {
    for (const char* arg : {R"("Target")", R"({"ref": "Target"})", R"({"ref": "Target", "component": "TstRecorder"})"}) {
        SCOPED_TRACE(arg);
        ASSERT_EQ(play(arg), "");
        ASSERT_NE(gun()->aimedAt, nullptr) << "the operation received null";
        EXPECT_EQ(gun()->aimedAt, target());
    }
}

TEST_F(ScenarioCallTest, AComponentArgumentThatDoesNotFitNamesTheStep) {
    const struct {
        const char* arg;
        const char* fault;
    } cases[] = {
        {R"("Bare")", "step 2: call Aim/arg: Bare has no TstRecorder"},
        {R"("Nobody")", "step 2: call Aim/arg: no object at Nobody"},
        {R"({"ref": "Target", "component": "TstSight"})", "step 2: call Aim/arg/component: Aim takes a TstRecorder, not a TstSight"},
        {R"(5)", "step 2: call Aim/arg: expected an object path"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        const std::string message = play(c.arg);
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        EXPECT_EQ(gun()->aimedAt, nullptr);
    }
}

}  // namespace
}  // namespace hunt::coretest
