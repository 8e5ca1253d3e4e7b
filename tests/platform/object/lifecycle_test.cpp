// Behaviours on objects that are inactive or disabled: when awake, onEnable, onDisable
// and start run, and which hooks the frame loop calls at all.
#include <gtest/gtest.h>

#include "platform/runtime/engine_harness.h"

namespace hunt::coretest {
namespace {

class LifecycleTest : public EngineTest {};

// Leaves out the per-frame hooks, so that the expected lists don't depend on how many frames or
// fixed steps have run.
std::vector<std::string> lifecycleCalls() { return callsOf({"awake", "onEnable", "start", "onDisable", "onDestroy"}); }

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectFirstBecomesActive) {
    GameObject* o = world().createObject("O");
    // Must come before addComponent: on an active object awake and onEnable would run as soon as
    // the behaviour is added, and there would be nothing left to wait for.
    o->setActive(false);
    Recorder* r = o->addComponent<Recorder>();
    frames(3);
    EXPECT_TRUE(calls().empty()) << "nothing runs on an object that has never been active";

    o->setActive(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"O:awake", "O:onEnable"})) << "both run before setActive returns";
    calls().clear();
    frames(2);
    // Each frame here holds two fixed steps. Start comes once, ahead of the first fixedUpdate and
    // not merely ahead of the first update.
    EXPECT_EQ(calls(), (std::vector<std::string>{"O:start", "O:fixedUpdate", "O:fixedUpdate", "O:update", "O:lateUpdate",
                                                 "O:fixedUpdate", "O:fixedUpdate", "O:update", "O:lateUpdate"}));

    calls().clear();
    // Toggles the object first and the behaviour second; each round trip gives the same onDisable
    // and onEnable pair.
    o->setActive(false);
    o->setActive(true);
    r->setEnabled(false);
    r->setEnabled(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"O:onDisable", "O:onEnable", "O:onDisable", "O:onEnable"}))
        << "awake never runs twice";
}

TEST_F(LifecycleTest, StartRunsOnceHoweverLateTheBehaviourIsEnabled) {
    Recorder* r = recorded("O");
    // The object is active, so awake and onEnable have already run, but no frame has passed. Start
    // is therefore still owed when the behaviour goes off.
    r->setEnabled(false);
    frames(3);
    EXPECT_EQ(lifecycleCalls(), (std::vector<std::string>{"O:awake", "O:onEnable", "O:onDisable"}));
    EXPECT_TRUE(callsOf({"update", "fixedUpdate", "lateUpdate"}).empty()) << "a disabled behaviour gets no frame hooks";

    calls().clear();
    r->setEnabled(true);
    frames(1);
    EXPECT_EQ(callsOf({"onEnable", "start", "update"}), (std::vector<std::string>{"O:onEnable", "O:start", "O:update"}));

    // Disabled and enabled again, within a frame and across frames: start has had its turn.
    r->setEnabled(false);
    r->setEnabled(true);
    frames(1);
    r->setEnabled(false);
    frames(2);
    r->setEnabled(true);
    frames(2);
    // The calls were last cleared before the first enabling, so the single start is the one from
    // that frame and the later toggles added none.
    EXPECT_EQ(callsOf({"start"}).size(), 1u);
}

TEST_F(LifecycleTest, EnabledAndActiveChangesEachRaiseOneHook) {
    GameObject* parent = world().createObject("P");
    Recorder* child = recorded("C", parent);
    // Gets awake, onEnable and start out of the way, so that the steps below see only the hooks
    // they cause.
    frames(1);
    calls().clear();

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> want;
    };
    // The rows run in order on the same two objects. A hook is raised only when "enabled and
    // active in the hierarchy" changes as a whole: with the parent inactive, disabling the child
    // is silent, and the parent's return is silent too because the child is now disabled. Enabling
    // it then completes the condition and raises onEnable.
    const Step steps[] = {
        {"the parent goes inactive", [&] { parent->setActive(false); }, {"C:onDisable"}},
        {"disabling on an inactive object is silent", [&] { child->setEnabled(false); }, {}},
        {"the parent comes back, the behaviour is still disabled", [&] { parent->setActive(true); }, {}},
        {"enabling on an active object", [&] { child->setEnabled(true); }, {"C:onEnable"}},
        {"the child itself goes inactive", [&] { child->gameObject().setActive(false); }, {"C:onDisable"}},
        {"the parent toggles while the child is inactive",
         [&] {
             parent->setActive(false);
             parent->setActive(true);
         },
         {}},
        {"the child comes back", [&] { child->gameObject().setActive(true); }, {"C:onEnable"}},
        {"a repeated setActive(true) changes nothing", [&] { child->gameObject().setActive(true); }, {}},
        {"a repeated setEnabled(true) changes nothing", [&] { child->setEnabled(true); }, {}},
        {"moved under an inactive parent",
         [&] {
             // Created already inactive, so the move alone turns the child off; neither its own
             // flag nor its enabled state is touched.
             GameObject* off = world().createObject("Off");
             off->setActive(false);
             child->transform().setParent(&off->transform());
         },
         {"C:onDisable"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        calls().clear();
        s.act();
        EXPECT_EQ(lifecycleCalls(), s.want);
    }
    calls().clear();
    frames(2);
    EXPECT_TRUE(calls().empty()) << "nothing runs while the object is inactive";
}

// In its update, switches the behaviours it is given: for the rest of that walk they run or not.
class Switcher : public Behaviour {
public:
    static void reflect(Reflect<Switcher>&) {}
    std::vector<std::pair<Behaviour*, bool>> switches;

private:
    void update() override {
        // Applied in list order, so for a behaviour listed twice the last entry decides.
        for (auto [b, on] : switches) b->setEnabled(on);
        // Emptied so that the switches act in one frame only; a later frame would otherwise repeat
        // them and undo what a test step has set.
        switches.clear();
    }
};

TEST_F(LifecycleTest, ASwitchMadeByAnEarlierHookHoldsForTheRestOfThatWalk) {
    registerType<Switcher>("TstSwitcher");
    // Creation order sets the order of the walk: Early, the switcher, B, C. Early has had its
    // update before a switch is made, while B and C are still to come.
    Recorder* early = recorded("Early");
    auto* sw = world().createObject("Switch")->addComponent<Switcher>();
    Recorder* b = recorded("B");
    Recorder* c = recorded("C");
    frames(1);
    // B starts enabled and C disabled, so the first step has to flip both in the middle of the
    // walk.
    c->setEnabled(false);

    struct Step {
        const char* what;
        std::function<void()> before;
        std::vector<std::pair<Behaviour*, bool>> switches;
        std::vector<std::string> want;  // update and lateUpdate of the next frame
    };
    // Each row inherits the enabled states of the one before. After the first, B is off and C on;
    // the third leaves both off, and the fourth brings B back. In the last, C ends off and B ends
    // on, so the walk must go by the final state and run B exactly once.
    const Step steps[] = {
        {"B switched off and C on, both after the switcher", [] {}, {{b, false}, {c, true}},
         {"Early:update", "C:update", "Early:lateUpdate", "C:lateUpdate"}},
        // Destroying the first object moves everyone's place in the lists; a later switch must
        // still reach the right slot.
        {"after an earlier object is gone", [&] { engine->destroy(&early->gameObject()); }, {}, {"C:update", "C:lateUpdate"}},
        {"C off", [] {}, {{c, false}}, {}},
        {"B on again", [] {}, {{b, true}}, {"B:update", "B:lateUpdate"}},
        {"on and off within the walk", [] {}, {{c, true}, {c, false}, {b, false}, {b, true}}, {"B:update", "B:lateUpdate"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.before();
        frames(1);  // the destroy takes effect at the end of this frame
        // Set only after the settling frame above; handed over earlier, the switches would be used
        // up before recording begins.
        sw->switches = s.switches;
        calls().clear();
        frames(1);
        // The start and fixedUpdate calls of the recorded frame are filtered out, since the walk
        // under test is that of update and lateUpdate.
        EXPECT_EQ(callsOf({"update", "lateUpdate"}), s.want);
    }
}

// One type per hook subset: the hook mask says which hooks the frame loop will call.
class OnlyUpdate : public Behaviour {
public:
    static void reflect(Reflect<OnlyUpdate>&) {}
    void update() override {}
};
class OnlyEnableDisable : public Behaviour {
public:
    static void reflect(Reflect<OnlyEnableDisable>&) {}

private:
    // Private overrides still have to count, as the hooks are called through the base class,
    // whatever the access in the derived one.
    void onEnable() override {}
    void onDisable() override {}
};
class DerivedFromUpdate : public OnlyUpdate {
public:
    static void reflect(Reflect<DerivedFromUpdate>&) {}
    // Adds one hook and inherits update from its parent, so its mask needs both bits although only
    // one override stands here.
    void lateUpdate() override {}
};
class NoHooks : public Behaviour {
public:
    // A registered operation is not a hook: Ping leaves the mask at 0.
    static void reflect(Reflect<NoHooks>& r) { r.op("Ping", &NoHooks::Ping); }
    void Ping() {}
};

TEST_F(LifecycleTest, HookMaskHoldsExactlyTheOverriddenHooks) {
    struct Case {
        const char* type;
        uint32_t hooks;
        uint32_t want;
    };
    // Masks are compared for equality, so a missing bit, which would leave an overridden hook
    // uncalled, fails just as a surplus one does.
    const Case cases[] = {
        {"update only", registerType<OnlyUpdate>("TstOnlyUpdate").hooks, kHookUpdate},
        {"private onEnable/onDisable", registerType<OnlyEnableDisable>("TstOnlyEnableDisable").hooks,
         kHookOnEnable | kHookOnDisable},
        {"inherits update, adds lateUpdate", registerType<DerivedFromUpdate>("TstDerivedFromUpdate").hooks,
         kHookUpdate | kHookLateUpdate},
        {"none", registerType<NoHooks>("TstNoHooks").hooks, 0},
        {"all lifecycle hooks", typeInfoOf<Recorder>()->hooks,
         kHookAwake | kHookOnEnable | kHookStart | kHookFixedUpdate | kHookUpdate | kHookLateUpdate | kHookOnDisable |
             kHookOnDestroy},
    };
    for (const Case& c : cases) EXPECT_EQ(c.hooks, c.want) << c.type;
}

}  // namespace
}  // namespace hunt::coretest
