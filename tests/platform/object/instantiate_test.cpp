// instantiate: a deep copy whose inner refs follow the copy, whose hooks run at once,
// and which starts before its first update; templates are never live themselves.
#include <gtest/gtest.h>

#include "platform/runtime/engine_harness.h"
#include "platform/runtime/resources.h"

namespace hunt::coretest {
namespace {

// Refs of every shape a copy must remap (or keep, when they point outside the copied tree).
class Linked : public Behaviour {
public:
    // Lists the fields a copy takes over. The counters further down are left out on purpose of the
    // copy: they record what happened to one instance, and the tests rely on a fresh copy starting
    // from zero.
    static void reflect(Reflect<Linked>& r) {
        r.field("count", &Linked::count)
            .field("inside", &Linked::inside)
            .field("insideLinked", &Linked::insideLinked)
            .field("insideTransform", &Linked::insideTransform)
            .field("outside", &Linked::outside)
            .field("list", &Linked::list);
    }
    int count = 0;
    Ref<GameObject> inside;
    Ref<Linked> insideLinked;
    Ref<Transform> insideTransform;
    Ref<GameObject> outside;
    std::vector<Ref<GameObject>> list;

    // Not reflected. The original has already been awakened when it is copied, so a copied count
    // would make the checks for exactly one awake see two.
    int awakes = 0, enables = 0, starts = 0, updates = 0;
    bool updatedBeforeStart = false;

private:
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    void start() override { ++starts; }
    void update() override {
        // Sticky: one update that comes before start leaves it true, whatever happens later.
        updatedBeforeStart |= starts == 0;
        ++updates;
    }
};

class InstantiateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        registerType<Linked>("TstLinked");
    }
};

TEST_F(InstantiateTest, ACopyIsDeepAndItsInnerRefsPointAtTheCopies) {
    GameObject* outsider = world().createObject("Outsider");
    GameObject* rig = world().createObject("Rig");
    GameObject* arm = world().createObject("Arm", &rig->transform());
    GameObject* hand = world().createObject("Hand", &arm->transform());
    // The inactive hand and, below, the disabled Linked on the arm give the copy two states it
    // must carry over. A copy that came out fully active and enabled would fail.
    hand->setActive(false);
    rig->setTag("Loot");
    Linked* armLinked = arm->addComponent<Linked>();
    armLinked->setEnabled(false);
    Linked* l = rig->addComponent<Linked>();
    l->count = 3;
    l->inside = arm;
    l->insideLinked = armLinked;
    l->insideTransform = &hand->transform();
    l->outside = outsider;
    // Mixes a child, an object outside the tree and the root itself, so each element has to be
    // remapped or kept on its own, in the same order.
    l->list = {arm, outsider, rig};
    // Lets the original start and update once, so that its counters differ from those of a fresh
    // copy.
    frames(1);

    GameObject* copy = engine->instantiate(*rig, Vec3{1, 2, 3});
    ASSERT_NE(copy, rig);
    GameObject* copyArm = &copy->transform().find("Arm")->gameObject();
    // This search includes inactive children, which it must, since the copied hand is inactive
    // like its source.
    GameObject* copyHand = &copy->transform().find("Arm/Hand")->gameObject();
    ASSERT_NE(copyArm, arm);
    Linked* c = copy->getComponent<Linked>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->count, 3);
    EXPECT_EQ(c->inside.get(), copyArm);
    EXPECT_EQ(c->insideLinked.get(), copyArm->getComponent<Linked>());
    EXPECT_EQ(c->insideTransform.get(), &copyHand->transform());
    EXPECT_EQ(c->outside.get(), outsider) << "a ref outside the copied tree stays";
    ASSERT_EQ(c->list.size(), 3u);
    EXPECT_EQ(c->list[0].get(), copyArm);
    EXPECT_EQ(c->list[1].get(), outsider);
    EXPECT_EQ(c->list[2].get(), copy);
    EXPECT_EQ(l->inside.get(), arm) << "the original is untouched";
    EXPECT_FALSE(copyArm->getComponent<Linked>()->enabled());
    EXPECT_FALSE(copyHand->activeSelf());
    EXPECT_EQ(copy->tag(), "Loot");
    EXPECT_EQ(engine->countWithTag("Loot"), 2);
    EXPECT_EQ(copy->transform().position(), (Vec3{1, 2, 3}));

    // Hooks ran at once: awake for both behaviours, onEnable only for the enabled one.
    EXPECT_EQ(c->awakes, 1);
    EXPECT_EQ(c->enables, 1);
    EXPECT_EQ(copyArm->getComponent<Linked>()->awakes, 1);
    EXPECT_EQ(copyArm->getComponent<Linked>()->enables, 0);
    // Unlike awake and onEnable, start is left to the next frame; the two frames below then give
    // one start and two updates.
    EXPECT_EQ(c->starts, 0);
    frames(2);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->updates, 2);
    EXPECT_FALSE(c->updatedBeforeStart);
    // The arm's copy is still disabled after two frames, so its start remains pending.
    EXPECT_EQ(copyArm->getComponent<Linked>()->starts, 0);
}

// Instantiates a template in its first update and checks what the copy has been through.
class Spawner : public Behaviour {
public:
    static void reflect(Reflect<Spawner>&) {}
    GameObject* proto = nullptr;
    Ref<Linked> spawned;
    // Stays at -1 until the spawn has happened, which tells "never ran" from "ran, but saw no
    // hooks".
    int awakesSeenInUpdate = -1;

private:
    void update() override {
        // The ref set below makes this spawn once; without the check, each frame would add a copy
        // and upset the counts in the test.
        if (spawned || !proto) return;
        // The counters are read on the next line, still within this update: awake and onEnable
        // make 1 + 1 = 2 only if both ran before instantiate returned.
        spawned = engine().instantiate(*proto)->getComponent<Linked>();
        awakesSeenInUpdate = spawned->awakes + spawned->enables;
    }
};

TEST_F(InstantiateTest, ATemplateIsClonedButNeverLive) {
    registerType<Spawner>("TstSpawner");
    GameObject* proto = engine->resources().loadTemplate("Crate");
    ASSERT_NE(proto, nullptr);
    EXPECT_TRUE(proto->isPrototype());
    EXPECT_EQ(engine->resources().loadTemplate("Crate"), proto) << "loaded once";
    // A loaded template must show up neither by name nor in the tag counts; the Loot count later
    // reaches 2 through the copies alone.
    EXPECT_EQ(engine->find("Crate"), nullptr);
    EXPECT_EQ(engine->countWithTag("Loot"), 0);
    Linked* protoLinked = proto->getComponent<Linked>();
    EXPECT_EQ(protoLinked->inside.get(), &proto->transform().find("Lid")->gameObject())
        << "a template's refs are resolved against the template";

    auto* spawner = world().createObject("Spawner")->addComponent<Spawner>();
    spawner->proto = proto;
    frames(1);
    ASSERT_TRUE(spawner->spawned);
    Linked* first = spawner->spawned.get();
    EXPECT_EQ(spawner->awakesSeenInUpdate, 2) << "awake and onEnable ran inside instantiate";
    EXPECT_EQ(first->updates, 0) << "created during update: its first update is next frame";
    frames(1);
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(first->updates, 1);
    EXPECT_FALSE(first->updatedBeforeStart);

    GameObject* holder = world().createObject("Holder");
    holder->transform().localPosition = {10, 0, 0};
    // The holder stands at x = 10, so a world x of 5 means a local x of -5. Taken as a local
    // position, it would end up at 15.
    GameObject* second = engine->instantiate(*proto, Vec3{5, 0, 0}, std::nullopt, &holder->transform());
    EXPECT_EQ(second->transform().parent(), &holder->transform());
    EXPECT_EQ(second->transform().position(), (Vec3{5, 0, 0})) << "the position is a world position";
    Linked* s = second->getComponent<Linked>();
    EXPECT_EQ(s->count, 7);
    EXPECT_EQ(s->inside.get(), &second->transform().find("Lid")->gameObject());
    EXPECT_EQ(s->insideLinked.get(), second->transform().find("Lid")->gameObject().getComponent<Linked>());
    // Each copy refers to its own lid, not to one shared between the copies.
    EXPECT_NE(s->inside.get(), first->inside.get());
    EXPECT_EQ(engine->countWithTag("Loot"), 2);
    EXPECT_EQ(engine->findAll<Linked>().size(), 4u) << "two copies of two behaviours; the template's are not live";
    // Checked last, after two clonings, so copying must not wake the template either.
    EXPECT_EQ(protoLinked->awakes, 0);
}

}  // namespace
}  // namespace hunt::coretest
