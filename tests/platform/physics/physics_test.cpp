// The physics service through its public surface: small worlds built in code, stepped by the
// engine's frame, checked by where bodies end up and which hooks ran in which order.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/engine_harness.h"

namespace hunt {
namespace {

using coretest::EngineTest;

/// Writes every contact and trigger hook as "hook:other object" into the shared call log.
class ContactProbe : public Behaviour {
public:
    static void reflect(Reflect<ContactProbe>&) {}
    // Each probe keeps its own log in the order its hooks ran, so two probes in one test can be
    // compared side by side.
    std::vector<std::string> seen;
    // Filled by the enter hook alone, so front() is the first touch, with the contact data it had
    // at that moment.
    std::vector<Collision> collisions;

private:
    // A null other object is logged as "?" instead of being dereferenced; the trigger hooks below
    // take the object from their collider and so need a non-null one.
    void note(const char* hook, const GameObject* other) { seen.push_back(std::string(hook) + ":" + (other ? other->name : "?")); }
    void onCollisionEnter(const Collision& c) override { note("enter", c.gameObject); collisions.push_back(c); }
    void onCollisionStay(const Collision& c) override { note("stay", c.gameObject); }
    void onCollisionExit(const Collision& c) override { note("exit", c.gameObject); }
    void onTriggerEnter(Collider* c) override { note("tenter", &c->gameObject()); }
    void onTriggerStay(Collider* c) override { note("tstay", &c->gameObject()); }
    void onTriggerExit(Collider* c) override { note("texit", &c->gameObject()); }
};

/// The distinct hooks in `seen`, runs of the same entry folded into one: enter, stay, exit reads "enter stay exit".
std::vector<std::string> runs(const std::vector<std::string>& seen) {
    std::vector<std::string> out;
    // Looks only at the last entry kept, so a second touch is not hidden: enter, stay, stay, exit,
    // enter gives enter, stay, exit, enter.
    for (const std::string& s : seen)
        if (out.empty() || out.back() != s) out.push_back(s);
    return out;
}

class PhysicsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to run before a test adds a probe: addComponent on a type that is not registered is
        // a programmer error and gives no component.
        registerType<ContactProbe>("TstContactProbe");
    }

    PhysicsWorld& physics() { return engine->physics(); }
    // The tests count one 0.02 s frame as one physics step, so steps(50) is a second of simulated
    // time.
    void steps(int n) { frames(n, 0.02); }

    GameObject* ground(Vec3 at = {0, 0, 0}, Vec3 euler = {0, 0, 0}) {
        GameObject* o = world().createObject("Ground");
        o->transform().localPosition = at;
        o->transform().setEulerAngles(euler);
        // The plane is 10 m wide at scale 1, so this one is 100 m across; a test that needs more
        // ground raises the scale itself.
        o->transform().localScale = {10, 1, 10};
        o->addComponent<PlaneCollider>();
        return o;
    }
    // The position is the box's centre, so a 1 m box stands on the ground at y = 0.5. Until body()
    // is called on it, it is static geometry.
    GameObject* box(const std::string& name, Vec3 at, Vec3 size = {1, 1, 1}) {
        GameObject* o = world().createObject(name);
        o->transform().localPosition = at;
        o->addComponent<BoxCollider>()->size = size;
        return o;
    }
    Rigidbody* body(GameObject* o, float mass = 1) {
        auto* rb = o->addComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
};

TEST_F(PhysicsTest, BodyFallsAndRestsOnTheGround) {
    ground();
    GameObject* crate = box("Crate", {0, 5, 0});
    Rigidbody* rb = body(crate);
    // 0.2 s of fall gives roughly 2 m/s under ordinary gravity, well past the 1 m/s asked for
    // below.
    steps(10);
    EXPECT_LT(crate->transform().position().y, 5.0f);
    EXPECT_LT(rb->velocity().y, -1.0f);
    // The 4.5 m drop takes about one second, or 50 steps; the rest is time to settle with the
    // centre half a box above the ground.
    steps(200);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(magnitude(rb->velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, FrozenAxesKeepTheirValues) {
    struct Case {
        int bits;
        bool x, y, z;  // whether the axis may change
    };
    const Case cases[] = {
        {constraints::kFreezePositionX | constraints::kFreezePositionY, false, false, true},
        {constraints::kFreezePositionZ, true, true, false},
        {constraints::kFreezePosition, false, false, false},
        {constraints::kNone, true, true, true},
    };
    for (const Case& c : cases) {
        GameObject* o = box("Free", {1, 2, 3});
        Rigidbody* rb = body(o);
        // Rotation is frozen in every case, including kNone, so the spin set below must never turn
        // the box and one angle check serves all rows.
        rb->constraints = c.bits | constraints::kFreezeRotation;
        // Each axis gets a speed that leaves a free axis clearly displaced after 25 steps: even y,
        // with 2 m of climb less about 1.3 m of fall, does not end back at 2.
        rb->setVelocity({3, 4, 5});
        rb->setAngularVelocity({90, 90, 90});
        steps(25);
        const Vec3 p = o->transform().position();
        SCOPED_TRACE(c.bits);
        // Exact comparison on purpose: a frozen axis has to keep its very value, not merely stay
        // close to it.
        EXPECT_EQ(p.x != 1.0f, c.x);
        EXPECT_EQ(p.y != 2.0f, c.y);
        EXPECT_EQ(p.z != 3.0f, c.z);
        EXPECT_LT(quatAngle(o->transform().rotation(), kQuatIdentity), 1e-3f);
        engine->destroy(o);
        // Destruction happens at the end of a frame, so this step clears the box away before the
        // next case puts one in the same place.
        steps(1);
    }
}

TEST_F(PhysicsTest, ForceModesScaleAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one 0.02 s step of a 2 kg body pushed with 10
    };
    // For 10 on 2 kg over 0.02 s the four speeds are 0.1, 0.2, 5 and 10: the first two modes scale
    // with the step time, the first and third divide by the mass.
    const Case cases[] = {
        {ForceMode::Force, 10 / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10 * 0.02f},
        {ForceMode::Impulse, 10 / 2.0f},
        {ForceMode::VelocityChange, 10},
    };
    for (const Case& c : cases) {
        GameObject* o = box("Pushed", {0, 10, 0});
        Rigidbody* rb = body(o, 2);
        rb->useGravity = false;
        steps(1);
        rb->addForce({10, 0, 0}, c.mode);
        // The push is measured after exactly one step; a second one would make the time-scaled
        // rows depend on whether the force persists.
        steps(1);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f);
        engine->destroy(o);
        steps(1);
    }
}

TEST_F(PhysicsTest, MovingADynamicBodyTeleportsItAndKeepsItsVelocity) {
    GameObject* o = box("Mover", {0, 10, 0});
    Rigidbody* rb = body(o);
    rb->useGravity = false;
    rb->setVelocity({2, 0, 0});
    steps(5);
    o->transform().setPosition({50, 10, 0});
    steps(1);
    // One step of travel at 2 m/s is added to the new place, 50.04, which shows the body went on
    // from there instead of being pulled back or stopped.
    EXPECT_NEAR(o->transform().position().x, 50 + 2 * 0.02f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushes) {
    ground();
    GameObject* pusher = box("Pusher", {-3, 0.5f, 0});
    Rigidbody* k = body(pusher);
    k->isKinematic = true;
    GameObject* crate = box("Crate", {0, 0.5f, 0});
    body(crate);
    steps(10);
    for (int i = 0; i < 100; ++i) {
        // The target is worked out from where the pusher stands now, so 100 moves of 5 cm add up
        // to 5 m and take it from -3 to 2.
        k->movePosition(pusher->transform().position() + Vec3(0.05f, 0, 0));
        steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().x, 2.0f, 1e-4f);  // never pushed back
    // The pusher's front face ends at 2.5, so a crate centre beyond that was pushed ahead and not
    // passed through.
    EXPECT_GT(crate->transform().position().x, 2.5f);
    // 5 cm in 0.02 s is 2.5 m/s; a kinematic body reports this speed although nobody set a
    // velocity on it.
    EXPECT_GT(k->velocity().x, 2.0f);  // the speed of its last move
}

// A kinematic body walked a little each frame (an animal on its route) is met by rays and triggers
// exactly where it stands each frame, never where it is about to be.
TEST_F(PhysicsTest, AWalkedKinematicBodyIsFoundExactlyWhereItStands) {
    GameObject* zone = box("Zone", {0, 0.5f, 0});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    auto* zoneProbe = zone->addComponent<ContactProbe>();
    GameObject* walker = box("Walker", {-3, 0.5f, 0});
    body(walker)->isKinematic = true;
    steps(1);
    // enteredAt stays -1 until the zone logs its first hook, and wrong adds up failed ray checks
    // over all steps, so the loop reports once and not a hundred times.
    int enteredAt = -1, wrong = 0;
    for (int i = 1; i <= 100; ++i) {
        // The transform is written directly here, unlike the movePosition of the pushing test, so
        // the body has to follow the transform on its own.
        walker->transform().localPosition.x += 0.05f;
        steps(1);
        if (enteredAt < 0 && !zoneProbe->seen.empty()) enteredAt = i;
        const float x = walker->transform().position().x;
        // Casts straight down at the given x and asks whether the walker is what it meets.
        // Triggers are ignored, or the zone could answer in its place.
        auto walkerAt = [&](float rayX) {
            RaycastHit hit;
            return physics().raycast({rayX, 3, 0.2f}, {0, -1, 0}, &hit, 5, kDefaultRaycastLayers, QueryTriggers::Ignore) &&
                   hit.gameObject() == walker;
        };
        // The walker reaches 0.5 m to either side of x, so a ray at 0.45 must hit and rays at 0.55
        // must miss. A body found a full 5 cm step or more off its place fails at least one of
        // them.
        wrong += !walkerAt(x + 0.45f) + walkerAt(x + 0.55f) + walkerAt(x - 0.55f);
    }
    EXPECT_EQ(wrong, 0);
    // The faces meet after 40 steps of 5 cm (a hair more with Bullet's contact margin).
    EXPECT_GE(enteredAt, 39);
    EXPECT_LE(enteredAt, 41);
}

// A trigger flag flipped at run time, on static geometry and on a body's own collider: by the next
// step the collider is a trigger (rays that skip triggers pass, a crate on it falls through) and,
// flipped back, solid again.
TEST_F(PhysicsTest, ATriggerFlagFlippedAtRunTimeTakesEffectByTheNextStep) {
    // Both kinds of owner go through the same sequence: solid, then trigger, then solid again.
    for (const bool onBody : {false, true}) {
        SCOPED_TRACE(onBody ? "a body's collider" : "static geometry");
        GameObject* slab = box("Slab", {0, 0, 0}, {4, 1, 4});
        if (onBody) body(slab)->isKinematic = true;
        GameObject* crate = box("Crate", {0, 1.5f, 0});
        body(crate);
        auto solid = [&] {
            // At x = z = 1.5 the ray is beside the 1 m crate but over the 4 m slab, so the slab
            // alone decides the answer.
            return physics().raycast({1.5f, 3, 1.5f}, {0, -1, 0}, nullptr, 5, kDefaultRaycastLayers, QueryTriggers::Ignore);
        };
        steps(50);
        EXPECT_TRUE(solid());
        // The slab's top is at 0.5, so the crate resting on it has its centre at 1.
        EXPECT_NEAR(crate->transform().position().y, 1, 0.05f);
        auto* collider = slab->getComponent<BoxCollider>();
        collider->isTrigger = true;
        steps(1);
        EXPECT_FALSE(solid());
        steps(50);
        // A centre below 0 is past the middle of the slab, which a crate held up by it could not
        // reach.
        EXPECT_LT(crate->transform().position().y, 0);
        collider->isTrigger = false;
        steps(1);
        // The crate has already dropped away, so being solid again is checked with the ray alone.
        EXPECT_TRUE(solid());
        engine->destroy(slab);
        engine->destroy(crate);
        steps(1);
    }
}

TEST_F(PhysicsTest, AKinematicBodyPlacedByItsTransformFlingsNothing) {
    // A player put back at the start beside a deer: the jump is a teleport, not a 1500 m/s move.
    ground();
    GameObject* player = box("Player", {-30, 0.5f, 0});
    Rigidbody* k = body(player);
    k->isKinematic = true;
    GameObject* deer = box("Deer", {0, 0.5f, 0});
    Rigidbody* d = body(deer, 90);
    // Lets the deer settle on the ground first, so any speed it has later comes from the player's
    // arrival.
    steps(10);
    // The player's right face lands at -0.48 and the deer's left face is at -0.5, an overlap of 2
    // cm. Read as a move, the 29 m in one step would give the deer a huge push.
    player->transform().setPosition({-0.98f, 0.5f, 0});  // just touching
    steps(1);
    EXPECT_LT(magnitude(k->velocity()), 1e-3f);
    steps(20);
    // Parting the small overlap may nudge the deer, so the limits allow a little speed and a shift
    // of up to 20 cm, but no throw.
    EXPECT_LT(magnitude(d->velocity()), 1.0f);
    EXPECT_LT(distance(deer->transform().position(), {0, 0.5f, 0}), 0.2f);
}

TEST_F(PhysicsTest, ContactsReachBothObjectsWithTheOtherSide) {
    ground();
    GameObject* ball = world().createObject("Ball");
    ball->transform().localPosition = {0, 2, 0};
    ball->addComponent<SphereCollider>();
    Rigidbody* rb = body(ball);
    // Both probes are in place before the first step, so neither can miss the enter hook.
    auto* ballProbe = ball->addComponent<ContactProbe>();
    auto* groundProbe = world().find("Ground")->addComponent<ContactProbe>();
    steps(100);
    // Lifting the ball away ends the contact. With its speed set to zero and only three steps to
    // run, it cannot land again, so no second enter follows the exit.
    ball->transform().setPosition({0, 5, 0});
    rb->setVelocity({0, 0, 0});
    steps(3);
    EXPECT_EQ(runs(ballProbe->seen), (std::vector<std::string>{"enter:Ground", "stay:Ground", "exit:Ground"}));
    EXPECT_EQ(runs(groundProbe->seen), (std::vector<std::string>{"enter:Ball", "stay:Ball", "exit:Ball"}));
    ASSERT_FALSE(ballProbe->collisions.empty());
    const Collision& hit = ballProbe->collisions.front();
    // The ground has a collider but no Rigidbody, so the ball is told of no body on the other
    // side.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GT(hit.contactCount, 0);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 0.05f);  // from the ground towards the ball
    EXPECT_GT(hit.relativeVelocity.y, 4.0f);             // the ground rising at it, as seen from the falling ball
}

TEST_F(PhysicsTest, CollidersOnChildrenReportToTheirObjectAndToTheBody) {
    ground();
    GameObject* cart = world().createObject("Cart");
    cart->transform().localPosition = {0, 3, 0};
    body(cart, 5);
    auto* cartProbe = cart->addComponent<ContactProbe>();
    GameObject* wheel = world().createObject("Foot", &cart->transform());
    wheel->transform().localPosition = {0, -0.5f, 0};
    // The cart has no collider of its own; the foot is all that can touch. Its lowest point is 0.5
    // + 0.25 m under the cart's origin, hence the resting height of 0.75.
    wheel->addComponent<SphereCollider>()->radius = 0.25f;
    auto* footProbe = wheel->addComponent<ContactProbe>();
    auto* groundProbe = world().find("Ground")->addComponent<ContactProbe>();
    steps(80);
    // The foot's contact is reported twice on this side, to the object with the collider and to
    // the object with the body above it.
    EXPECT_EQ(runs(cartProbe->seen).front(), "enter:Ground");
    EXPECT_EQ(runs(footProbe->seen).front(), "enter:Ground");
    EXPECT_EQ(runs(groundProbe->seen).front(), "enter:Cart");  // the other object is the body's
    EXPECT_NEAR(cart->transform().position().y, 0.75f, 0.03f);
}

TEST_F(PhysicsTest, TriggerReportsEnterStayExitAndPushesNothing) {
    GameObject* zone = box("Zone", {0, 0, 0}, {4, 1, 4});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    auto* zoneProbe = zone->addComponent<ContactProbe>();
    GameObject* stone = world().createObject("Stone");
    stone->transform().localPosition = {0, 3, 0};
    stone->addComponent<SphereCollider>()->radius = 0.2f;
    body(stone);
    auto* stoneProbe = stone->addComponent<ContactProbe>();
    // Three seconds of free fall carry the stone through the 1 m thick zone and far below it, so
    // the exit is certain to be logged too.
    steps(150);
    EXPECT_LT(stone->transform().position().y, -5.0f);  // fell straight through
    EXPECT_EQ(runs(zoneProbe->seen), (std::vector<std::string>{"tenter:Stone", "tstay:Stone", "texit:Stone"}));
    EXPECT_EQ(runs(stoneProbe->seen), (std::vector<std::string>{"tenter:Zone", "tstay:Zone", "texit:Zone"}));
}

TEST_F(PhysicsTest, StaticTriggerAndStaticColliderNeverMeet) {
    GameObject* zone = box("Zone", {0, 0, 0}, {4, 4, 4});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    auto* probe = zone->addComponent<ContactProbe>();
    // The wall lies entirely inside the zone, yet neither has a Rigidbody, and a pair without one
    // produces no trigger hooks.
    box("Wall", {0, 0, 0});
    steps(5);
    EXPECT_TRUE(probe->seen.empty());
}

TEST_F(PhysicsTest, RaycastFindsTheNearestAndAllHitsInOrder) {
    // Created out of order by distance, so results in creation order would fail the checks on
    // names below.
    box("Middle", {0, 0, 10});
    box("Near", {0, 0, 5});
    box("Far", {0, 0, 20});
    RaycastHit hit;
    // No step has run since the boxes were made: queries have to see new colliders at once. The
    // near box's face is at 5 - 0.5 = 4.5.
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.gameObject()->name, "Near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    std::vector<RaycastHit> all;
    ASSERT_EQ(physics().raycastAll({0, 0, 0}, {0, 0, 1}, all), 3);
    EXPECT_EQ(all[0].gameObject()->name, "Near");
    EXPECT_EQ(all[1].gameObject()->name, "Middle");
    EXPECT_EQ(all[2].gameObject()->name, "Far");

    // The faces are 4.5, 9.5 and 19.5 m away, so a limit of 12 keeps two hits, and the limit of 4
    // below ends short of the first.
    EXPECT_EQ(physics().raycastAll({0, 0, 0}, {0, 0, 1}, all, 12), 2);
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, nullptr, 4));
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, -1}));
}

TEST_F(PhysicsTest, RaycastMasksLayersAndTriggers) {
    GameObject* near = box("Near", {0, 0, 5});
    GameObject* middle = box("Middle", {0, 0, 10});
    box("Far", {0, 0, 20});
    near->setLayer(kIgnoreRaycastLayer);
    // Three boxes on one line, each ruled out differently: the near one by its layer, the middle
    // one by being a trigger. Which name comes back tells which rule applied.
    middle->getComponent<BoxCollider>()->isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, &hit));  // default mask skips "Ignore Raycast"
    EXPECT_EQ(hit.gameObject()->name, "Middle");
    // With triggers ignored the middle box drops out as well, which leaves the far one.
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, &hit, kUnlimitedDistance, kDefaultRaycastLayers, QueryTriggers::Ignore));
    EXPECT_EQ(hit.gameObject()->name, "Far");
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, &hit, kUnlimitedDistance, LayerMask{1 << kIgnoreRaycastLayer}));
    EXPECT_EQ(hit.gameObject()->name, "Near");
    // Nothing stands on layer 9, so a mask of that layer alone finds nothing although three boxes
    // are in the way.
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, &hit, kUnlimitedDistance, LayerMask{1 << 9}));
}

TEST_F(PhysicsTest, QueriesSkipDisabledCollidersAndRaysStartingInside) {
    GameObject* shell = box("Shell", {0, 0, 0}, {2, 2, 2});
    GameObject* wall = box("Wall", {0, 0, 6});
    // Starts at the shell's centre, so the hit has to come from the wall, whose near face is at
    // 5.5.
    EXPECT_EQ(physics().linecast({0, 0, 0}, {0, 0, 10}, nullptr), true);
    RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.gameObject(), wall);  // the shell around the origin is not hit from inside
    wall->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}, &hit));
    // Runs through the place where the wall still stands; only its disabled collider keeps the
    // line free.
    EXPECT_FALSE(physics().linecast({0, 0, 3}, {0, 0, 10}));
    (void)shell;
}

TEST_F(PhysicsTest, RaysAreExactOnLargeShapesAndNeverHitTheShapeTheyStartIn) {
    // A 400 m ground: the eye above it sees it at exactly its height wherever it stands.
    GameObject* g = ground();
    g->transform().localScale = {40, 1, 40};
    // The starts include a point 1 m from the edges of the 400 m ground and one just 1.3 cm above
    // it, where rounding or a contact margin would show most.
    for (Vec3 at : {Vec3(0, 1.7f, 0), Vec3(123.4f, 1.7f, -87.6f), Vec3(-199, 1.7f, 199), Vec3(57.3f, 0.013f, 3.1f)}) {
        RaycastHit hit;
        ASSERT_TRUE(physics().raycast(at, {0, -1, 0}, &hit, 10)) << at.x;
        EXPECT_NEAR(hit.distance, at.y, 2e-6f) << at.x;
        EXPECT_NEAR(hit.normal.y, 1, 1e-6f);
    }
    // Each kind of shape 2 m across round the ray's start, and a wall behind it: from inside the ray
    // passes out to the wall; from 10 m away it meets the shape at its surface.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
    };
    const Case cases[] = {
        {"box", [](GameObject& o) { o.addComponent<BoxCollider>()->size = {2, 2, 2}; }},
        {"sphere", [](GameObject& o) { o.addComponent<SphereCollider>()->radius = 1; }},
        {"capsule", [](GameObject& o) {
             auto* c = o.addComponent<CapsuleCollider>();
             c->radius = 1;
             c->height = 4;
             // Lays the capsule across the ray, so the ray meets it one radius from the centre;
             // lying along the ray it would be met at half its height, 2 m.
             c->direction = 0;
         }},
        {"mesh", [](GameObject& o) {
             auto* m = o.addComponent<MeshCollider>();
             m->mesh = PrimitiveMesh::Sphere;
             // The primitive sphere is 1 m across, so doubling it gives the same 1 m radius as the
             // other shapes.
             o.transform().localScale = {2, 2, 2};
         }},
        {"offset capsule on a body", [](GameObject& o) {
             o.addComponent<Rigidbody>()->isKinematic = true;
             auto* c = o.addComponent<CapsuleCollider>();
             c->radius = 1;
             c->height = 2;
             c->center = {0, 0.5f, 0};
             o.transform().localPosition.y -= 0.5f;  // the shape itself still round the start
         }},
    };
    box("Wall", {100, 0, 10}, {4, 4, 1});
    // Shapes from earlier cases are not destroyed, so each case moves 20 m along x, and the 4 m
    // wide walls cannot get into another case's rays.
    float x = 100;
    for (const Case& c : cases) {
        GameObject* o = world().createObject(c.name);
        o->transform().localPosition = {x, 5, 0};
        c.make(*o);
        GameObject* wall = box(std::string("Wall behind ") + c.name, {x, 5, 10}, {4, 4, 1});
        steps(1);
        RaycastHit hit;
        ASSERT_TRUE(physics().raycast({x, 5, 0}, {0, 0, 1}, &hit)) << c.name;
        EXPECT_EQ(hit.gameObject(), wall) << c.name;
        // From 10 m in front of the centre, a surface 1 m out is met after 9 m, the distance
        // expected of all five shapes.
        ASSERT_TRUE(physics().raycast({x, 5, -10}, {0, 0, 1}, &hit)) << c.name;
        EXPECT_EQ(hit.gameObject(), o) << c.name;
        EXPECT_EQ(hit.bodyObject(), o) << c.name;
        // The mesh sphere is made of flat faces that lie slightly inside the true one, so it alone
        // gets a centimetre of tolerance. Converting to std::string makes this compare the text,
        // not the pointers.
        EXPECT_NEAR(hit.distance, 9, c.name == std::string("mesh") ? 0.01f : 1e-5f) << c.name;
        std::vector<RaycastHit> all;
        physics().raycastAll({x, 5, 0}, {0, 0, 1}, all, 20);
        // The wall is the only entry: raycastAll also leaves out the shape the ray starts in. The
        // size is asserted because all[0] is read next.
        ASSERT_EQ(all.size(), 1u) << c.name;
        EXPECT_EQ(all[0].gameObject(), wall) << c.name;
        x += 20;
    }
}

TEST_F(PhysicsTest, RayHitsOnAPartOfABodyReportTheBodysObject) {
    GameObject* animal = world().createObject("Animal");
    animal->transform().localPosition = {0, 0, 10};
    body(animal)->isKinematic = true;
    GameObject* head = world().createObject("Head", &animal->transform());
    // In world space the head is at (0, 2, 11), and with a half size of 0.25 its near face is at
    // 10.75.
    head->transform().localPosition = {0, 2, 1};
    head->addComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    GameObject* rock = box("Rock", {0, 2, 20});
    RaycastHit hit;
    ASSERT_TRUE(physics().raycast({0, 2, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.gameObject(), head);
    EXPECT_EQ(hit.bodyObject(), animal);
    EXPECT_EQ(hit.rigidbody(), animal->getComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 10.75f, 1e-5f);
    // Starts at z = 15, behind the animal, so the rock is the next thing in the way.
    ASSERT_TRUE(physics().raycast({0, 2, 15}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.bodyObject(), rock);  // static geometry: its own object
    EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(PhysicsTest, SphereCastStopsShortOfAWall) {
    box("Wall", {0, 0, 10}, {4, 4, 1});  // its near face is at z = 9.5
    RaycastHit hit;
    ASSERT_TRUE(physics().sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, &hit, 50));
    // The distance is how far the centre travels: it stops one radius short of the face, 9.5 - 0.5
    // = 9. The reported point is on the wall itself, at 9.5.
    EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
    EXPECT_NEAR(hit.point.z, 9.5f, 0.02f);
    RaycastHit ray;
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, &ray));
    EXPECT_GT(ray.distance, hit.distance);
    // The centre would need 9 m to touch, so a cast of 8.9 m ends just before the wall.
    EXPECT_FALSE(physics().sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, &hit, 8.9f));
    // A sphere starting inside a collider passes out of it.
    box("Shell", {0, 0, 0}, {3, 3, 3});
    ASSERT_TRUE(physics().sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, &hit, 50));
    EXPECT_EQ(hit.gameObject()->name, "Wall");
    // A sphere too wide for the gap beside the wall hits it; a ray there does not.
    EXPECT_TRUE(physics().sphereCast({2.3f, 0, 0}, 0.5f, {0, 0, 1}, &hit, 50));
    // The wall ends at x = 2: a sphere of radius 0.5 at 2.3 reaches back to 1.8 and catches it,
    // while the ray passes 30 cm clear.
    EXPECT_FALSE(physics().raycast({2.3f, 0, 0}, {0, 0, 1}, &ray, 50));
}

TEST_F(PhysicsTest, OverlapSphereListsWhatItTouches) {
    box("A", {0, 0, 0});
    box("B", {3, 0, 0});
    box("C", {10, 0, 0});
    std::vector<Collider*> found;
    // The sphere spans x from 0.3 to 2.7. A ends at 0.5 and B begins at 2.5, so it reaches 20 cm
    // into both though neither centre is inside; C is far off.
    EXPECT_EQ(physics().overlapSphere({1.5f, 0, 0}, 1.2f, found), 2);
    EXPECT_EQ(physics().overlapSphere({20, 0, 0}, 1, found), 0);
}

TEST_F(PhysicsTest, IgnoredPairsAndLayersPassThrough) {
    GameObject* floor = box("Floor", {0, 0, 0}, {10, 1, 10});
    GameObject* a = box("A", {0, 3, 0});
    body(a);
    GameObject* b = box("B", {3, 3, 0});
    body(b);
    b->setLayer(9);
    // The two ways of ignoring are tested side by side: A is exempt as a single pair with the
    // floor, B because its layer 9 ignores the floor's layer 0.
    physics().ignoreCollision(*a->getComponent<Collider>(), *floor->getComponent<Collider>());
    physics().ignoreLayerCollision(0, 9);
    EXPECT_TRUE(physics().isCollisionIgnored(*a->getComponent<Collider>(), *floor->getComponent<Collider>()));
    // Asked with the layers in the other order than they were set: the rule holds both ways round.
    EXPECT_TRUE(physics().getIgnoreLayerCollision(9, 0));
    steps(100);
    EXPECT_LT(a->transform().position().y, -3.0f);
    EXPECT_LT(b->transform().position().y, -3.0f);
    // Restored, a new body rests on the floor again.
    physics().ignoreLayerCollision(0, 9, false);
    GameObject* c = box("C", {-3, 3, 0});
    body(c);
    c->setLayer(9);
    steps(100);
    // The floor's top is at 0.5, so a box resting on it is centred at 1. It is on layer 9 like B,
    // which shows that lifting the layer rule took effect.
    EXPECT_NEAR(c->transform().position().y, 1.0f, 0.03f);
}

/// A 1 m × 0.5 m × 2 m cart on four wheels, 300 kg.
class WheelTest : public PhysicsTest {
protected:
    GameObject* cart(Vec3 at, Vec3 euler = {0, 0, 0}) {
        GameObject* c = world().createObject("Cart");
        c->transform().localPosition = at;
        c->transform().setEulerAngles(euler);
        c->addComponent<BoxCollider>()->size = {1, 0.5f, 2};
        body(c, 300);
        // The front pair comes first, with +Z as forward, and left before right, so wheels[0] is
        // the front left wheel.
        for (Vec3 p : {Vec3(-0.6f, -0.2f, 0.8f), Vec3(0.6f, -0.2f, 0.8f), Vec3(-0.6f, -0.2f, -0.8f), Vec3(0.6f, -0.2f, -0.8f)}) {
            GameObject* w = world().createObject("Wheel", &c->transform());
            w->transform().localPosition = p;
            auto* wc = w->addComponent<WheelCollider>();
            wc->radius = 0.3f;
            wc->suspensionDistance = 0.3f;
            wheels.push_back(wc);
        }
        return c;
    }
    // Pointers to components owned by the cart's wheel objects, valid only while those live.
    // cart() appends to the list, so indexes 0 to 3 fit a test that builds one cart.
    std::vector<WheelCollider*> wheels;
};

TEST_F(WheelTest, DrivenWheelsMoveTheBody) {
    ground();
    GameObject* c = cart({0, 1, 0});
    // Two seconds for the cart to drop onto its suspension, so the start position is taken from a
    // cart at rest on its wheels.
    steps(100);
    EXPECT_TRUE(wheels[0]->isGrounded());
    const float start = c->transform().position().z;
    // Equal torque on all four wheels drives the cart straight, which is why the test also limits
    // the sideways drift to 10 cm.
    for (WheelCollider* w : wheels) w->motorTorque = 150;
    steps(100);
    EXPECT_GT(c->transform().position().z - start, 1.0f);
    EXPECT_NEAR(c->transform().position().x, 0, 0.1f);
    EXPECT_GT(wheels[0]->rpm(), 10.0f);
    Vec3 pos;
    Quat rot;
    wheels[0]->getWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, 0.3f, 0.1f);  // the wheel's centre sits one radius above the ground
}

TEST_F(WheelTest, BrakedWheelsHoldTheBodyOnASlope) {
    ground({0, 0, 0}, {-10, 0, 0});  // rises towards +Z
    GameObject* c = cart({0, 1.2f, 0});
    // The brakes are on before the first step, so the cart cannot start rolling while it lands.
    for (WheelCollider* w : wheels) w->brakeTorque = 3000;
    steps(100);
    // Taken after two seconds of settling, so the 3 cm allowed over the next three seconds
    // measures creep, not the landing.
    const Vec3 parked = c->transform().position();
    steps(150);
    EXPECT_LT(distance(c->transform().position(), parked), 0.03f);
    for (WheelCollider* w : wheels) w->brakeTorque = 0;
    steps(150);
    EXPECT_LT(c->transform().position().z, parked.z - 0.5f);  // released, it rolls down
}

TEST_F(PhysicsTest, CollidersBelongToTheNearestBodyAbove) {
    // Three levels, with bodies on the upper two: the leaf has none of its own and must go to the
    // inner body, not on up to the outer one.
    GameObject* outer = box("Outer", {0, 5, 0});
    Rigidbody* outerBody = body(outer);
    GameObject* inner = world().createObject("Inner", &outer->transform());
    Rigidbody* innerBody = body(inner);
    auto* innerShape = inner->addComponent<SphereCollider>();
    GameObject* leaf = world().createObject("Leaf", &inner->transform());
    auto* leafShape = leaf->addComponent<BoxCollider>();
    GameObject* rock = box("Rock", {10, 0, 0});
    EXPECT_EQ(outer->getComponent<Collider>()->attachedRigidbody(), outerBody);
    EXPECT_EQ(innerShape->attachedRigidbody(), innerBody);
    EXPECT_EQ(leafShape->attachedRigidbody(), innerBody);
    EXPECT_EQ(rock->getComponent<Collider>()->attachedRigidbody(), nullptr);
    // Switched off, the inner body leaves the simulation with its colliders; back on, they rejoin it.
    inner->setActive(false);
    // Checked without a step in between, so switching off acts at once. The outer body stays, with
    // two colliders: its own box and the rock's.
    EXPECT_EQ(physics().bodyCount(), 1);
    EXPECT_EQ(physics().colliderCount(), 2);
    inner->setActive(true);
    // The leaf has to find the same body as before, not the outer one that was still active in the
    // meantime.
    EXPECT_EQ(leafShape->attachedRigidbody(), innerBody);
    EXPECT_EQ(physics().bodyCount(), 2);
}

}  // namespace
}  // namespace hunt
