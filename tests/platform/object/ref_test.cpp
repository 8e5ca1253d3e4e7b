// Refs read empty once their target is gone: after the end-of-frame destruction, across a
// scene load and after engine shutdown; and when delayed destruction happens.
#include <algorithm>

#include <gtest/gtest.h>

#include "platform/runtime/engine_harness.h"
#include "platform/runtime/resources.h"

namespace hunt::coretest {
namespace {

class RefTest : public EngineTest {};

TEST_F(RefTest, ARefReadsEmptyOnceItsTargetIsDestroyed) {
    Recorder* r = recorded("Target");
    GameObject* child = world().createObject("Child", &r->gameObject().transform());
    Ref<GameObject> object = &r->gameObject();
    Ref<Recorder> component = r;
    Ref<Transform> childTransform = &child->transform();
    frames(1);
    calls().clear();

    const uint32_t index = object->handleIndex();
    engine->destroy(object.get());
    EXPECT_TRUE(object->isDestroyed());
    EXPECT_EQ(engine->find("Target"), nullptr) << "finds skip it at once";
    EXPECT_EQ(engine->find("Target/Child"), nullptr);
    EXPECT_TRUE(engine->findAll<Recorder>().empty());
    frames(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Target:onDisable", "Target:onDestroy"}))
        << "no frame hooks after the destroy, then the destruction hooks";
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(childTransform) << "children go with their parent";
    EXPECT_EQ(object.get(), nullptr);

    // New objects reuse the dead ones' handle slots; the old refs still read empty.
    GameObject* reused = nullptr;
    for (int i = 0; i < 10 && !reused; ++i) {
        GameObject* fresh = world().createObject("Fresh");
        if (fresh->handleIndex() == index) reused = fresh;
    }
    ASSERT_NE(reused, nullptr) << "the slot was not reused; the check below proves nothing";
    EXPECT_FALSE(object);
    EXPECT_FALSE(object.sameTarget(Ref<GameObject>(reused)));
}

// Destroys its target in update; created before the target, so it runs first.
class Destroyer : public Behaviour {
public:
    static void reflect(Reflect<Destroyer>&) {}
    Ref<GameObject> target;

private:
    void update() override { engine().destroy(target.get()); }
};

TEST_F(RefTest, AnObjectDestroyedNowGetsNoFurtherHooksThatFrame) {
    registerType<Destroyer>("TstDestroyer");
    GameObject* killer = world().createObject("Killer");
    auto* destroyer = killer->addComponent<Destroyer>();
    killer->addComponent<Recorder>();
    Recorder* victim = recorded("Victim");
    frames(1);
    calls().clear();
    destroyer->target = &victim->gameObject();
    frames(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"Killer:fixedUpdate", "Victim:fixedUpdate", "Killer:fixedUpdate",
                                                 "Victim:fixedUpdate", "Killer:update", "Killer:lateUpdate",
                                                 "Victim:onDisable", "Victim:onDestroy"}))
        << "the victim, destroyed in the killer's update, gets no update or lateUpdate that frame";
}

TEST_F(RefTest, DelayedDestroyHappensAtTheEndOfTheFrameOnceTheDelayPassed) {
    struct Case {
        const char* what;
        std::vector<float> delays;  // requests in order
        float timeScale;
        double goneAtRealTime;
    };
    const Case cases[] = {
        {"one request", {1.0f}, 1.0f, 1.0},
        {"game time: half speed doubles the wait", {1.0f}, 0.5f, 2.0},
        {"a later, longer request does not postpone", {1.0f, 5.0f}, 1.0f, 1.0},
        {"a later, shorter request brings it forward", {5.0f, 1.0f}, 1.0f, 1.0},
        {"a later request with no delay", {5.0f, 0.0f}, 1.0f, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls().clear();
        engine->time().timeScale = c.timeScale;
        Recorder* r = recorded("Timed");
        Ref<GameObject> ref = &r->gameObject();
        const double start = engine->time().unscaledTime;
        for (float d : c.delays) engine->destroy(ref.get(), d);
        double goneAt = -1;
        for (int i = 0; i < 200 && goneAt < 0; ++i) {
            engine->frame(0.1);
            if (!ref) goneAt = engine->time().unscaledTime - start;
        }
        EXPECT_NEAR(goneAt, c.goneAtRealTime, 0.11);
        EXPECT_EQ(callsOf({"onDestroy"}).size(), 1u);
        // Until the end of its last frame it was live and updated.
        const auto updates = callsOf({"update"});
        EXPECT_NEAR(static_cast<double>(updates.size()), goneAt / 0.1, 1.01);
    }
}

TEST_F(RefTest, RefsAcrossASceneLoad) {
    engine->loadScene("Order");
    frames(1);
    Ref<GameObject> a = engine->find("A");
    Ref<GameObject> a1 = engine->find("A/A1");
    Ref<Recorder> b = engine->find("B")->getComponent<Recorder>();
    Ref<GameObject> keeper = engine->find("Keeper");
    ASSERT_TRUE(a && a1 && b && keeper);
    engine->dontDestroyOnLoad(keeper.get());
    engine->loadScene("Next");
    frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(a1);
    EXPECT_FALSE(b);
    EXPECT_TRUE(keeper);
    EXPECT_TRUE(engine->find("X"));
}

// A kept object asked to go must still go, even when a scene loads before the request is due.
TEST_F(RefTest, ADestroyRequestOfAKeptObjectSurvivesASceneLoad) {
    Ref<GameObject> later = &recorded("Later")->gameObject();
    engine->dontDestroyOnLoad(later.get());
    engine->destroy(later.get(), 1.0f);
    engine->loadScene("Plain");
    frames(40, 0.1);
    EXPECT_TRUE(engine->find("Root")) << "the new scene loaded";
    EXPECT_FALSE(later) << "a delayed destroy of a kept object outlives the load";

    // Destroyed now, and a load applied before the end of the frame (as the runner does before
    // its first frame): the object must still be torn down, not left half-destroyed.
    calls().clear();
    Ref<GameObject> now = &recorded("Now")->gameObject();
    engine->dontDestroyOnLoad(now.get());
    engine->destroy(now.get());
    engine->loadScene("Plain");
    engine->applyPendingLoad();
    frames(2);
    EXPECT_FALSE(now) << "an immediate destroy of a kept object outlives the load";
    const auto destroyed = callsOf({"onDestroy"});
    EXPECT_EQ(std::count(destroyed.begin(), destroyed.end(), "Now:onDestroy"), 1);
}

TEST_F(RefTest, RefsReadEmptyAfterTheEngineIsDestroyed) {
    const uint32_t handlesBefore = liveHandleCount();
    {
        TempDir dir("shutdown");
        auto e = std::make_unique<Engine>(EngineOptions{fixtureContent(), dir.path()});
        e->loadScene("Order");
        e->frame(0.04);
        Ref<GameObject> a = e->find("A");
        Ref<Recorder> rec = e->find("A/A1")->getComponent<Recorder>();
        Ref<GameObject> made = e->world().createObject("Made");
        Ref<GameObject> proto = e->resources().loadTemplate("Barrel");
        Ref<GameObject> barrel = e->instantiate(*proto);
        ASSERT_TRUE(a && rec && made && proto && barrel);
        calls().clear();
        e.reset();
        EXPECT_FALSE(a);
        EXPECT_FALSE(rec);
        EXPECT_FALSE(made);
        EXPECT_FALSE(proto) << "templates go with their engine";
        EXPECT_FALSE(barrel);
        EXPECT_EQ(callsOf({"onDestroy"}).size(), 6u) << "every awoken behaviour hears the shutdown";
    }
    // The fixture's own engine holds handles of its own; only ours must be gone.
    EXPECT_EQ(liveHandleCount(), handlesBefore) << "the engine left objects behind";
}

}  // namespace
}  // namespace hunt::coretest
