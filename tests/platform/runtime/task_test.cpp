// Delayed tasks and timers: game-time waits, the frame a task resumes in, the order of
// resumes, and tasks ending with their object.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/engine_harness.h"

namespace hunt::coretest {
namespace {

// Runs coroutine tasks and named timers on a behaviour that writes each resume or firing into one
// shared list, with the frame and the real time it happened. Tests start work, step the engine by
// fixed frame times, then read the list by label, position, frame or time. Real time is recorded
// because waits count game time, so comparing the two shows the effect of timeScale. The list
// outlives a single test and has to be emptied before each one, and again wherever a test reuses a
// label.
struct Resume {
    std::string what;
    int64_t frame;
    double realTime;
};
std::vector<Resume>& resumes() {
    static std::vector<Resume> r;
    return r;
}

int countOf(const std::string& what) {
    int n = 0;
    for (const Resume& r : resumes()) n += r.what == what;
    return n;
}
// The pointer aims into the vector, so it is good only until the next record or clear. Look it up
// again after running frames.
const Resume* firstOf(const std::string& what) {
    for (const Resume& r : resumes())
        if (r.what == what) return &r;
    return nullptr;
}

class Tasker : public Behaviour {
public:
    // Only names registered here can be reached by string: ops through invoke and invokeRepeating,
    // tasks through startTask with a name. The coroutines that take arguments are started by
    // passing the Task itself.
    static void reflect(Reflect<Tasker>& r) {
        r.op("Ping", &Tasker::Ping).op("Pong", &Tasker::Pong).task("Loop", &Tasker::Loop);
    }

    void note(const std::string& what) {
        resumes().push_back({what, engine().time().frameCount, engine().time().unscaledTime});
    }
    void Ping() { note("Ping"); }
    void Pong() { note("Pong"); }
    // Suspends before the first note, so starting it records nothing and each later resume adds
    // exactly one entry.
    Task Loop() {
        for (;;) {
            co_await nextFrame();
            note("loop");
        }
    }
    // The label is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary string would dangle once the task suspends.
    Task waitThen(float seconds, std::string what) {
        co_await wait(seconds);
        note(what);
    }
    Task waitForThen(TaskHandle other, std::string what) {
        co_await waitFor(other);
        note(what);
    }
    Task deactivateSelf() {
        co_await nextFrame();
        gameObject().setActive(false);
        // Still runs: ending the object does not cut the task off mid-step, only at its next
        // suspension. That is why "deactivated" is expected once and "after" not at all.
        note("deactivated");
        co_await nextFrame();
        note("after");
    }
    Task destroySelf() {
        co_await nextFrame();
        engine().destroy(&gameObject());
        note("destroyed");
        co_await nextFrame();
        note("after");
    }

    std::function<void()> onUpdate;  // run once in the next update

private:
    void update() override {
        // The member is emptied before the call, so the callback runs once and may set a new one
        // for a later update without having it wiped afterwards.
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
};

class TaskTest : public EngineTest {
protected:
    void SetUp() override {
        // The base goes first because it creates the engine that the helpers below use.
        EngineTest::SetUp();
        registerType<Tasker>("TstTasker");
        resumes().clear();
    }
    Tasker* tasker(const std::string& name, GameObject* parent = nullptr) {
        return world().createObject(name, parent ? &parent->transform() : nullptr)->addComponent<Tasker>();
    }
    /// Runs `dt` frames until a task has recorded `what` or `maxFrames` passed.
    void runUntil(const std::string& what, int maxFrames, double dt) {
        // Gives up silently at the frame limit, and runs no frame if the label is already
        // recorded. Callers therefore assert on firstOf afterwards and clear old entries before
        // reusing a label.
        for (int i = 0; i < maxFrames && !firstOf(what); ++i) engine->frame(dt);
    }
};

TEST_F(TaskTest, WaitCountsGameTime) {
    Tasker* t = tasker("T");
    engine->time().timeScale = 0.1f;
    t->startTask(t->waitThen(2.0f, "slow"));
    // Each frame adds 0.1 × 0.1 = 0.01 s of game time, so 2 s takes about 200 frames, half the
    // limit.
    runUntil("slow", 400, 0.1);
    ASSERT_NE(firstOf("slow"), nullptr);
    EXPECT_NEAR(firstOf("slow")->realTime, 20.0, 0.15) << "2 s of game time at a tenth of the speed";

    engine->time().timeScale = 0.0f;
    t->startTask(t->waitThen(2.0f, "frozen"));
    const double gameTime = engine->time().time;
    frames(1000, 0.1);
    EXPECT_EQ(countOf("frozen"), 0) << "no game time passes at timeScale 0";
    EXPECT_EQ(engine->time().time, gameTime);

    engine->time().timeScale = 1.0f;
    // unscaledTime kept growing through the 1000 frozen frames, so the wait is measured from here
    // and not from its start.
    const double thawedAt = engine->time().unscaledTime;
    runUntil("frozen", 40, 0.1);
    ASSERT_NE(firstOf("frozen"), nullptr);
    EXPECT_NEAR(firstOf("frozen")->realTime - thawedAt, 2.0, 0.15);
}

TEST_F(TaskTest, ZeroWaitsResumeOnTheNextFrame) {
    Tasker* t = tasker("T");
    // Brings the frame count to 3, so the next frame is number 4 in the checks below.
    frames(3);
    t->startTask(t->waitThen(0.0f, "zero"));
    t->startTask(t->waitThen(-1.0f, "negative"));
    t->onUpdate = [t] { t->startTask(t->waitThen(0.0f, "fromUpdate")); };
    frames(1);
    EXPECT_EQ(countOf("zero"), 1);
    EXPECT_EQ(countOf("negative"), 1);
    EXPECT_EQ(countOf("fromUpdate"), 0) << "a task started in update waits for the next frame";
    frames(1);
    ASSERT_NE(firstOf("fromUpdate"), nullptr);
    EXPECT_EQ(firstOf("zero")->frame, 4);
    EXPECT_EQ(firstOf("negative")->frame, 4);
    EXPECT_EQ(firstOf("fromUpdate")->frame, 5);

    // A task started by name resumes once a frame, never twice in one.
    resumes().clear();
    EXPECT_TRUE(t->startTask("Loop"));
    frames(6);
    EXPECT_EQ(countOf("loop"), 6);
    // An unknown name is reported by the return value and by one log line that holds the name.
    EXPECT_FALSE(t->startTask("NoSuchTask"));
    EXPECT_EQ(engine->log().count("NoSuchTask"), 1);
}

TEST_F(TaskTest, TasksResumeInTheOrderTheyWereStarted) {
    Tasker* early = tasker("Early");
    Tasker* late = tasker("Late");
    // Started out of creation order and with waits whose ends are in another order again.
    late->startTask(late->waitThen(0.3f, "first"));
    early->startTask(early->waitThen(0.1f, "second"));
    late->startTask(late->waitThen(0.2f, "third"));
    // The frame time is clamped to 1/3 s, still longer than the longest wait of 0.3 s. All three
    // tasks thus fall due in the same frame, and only their start order can decide the sequence.
    engine->frame(0.34);
    std::vector<std::string> order;
    for (const Resume& r : resumes()) order.push_back(r.what);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TaskTest, WaitForResumesOnceTheOtherTaskHasEnded) {
    Tasker* t = tasker("T");
    TaskHandle longTask = t->startTask(t->waitThen(1.0f, "long"));
    t->startTask(t->waitForThen(longTask, "after long"));
    // Loop has no end of its own, so its waiter can only be released by stopTask.
    TaskHandle stopped = t->startTask(t->Loop());
    t->startTask(t->waitForThen(stopped, "after stopped"));
    frames(2, 0.1);
    EXPECT_EQ(countOf("after long"), 0);
    EXPECT_EQ(countOf("after stopped"), 0);

    t->stopTask(stopped);
    frames(1, 0.1);
    EXPECT_EQ(countOf("after stopped"), 1) << "a stopped task has ended too";

    runUntil("after long", 20, 0.1);
    ASSERT_NE(firstOf("long"), nullptr);
    ASSERT_NE(firstOf("after long"), nullptr);
    // Both pointers aim into the same vector, so comparing them compares the order of recording.
    EXPECT_LT(firstOf("long"), firstOf("after long")) << "recorded after the task it waited for";
    EXPECT_LE(firstOf("after long")->frame, firstOf("long")->frame + 1);
}

TEST_F(TaskTest, ATaskEndsWithItsObject) {
    struct Case {
        const char* what;
        std::function<void(Engine&, GameObject& parent, Tasker&)> end;
        // Empty for the cases that destroy the object, where the references would no longer be
        // usable.
        std::function<void(Engine&, GameObject& parent, Tasker&)> after;  // must not revive it
    };
    const Case cases[] = {
        {"object deactivated", [](Engine&, GameObject&, Tasker& t) { t.gameObject().setActive(false); },
         [](Engine&, GameObject&, Tasker& t) { t.gameObject().setActive(true); }},
        {"parent deactivated", [](Engine&, GameObject& p, Tasker&) { p.setActive(false); },
         [](Engine&, GameObject& p, Tasker&) { p.setActive(true); }},
        {"object destroyed", [](Engine& e, GameObject&, Tasker& t) { e.destroy(&t.gameObject()); }, nullptr},
        {"parent destroyed", [](Engine& e, GameObject& p, Tasker&) { e.destroy(&p); }, nullptr},
        {"stopAllTasks", [](Engine&, GameObject&, Tasker& t) { t.stopAllTasks(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one engine and one list, and each expects exactly two resumes of its
        // own.
        resumes().clear();
        GameObject* parent = world().createObject("P");
        // The parent may be destroyed by the case, so the cleanup goes through a Ref and not the
        // raw pointer.
        Ref<GameObject> parentRef = parent;
        Tasker* t = tasker("T", parent);
        t->startTask(t->Loop());
        frames(2);
        ASSERT_EQ(countOf("loop"), 2);
        c.end(*engine, *parent, *t);
        frames(1);
        if (c.after) c.after(*engine, *parent, *t);
        frames(3);
        EXPECT_EQ(static_cast<int>(resumes().size()), 2) << "no resume after its object went";
        // Ended tasks must leave the scheduler altogether, not merely be skipped when due.
        EXPECT_EQ(engine->scheduler().pendingTasks(), 0);
        engine->destroy(parentRef.get());  // a no-op when the case destroyed it already
        frames(1);
    }
}

TEST_F(TaskTest, ATaskMayEndItsOwnObject) {
    Tasker* a = tasker("A");
    Tasker* b = tasker("B");
    a->startTask(a->deactivateSelf());
    b->startTask(b->destroySelf());
    // The first frame reaches the deactivation and the destruction; the other three give "after" a
    // chance to appear wrongly.
    frames(4);
    EXPECT_EQ(countOf("deactivated"), 1);
    EXPECT_EQ(countOf("destroyed"), 1);
    EXPECT_EQ(countOf("after"), 0);
    EXPECT_EQ(engine->scheduler().pendingTasks(), 0);
    EXPECT_FALSE(a->gameObject().activeSelf());
}

// An object destroyed with no delay gets nothing more from that moment: a task or timer
// that would be due later in the same frame does not run.
TEST_F(TaskTest, NoResumeOrTimerInTheFrameItsObjectIsDestroyed) {
    Tasker* killer = tasker("Killer");  // created first: its update runs before the victim's tasks
    Tasker* victim = tasker("Victim");
    victim->startTask(victim->Loop());
    // The 0.01 s interval is shorter than the 0.04 s frame, so the timer is due in every frame,
    // including the one in which its object is destroyed.
    victim->invokeRepeating("Ping", 0.0f, 0.01f);
    frames(2);
    const int loops = countOf("loop");
    const int pings = countOf("Ping");
    ASSERT_GT(loops, 0);
    ASSERT_GT(pings, 0);
    Ref<GameObject> target = &victim->gameObject();
    killer->onUpdate = [&] { engine->destroy(target.get()); };
    frames(1);
    EXPECT_EQ(countOf("loop"), loops) << "the task resumed after its object was destroyed";
    EXPECT_EQ(countOf("Ping"), pings) << "the timer fired after its object was destroyed";
    EXPECT_FALSE(target);
}

TEST_F(TaskTest, TimersRunInGameTimeUntilCancelled) {
    Tasker* t = tasker("T");
    engine->time().timeScale = 0.5f;
    t->invoke("Ping", 1.0f);
    EXPECT_TRUE(t->isInvoking("Ping"));
    runUntil("Ping", 60, 0.1);
    ASSERT_NE(firstOf("Ping"), nullptr);
    EXPECT_NEAR(firstOf("Ping")->realTime, 2.0, 0.15) << "1 s of game time at half speed";
    // Another 1.5 s of game time, longer than the 1 s delay, so a timer that repeated would fire
    // again.
    frames(30, 0.1);
    EXPECT_EQ(countOf("Ping"), 1) << "invoke fires once";
    EXPECT_FALSE(t->isInvoking("Ping"));

    resumes().clear();
    engine->time().timeScale = 1.0f;
    t->invokeRepeating("Pong", 1.0f, 0.5f);
    t->invokeRepeating("Ping", 0.0f, 1.0f);
    // The end lies 0.2 s after the fifth Pong and 0.3 s before a sixth at 3.5 s, so rounding in
    // the summed frame times cannot change the count.
    frames(32, 0.1);  // 3.2 s: Pong at 1, 1.5, 2, 2.5 and 3 s
    EXPECT_EQ(countOf("Pong"), 5);
    EXPECT_TRUE(t->isInvoking("Pong"));

    t->cancelInvoke("Pong");
    const int pings = countOf("Ping");
    frames(20, 0.1);
    EXPECT_EQ(countOf("Pong"), 5);
    EXPECT_FALSE(t->isInvoking("Pong"));
    EXPECT_GT(countOf("Ping"), pings) << "cancelling one operation leaves the others";

    // Without a name it cancels every timer of this behaviour, here the Ping still repeating each
    // second.
    t->cancelInvoke();
    const int pingsAtCancel = countOf("Ping");
    frames(20, 0.1);
    EXPECT_EQ(countOf("Ping"), pingsAtCancel);
    EXPECT_FALSE(t->isInvoking("Ping"));
}

}  // namespace
}  // namespace hunt::coretest
