// Navigation through its public surface: a navmesh cut from small scenes built in code, agents
// walked by the engine's frame, and the faults a scene can bring (no navmesh, an agent off it).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/physics/collider.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/engine_harness.h"

namespace hunt {
namespace {

using coretest::EngineTest;
using coretest::TempDir;

constexpr double kDt = 0.02;

class NavTest : public EngineTest {
protected:
    Navigation& nav() { return engine->navigation(); }

    /// A 40 m × 40 m walkable ground at y = 0.
    GameObject* ground(float size = 40) {
        GameObject* g = world().createObject("Ground");
        g->transform().localScale = {size / 10, 1, size / 10};
        g->addComponent<PlaneCollider>();
        g->addComponent<NavMeshStatic>();
        return g;
    }
    /// A wall across the middle, 20 m wide, blocking the straight line from z = -5 to z = 5.
    GameObject* wall() {
        GameObject* w = world().createObject("Wall");
        w->transform().localPosition = {0, 1, 0};
        w->addComponent<BoxCollider>()->size = {20, 2, 1};
        w->addComponent<NavMeshStatic>()->walkable = false;
        return w;
    }
    NavMeshAgent* agent(const std::string& name, Vec3 at, float speed = 3.5f) {
        GameObject* o = world().createObject(name);
        o->transform().localPosition = at;
        auto* a = o->addComponent<NavMeshAgent>();
        a->speed = speed;
        return a;
    }
};

TEST_F(NavTest, AgentWalksAroundAnObstacleToItsDestination) {
    ground();
    wall();
    ASSERT_TRUE(nav().build());
    EXPECT_GT(nav().polygonCount(), 0);
    NavMeshAgent* a = agent("Walker", {0, 0, -5});
    ASSERT_TRUE(a->isOnNavMesh());
    ASSERT_TRUE(a->setDestination({0, 0, 5}));
    EXPECT_TRUE(a->hasPath());  // planned in the same step
    const float planned = a->remainingDistance();
    EXPECT_GT(planned, 20.0f);  // round the wall, not through it

    bool crossedWall = false;
    for (int i = 0; i < 600 && a->hasPath(); ++i) {
        frames(1, kDt);
        const Vec3 p = a->transform().position();
        crossedWall = crossedWall || (std::fabs(p.x) < 9.5f && std::fabs(p.z) < 0.5f);
    }
    EXPECT_FALSE(crossedWall);
    EXPECT_FALSE(a->hasPath());  // arrived
    EXPECT_LT(distance(a->transform().position(), {0, 0, 5}), 0.3f);
    EXPECT_NEAR(a->transform().position().y, 0, 0.15f);

    std::vector<Vec3> corners;
    ASSERT_TRUE(nav().calculatePath({0, 0, -5}, {0, 0, 5}, corners));
    EXPECT_GE(corners.size(), 3u);
}

TEST_F(NavTest, SpeedAndAccelerationBoundTheMotion) {
    ground();
    ASSERT_TRUE(nav().build());
    NavMeshAgent* a = agent("Runner", {-15, 0, 0}, 5);
    a->acceleration = 4;
    a->setDestination({15, 0, 0});
    Vec3 last = a->transform().position();
    float lastSpeed = 0, top = 0;
    for (int i = 0; i < 150; ++i) {
        frames(1, kDt);
        const Vec3 p = a->transform().position();
        const float speed = distance(p, last) / static_cast<float>(kDt);
        EXPECT_LE(speed, 5.0f + 1e-3f) << "frame " << i;
        EXPECT_LE(speed - lastSpeed, 4.0f * kDt + 1e-3f) << "frame " << i;
        top = std::max(top, speed);
        last = p;
        lastSpeed = speed;
    }
    EXPECT_NEAR(top, 5.0f, 0.05f);
    // Stopped, it brakes at the same rate and keeps its path; resumed, it goes on.
    a->stop();
    frames(1, kDt);
    Vec3 before = a->transform().position();
    frames(1, kDt);
    EXPECT_GT(distance(a->transform().position(), before), 0.0f);
    frames(100, kDt);
    before = a->transform().position();
    frames(5, kDt);
    EXPECT_LT(distance(a->transform().position(), before), 1e-3f);
    EXPECT_TRUE(a->hasPath());
    a->resume();
    frames(50, kDt);
    EXPECT_GT(distance(a->transform().position(), before), 1.0f);
}

TEST_F(NavTest, AgentOffTheMeshSaysSoOnceAndTheRestRuns) {
    ground();
    ASSERT_TRUE(nav().build());
    NavMeshAgent* lost = agent("Lost", {100, 0, 100});
    NavMeshAgent* fine = agent("Fine", {0, 0, 0});
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_FALSE(lost->setDestination({0, 0, 0}));
    EXPECT_FALSE(lost->hasPath());
    EXPECT_TRUE(fine->setDestination({5, 0, 0}));
    frames(200, kDt);
    EXPECT_EQ(engine->log().count("Lost: NavMeshAgent is not on the navmesh"), 1);
    EXPECT_EQ(lost->transform().position(), Vec3(100, 0, 100));
    EXPECT_LT(distance(fine->transform().position(), {5, 0, 0}), 0.3f);
    // Moved onto the mesh, it joins in.
    lost->transform().setPosition({2, 0, 2});
    frames(1, kDt);
    EXPECT_TRUE(lost->isOnNavMesh());
}

TEST_F(NavTest, GeometryThatYieldsNoNavmeshIsReportedAndAgentsStayPut) {
    struct Case {
        const char* name;
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
    };
    const Case cases[] = {
        // Facing down: the winding makes its normal point at the ground below.
        {"Upside down", {{-10, 0, -10}, {10, 0, 10}, {-10, 0, 10}, {10, 0, -10}}, {0, 1, 2, 0, 3, 1}},
        {"Upright wall", {{-10, 0, 0}, {10, 0, 0}, {10, 5, 0}, {-10, 5, 0}}, {0, 1, 2, 0, 2, 3}},
        {"Too small", {{0, 0, 0}, {0, 0, 0.2f}, {0.2f, 0, 0.2f}}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        engine->log().clear();
        GameObject* g = world().createObject(c.name);
        auto* mesh = g->addComponent<MeshCollider>();
        mesh->vertices = c.vertices;
        mesh->triangles = c.triangles;
        g->addComponent<NavMeshStatic>();
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(nav().build());
        EXPECT_FALSE(nav().hasNavMesh());
        EXPECT_EQ(engine->log().count(std::string("(") + c.name + ") yields no navmesh"), 1);
        NavMeshAgent* a = agent("Stray", {0, 0, 0});
        EXPECT_FALSE(a->setDestination({1, 0, 1}));
        frames(3, kDt);
        EXPECT_EQ(a->transform().position(), Vec3(0, 0, 0));
        engine->destroy(&a->gameObject());
        engine->destroy(g);
        frames(1, kDt);
    }
}

TEST_F(NavTest, MovingTheObjectMovesTheAgentAndKeepsItsDestination) {
    ground();
    ASSERT_TRUE(nav().build());
    NavMeshAgent* a = agent("Jumper", {-10, 0, 0});
    a->setDestination({10, 0, 0});
    frames(20, kDt);
    a->transform().setPosition({0, 0, 12});
    frames(1, kDt);
    EXPECT_LT(distance(a->transform().position(), {0, 0, 12}), 0.15f);
    EXPECT_TRUE(a->hasPath());
    frames(400, kDt);
    EXPECT_LT(distance(a->transform().position(), {10, 0, 0}), 0.3f);
}

TEST_F(NavTest, ManyAgentsAllFindRoom) {
    ground(100);
    ASSERT_TRUE(nav().build());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 300; ++i) agents.push_back(agent("A" + std::to_string(i), {-45 + (i % 30) * 3.0f, 0, -45 + (i / 30) * 3.0f}));
    for (NavMeshAgent* a : agents) {
        ASSERT_TRUE(a->isOnNavMesh());
        a->setDestination(a->transform().position() + Vec3(0, 0, 10));
    }
    frames(10, kDt);
    int moving = 0;
    for (NavMeshAgent* a : agents) moving += magnitude(a->velocity()) > 0.5f;
    EXPECT_EQ(moving, 300);
}

TEST_F(NavTest, EachAgentWidthGetsANavmeshItFits) {
    ground();
    // A wall across the middle with a 2 m gap: room for a 0.5 m agent, none for a 1.2 m one.
    for (float x : {-8.0f, 8.0f}) {
        GameObject* w = world().createObject("Wall");
        w->transform().localPosition = {x, 1, 0};
        w->addComponent<BoxCollider>()->size = {14, 2, 1};
        w->addComponent<NavMeshStatic>()->walkable = false;
    }
    ASSERT_TRUE(nav().build());
    std::vector<Vec3> corners;
    auto length = [&](float radius) {
        if (!nav().calculatePath({0, 0, -5}, {0, 0, 5}, corners, radius)) return 0.0f;
        float d = 0;
        for (size_t i = 1; i < corners.size(); ++i) d += distance(corners[i - 1], corners[i]);
        return d;
    };
    EXPECT_LT(length(0.5f), 10.5f);  // through the gap
    EXPECT_GT(length(1.2f), 30.0f);  // round the wall's end
    EXPECT_EQ(nav().navMeshCount(), 2);

    // Walking it, the wide agent keeps its radius from the walls all the way.
    NavMeshAgent* wide = agent("Wide", {0, 0, -5});
    wide->radius = 1.2f;
    frames(1, kDt);
    ASSERT_TRUE(wide->isOnNavMesh());
    ASSERT_TRUE(wide->setDestination({0, 0, 5}));
    float closest = 100;
    for (int i = 0; i < 1500 && wide->hasPath(); ++i) {
        frames(1, kDt);
        const Vec3 p = wide->transform().position();
        // Distance from the walls' footprints: x outside [-15, -1] or [1, 15], z outside [-0.5, 0.5].
        for (float lo : {-15.0f, 1.0f}) {
            const float dx = std::max({lo - p.x, 0.0f, p.x - (lo + 14)});
            const float dz = std::max(std::fabs(p.z) - 0.5f, 0.0f);
            closest = std::min(closest, std::sqrt(dx * dx + dz * dz));
        }
    }
    EXPECT_FALSE(wide->hasPath());
    EXPECT_LT(distance(wide->transform().position(), {0, 0, 5}), 0.3f);
    EXPECT_GT(closest, 1.2f - 0.15f);  // within a voxel of its radius
    EXPECT_EQ(nav().navMeshCount(), 2);  // the wide agent walks the navmesh the query cut
}

TEST_F(NavTest, AgentsAvoidEachOtherOnlyWithinTheDetailRangeOfTheView) {
    ground(200);
    ASSERT_TRUE(nav().build());
    GameObject* view = world().createObject("Camera");
    view->setTag("MainCamera");
    // Two agents walking head-on along the same line, with the view beside them or far off.
    for (const bool near : {true, false}) {
        SCOPED_TRACE(near ? "near the view" : "far from the view");
        view->transform().setPosition(near ? Vec3(0, 2, 10) : Vec3(0, 2, nav().detailRange + 40));
        NavMeshAgent* a = agent("A", {-10, 0, 0});
        NavMeshAgent* b = agent("B", {10, 0, 0});
        a->setDestination({10, 0, 0});
        b->setDestination({-10, 0, 0});
        float closest = 100;
        for (int i = 0; i < 300; ++i) {
            frames(1, kDt);
            closest = std::min(closest, distance(a->transform().position(), b->transform().position()));
        }
        if (near) EXPECT_GT(closest, 0.8f);  // they stepped round each other
        else EXPECT_LT(closest, 0.6f);       // each kept to its line until they touched
        engine->destroy(&a->gameObject());
        engine->destroy(&b->gameObject());
        frames(1, kDt);
    }
}

TEST(NavCache, SecondBuildOfTheSameGeometryComesFromTheCache) {
    TempDir dir("navcache");
    auto run = [&] {
        Engine engine(EngineOptions{coretest::fixtureContent(), dir.path() / "data"});
        GameObject* g = engine.world().createObject("Ground");
        g->transform().localScale = {3, 1, 3};
        g->addComponent<PlaneCollider>();
        g->addComponent<NavMeshStatic>();
        EXPECT_TRUE(engine.navigation().build());
        return std::pair(engine.navigation().loadedFromCache(), engine.navigation().polygonCount());
    };
    const auto first = run();
    const auto second = run();
    EXPECT_FALSE(first.first);
    EXPECT_TRUE(second.first);
    EXPECT_EQ(first.second, second.second);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "hunt-navmesh-cache"));
}

}  // namespace
}  // namespace hunt
