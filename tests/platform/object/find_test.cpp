// Finds by name, path, tag and type: which objects they see, in which order, and the
// per-tag count as objects change state.
#include <gtest/gtest.h>

#include "platform/runtime/engine_harness.h"

namespace hunt::coretest {
namespace {

class FindTest : public EngineTest {
protected:
    // Creates a root when parent is null, otherwise a child of it. An empty tag skips setTag, so
    // the object keeps whatever tag it was created with.
    GameObject* make(const std::string& name, GameObject* parent = nullptr, const std::string& tag = "") {
        GameObject* o = world().createObject(name, parent ? &parent->transform() : nullptr);
        if (!tag.empty()) o->setTag(tag);
        return o;
    }
};

TEST_F(FindTest, CountWithTagFollowsEveryChange) {
    GameObject* a = make("A", nullptr, "Flesh");
    GameObject* b = make("B", nullptr, "Flesh");
    GameObject* herd = make("Herd");
    GameObject* c1 = make("C1", herd, "Flesh");
    GameObject* c2 = make("C2", herd, "Flesh");
    GameObject* late = make("Late", nullptr, "Flesh");
    // Due only after 5 s, so this object stays in the Flesh count through all the steps below,
    // which advance time by a single 0.04 s frame.
    engine->destroy(late, 5.0f);

    struct Step {
        const char* what;
        std::function<void()> act;
        int flesh;
        int bone;
    };
    // The rows build on each other: each starts from the state the one before left, so they can't
    // be reordered or removed alone. The first row's five are A, B, C1, C2 and Late. When Herd
    // comes back, C1 returns as Bone and C2 stays out because its own flag is off, which gives 3
    // and 1.
    const Step steps[] = {
        {"tagged at creation; a pending delayed destroy still counts", [] {}, 5, 0},
        {"deactivated", [&] { a->setActive(false); }, 4, 0},
        {"activated again", [&] { a->setActive(true); }, 5, 0},
        {"parent deactivated: both children leave", [&] { herd->setActive(false); }, 3, 0},
        {"an inactive child retagged", [&] { c1->setTag("Bone"); }, 3, 0},
        {"a child deactivated under an inactive parent", [&] { c2->setActive(false); }, 3, 0},
        {"parent back: only the child that is active itself returns, under its new tag",
         [&] { herd->setActive(true); }, 3, 1},
        {"an active object retagged", [&] { b->setTag("Bone"); }, 2, 2},
        {"retagged to the same tag", [&] { b->setTag("Bone"); }, 2, 2},
        {"destroyed: it leaves at once", [&] { engine->destroy(a); }, 1, 2},
        {"the end of the frame changes nothing more", [&] { engine->frame(0.04); }, 1, 2},
        {"the parent destroyed takes the active child along", [&] { engine->destroy(herd); }, 1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // Both tags are checked after each step, so a retag that adds to the new count without
        // leaving the old one fails. The search below must agree with the count, which ties the
        // two ways of asking together.
        EXPECT_EQ(engine->countWithTag("Flesh"), s.flesh);
        EXPECT_EQ(engine->countWithTag("Bone"), s.bone);
        EXPECT_EQ(static_cast<int>(world().findAllWithTag("Flesh").size()), s.flesh);
    }
    frames(200, 0.04);  // 8 s: the delayed destroy is carried out
    EXPECT_EQ(engine->countWithTag("Flesh"), 0);
    EXPECT_EQ(engine->countWithTag("Nobody"), 0);
}

TEST_F(FindTest, FindWithTagSkipsInactiveObjects) {
    GameObject* first = make("First", nullptr, "Flesh");
    GameObject* parent = make("Parent");
    GameObject* second = make("Second", parent, "Flesh");
    GameObject* third = make("Third", nullptr, "Flesh");
    EXPECT_EQ(engine->findWithTag("Flesh"), first) << "the first in creation order";
    first->setActive(false);
    EXPECT_EQ(engine->findWithTag("Flesh"), second);
    // Second's own flag stays on; the inactive parent alone is enough to hide it, and the search
    // moves on to Third.
    parent->setActive(false);
    EXPECT_EQ(engine->findWithTag("Flesh"), third);
    EXPECT_EQ(world().findAllWithTag("Flesh"), (std::vector<GameObject*>{third}));
    // No frame runs before the next check, so the object has to drop out of the search as soon as
    // destroy is called, not at the end of the frame.
    engine->destroy(third);
    EXPECT_EQ(engine->findWithTag("Flesh"), nullptr);
    // Second is still hidden by its parent, so First is the only candidate, and reactivating it is
    // enough to be found again.
    first->setActive(true);
    EXPECT_EQ(engine->findWithTag("Flesh"), first);
}

TEST_F(FindTest, FindByNameAndPathSeesActiveObjectsOnly) {
    GameObject* hidden = make("Deer");  // same name, inactive: find passes it by
    hidden->setActive(false);
    GameObject* deer = make("Deer");
    make("Herd");  // same root name, without the child: a path search goes on to the next root
    GameObject* herd = make("Herd");
    GameObject* leader = make("Leader", herd);
    GameObject* calf = make("Calf", leader);
    GameObject* sleeping = make("Sleeping", herd);
    sleeping->setActive(false);

    struct Case {
        const char* query;
        GameObject* want;
    };
    // A bare name matches at any depth, as Leader shows, while a query with a slash is followed
    // down from a root. An inactive object gives null either way, and so does an empty query.
    const Case cases[] = {
        {"Deer", deer},
        {"Herd/Leader", leader},
        {"Herd/Leader/Calf", calf},
        {"Leader", leader},
        {"Herd/Sleeping", nullptr},
        {"Sleeping", nullptr},
        {"Herd/Nobody", nullptr},
        {"Leader/Calf", nullptr},  // a path starts at a root
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(engine->find(c.query), c.want) << c.query;

    // Searching from a transform follows other rules than the engine's search: it sees inactive
    // children and takes the path relative to that transform.
    EXPECT_EQ(herd->transform().find("Sleeping"), &sleeping->transform()) << "transform.find includes inactive children";
    EXPECT_EQ(herd->transform().find("Leader/Calf"), &calf->transform());
    EXPECT_EQ(herd->transform().find("Calf"), nullptr) << "direct children only";

    herd->setActive(false);
    EXPECT_EQ(engine->find("Herd/Leader"), nullptr) << "an inactive ancestor hides the path";
    EXPECT_EQ(engine->find("Calf"), nullptr);
    herd->setActive(true);
    // The other Deer is still inactive, so with this one destroyed no match is left.
    engine->destroy(deer);
    EXPECT_EQ(engine->find("Deer"), nullptr) << "a destroyed object is skipped at once";
}

class Marker : public Behaviour {
public:
    static void reflect(Reflect<Marker>&) {}
};
class SubMarker : public Marker {
public:
    static void reflect(Reflect<SubMarker>&) {}
};

TEST_F(FindTest, FindAllListsComponentsOnActiveObjectsInCreationOrder) {
    registerType<Marker>("TstMarker");
    // Marker is given as the base here, and findAll<Marker> below must return the SubMarker as
    // well.
    registerType<SubMarker, Marker>("TstSubMarker");
    GameObject* first = make("First");
    GameObject* second = make("Second");
    GameObject* off = make("Off");
    Marker* m2 = second->addComponent<Marker>();
    Marker* mOff = off->addComponent<Marker>();
    off->setActive(false);
    Marker* m1 = first->addComponent<Marker>();  // added later to an earlier object
    Marker* disabled = second->addComponent<SubMarker>();
    disabled->setEnabled(false);
    GameObject* child = make("Child", first);
    Marker* mChild = child->addComponent<Marker>();

    // The order is that of the components, not of their objects: m2 precedes m1 although First was
    // created before Second.
    EXPECT_EQ(engine->findAll<Marker>(), (std::vector<Marker*>{m2, m1, disabled, mChild}))
        << "creation order, disabled and derived components included, inactive objects skipped";
    EXPECT_EQ(engine->findAll<SubMarker>(), (std::vector<SubMarker*>{static_cast<SubMarker*>(disabled)}));

    // Reactivated, mOff takes its old place between m2 and m1 instead of going to the end, and the
    // destroyed child's marker is gone without a frame in between.
    off->setActive(true);
    engine->destroy(child);
    EXPECT_EQ(engine->findAll<Marker>(), (std::vector<Marker*>{m2, mOff, m1, disabled}));
}

}  // namespace
}  // namespace hunt::coretest
