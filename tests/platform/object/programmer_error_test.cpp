// Programmer errors name the mistake: a debug build stops there, a release build says it on
// stderr and takes the safe way out instead of crashing.
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/engine_harness.h"

namespace hunt::coretest {
namespace {

// Commits each mistake on purpose and checks that the engine names it. The types here are left
// unregistered, so adding, finding or deriving from one goes wrong. With NDEBUG defined, a table
// of cases runs with stderr captured, and the object must come out unchanged; without it, death
// tests expect the process to stop with the same message.
class NeverRegistered : public Behaviour {
public:
    static void reflect(Reflect<NeverRegistered>&) {}
};

class OrphanBase : public Behaviour {
public:
    static void reflect(Reflect<OrphanBase>& r) { r.field("health", &OrphanBase::health); }
    int health = 0;
};
class OrphanDerived : public OrphanBase {
public:
    static void reflect(Reflect<OrphanDerived>&) {}
};

class ProgrammerErrorTest : public EngineTest {};

#ifdef NDEBUG
TEST_F(ProgrammerErrorTest, EachMistakeIsNamedAndSkipped) {
    GameObject* o = world().createObject("Deer");
    o->setLayer(8);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* message;
    } cases[] = {
        {"addComponent", [&] { EXPECT_EQ(o->addComponent<NeverRegistered>(), nullptr); },
         "addComponent<hunt::coretest::(anonymous namespace)::NeverRegistered>: the type is not registered"},
        {"findAll", [&] { EXPECT_TRUE(engine->findAll<NeverRegistered>().empty()); },
         "findAll<hunt::coretest::(anonymous namespace)::NeverRegistered>: the type is not registered"},
        {"layer", [&] { o->setLayer(32); }, "Deer: setLayer(32): layers are 0-31"},
        {"negative layer", [&] { o->setLayer(-1); }, "Deer: setLayer(-1): layers are 0-31"},
        {"base after derived", [&] { registerType<OrphanDerived, OrphanBase>("TstOrphanDerived"); },
         "its base hunt::coretest::(anonymous namespace)::OrphanBase is not registered yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Capture starts right before the act and ends before the checks, so err holds what this
        // case wrote and failure output from the checks is not swallowed.
        testing::internal::CaptureStderr();
        c.act();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("programmer error: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // Layer 8 was set before the loop, so clamping 32 to 31 or wrapping it to 0 would both show
    // here.
    EXPECT_EQ(o->layer(), 8) << "a layer out of range leaves the layer as it was";
    EXPECT_EQ(o->components().size(), 1u) << "only the transform";
}
#else
TEST_F(ProgrammerErrorTest, EachMistakeStopsADebugBuildWithItsMessage) {
    GameObject* o = world().createObject("Deer");
    EXPECT_DEATH(o->addComponent<NeverRegistered>(), "addComponent<.*NeverRegistered>: the type is not registered");
    // The pattern is a regular expression, hence the escaped parentheses; plain ones would form a
    // group and not match the printed text.
    EXPECT_DEATH(o->setLayer(40), "Deer: setLayer\\(40\\): layers are 0-31");
}
#endif

}  // namespace
}  // namespace hunt::coretest
