// Scene loading by name and index from the build list only, immediate and asynchronous.
#include <gtest/gtest.h>

#include "platform/runtime/engine_harness.h"

namespace hunt::coretest {
namespace {

// Requests scenes from the engine, steps frames so that each request takes effect, then reads back
// the active scene, its handle and its objects. A check made straight after a request would still
// see the old scene. Refusals are judged both by the error they log and by the running scene
// staying as it was, while the asynchronous load is followed frame by frame with game time frozen.
class SceneManagerTest : public EngineTest {
protected:
    int engineErrors() const {
        int n = 0;
        // rfind with position 0 matches only at the start of the text. Kept entries are counted,
        // not writings, so an identical line folded into an earlier entry would not raise the
        // result.
        for (const LogEntry& e : engine->log().entries()) n += e.level == LogLevel::Error && e.text.rfind("[engine] ", 0) == 0;
        return n;
    }
};

TEST_F(SceneManagerTest, OnlyBuildListScenesLoadByNameOrIndex) {
    engine->loadScene(1);
    frames(1);
    EXPECT_EQ(engine->activeScene().name, "Next");
    EXPECT_EQ(engine->activeScene().buildIndex, 1);
    // Kept because the name alone could not tell an untouched scene from "Next" loaded a second
    // time.
    const int handle = engine->activeSceneHandle();

    struct Case {
        const char* what;
        std::function<void(Engine&)> request;
    };
    const Case refused[] = {
        {"a name outside the build list", [](Engine& e) { e.loadScene("Desert"); }},
        {"an index past the end", [](Engine& e) { e.loadScene(3); }},
        {"a negative index", [](Engine& e) { e.loadScene(-1); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        // Errors of earlier cases stay in the log, so each case is measured against its own
        // starting count.
        const int errors = engineErrors();
        c.request(*engine);
        EXPECT_EQ(engineErrors(), errors + 1);
        // A load acts on the next frame, so a request wrongly accepted would show by now.
        frames(2);
        EXPECT_EQ(engine->activeScene().name, "Next") << "nothing loaded";
        EXPECT_EQ(engine->activeSceneHandle(), handle);
        EXPECT_NE(engine->find("X"), nullptr);
    }

    engine->loadScene("Plain");
    frames(1);
    EXPECT_EQ(engine->activeScene().buildIndex, 2);
    EXPECT_NE(engine->activeSceneHandle(), handle) << "every load gets a new handle";
    EXPECT_NE(engine->find("Root"), nullptr);

    // A file outside the build list is named after its stem.
    engine->loadSceneFile(fixtureContent() / "scenes" / "Order.json");
    frames(1);
    EXPECT_EQ(engine->activeScene().name, "Order");
    EXPECT_EQ(engine->activeScene().buildIndex, -1);
}

TEST_F(SceneManagerTest, AnAsyncLoadLetsTheOldSceneRunUntilItsTimeHasPassed) {
    engine->loadScene("Plain");
    frames(3, 0.1);
    EXPECT_FALSE(engine->asyncLoadProgress()) << "no asynchronous load in flight";
    engine->time().timeScale = 0.0f;  // the wait is in real time
    engine->loadScene("Next", true);
    calls().clear();
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        engine->frame(0.1);
        // Stops the test before the next line dereferences an empty result.
        ASSERT_TRUE(engine->asyncLoadProgress());
        progress.push_back(*engine->asyncLoadProgress());
    }
    EXPECT_EQ(engine->activeScene().name, "Plain");
    // update still runs once a frame at timeScale 0, whereas fixedUpdate would not, so four frames
    // give four calls.
    EXPECT_EQ(callsOf({"update"}).size(), 4u) << "the old scene runs on meanwhile";
    // Each 0.1 s frame adds 0.2, so the whole wait is 0.5 s and the fourth frame stands at 0.8,
    // just short of the switch.
    for (size_t i = 0; i < progress.size(); ++i) EXPECT_NEAR(progress[i], 0.2f * (i + 1), 0.01f);

    frames(2, 0.1);
    EXPECT_EQ(engine->activeScene().name, "Next");
    EXPECT_FALSE(engine->asyncLoadProgress());
    EXPECT_EQ(engine->time().timeSinceLevelLoad, 0.0) << "counted from the load, in game time";
    engine->time().timeScale = 1.0f;
    frames(5, 0.1);
    EXPECT_NEAR(engine->time().timeSinceLevelLoad, 0.5, 1e-5);
}

}  // namespace
}  // namespace hunt::coretest
