// The endless road and the coins along it: segments leapfrog the whole chain once the player is
// past them, coins scatter far ahead on the lanes and come round again once passed.
#include "highway/CoinsPooling.h"
#include "highway/RoadPooling.h"
#include "highway/highway_fixture.h"

namespace hunt::test {
namespace {

using RoadTest = HighwayTest;
using CoinsTest = HighwayTest;

// Two segments 120.7 m apart make a chain of 241.4 m. A segment is judged by how far the player's
// z is past its own, and that must be more than distance, 1 here: with the player at z 1 S0 stays,
// at 1.01 it goes from 0 to 241.4.
TEST_F(RoadTest, ASegmentJumpsTheWholeChainOnlyOnceThePlayerIsMoreThanDistancePastIt) {
    loadHighway(R"(
  {"name": "Road", "components": [{"type": "RoadPooling", "distance": 1, "player": {"ref": "Player", "component": "Transform"},
    "road": [{"ref": "Road/S0", "component": "Transform"}, {"ref": "Road/S1", "component": "Transform"}]}],
   "children": [{"name": "S0", "position": [0, 0, 0]}, {"name": "S1", "position": [3, -0.5, 120.7]}]})");
    Transform& s0 = object("Road/S0").transform();
    Transform& s1 = object("Road/S1").transform();
    movePlayerTo(1);  // exactly `distance` past S0
    frames(2);
    EXPECT_FLOAT_EQ(s0.position().z, 0);
    movePlayerTo(1.01f);
    frames(1);
    EXPECT_NEAR(s0.position().z, 241.4f, 1e-3f);
    EXPECT_FLOAT_EQ(s1.position().z, 120.7f) << "only the segment left behind moves";
    frames(3);
    EXPECT_NEAR(s0.position().z, 241.4f, 1e-3f) << "a segment ahead stays";

    // Far past both: each moves one chain length per frame until it is ahead again; x and y stay.
    movePlayerTo(600);
    // S0 stands at 241.4 and S1 at 120.7. The first frame takes S1 to 362.1 and S0 to 482.8, the
    // second takes them to 603.5 and 724.2; both are then ahead of 600, so the two frames left
    // must change nothing.
    frames(1);
    EXPECT_NEAR(s1.position().z, 120.7f + 241.4f, 1e-3f);
    frames(3);
    EXPECT_NEAR(s0.position().z, 3 * 241.4f, 1e-2f);
    EXPECT_NEAR(s1.position().z, 120.7f + 2 * 241.4f, 1e-2f);
    EXPECT_FLOAT_EQ(s1.position().x, 3);
    EXPECT_FLOAT_EQ(s1.position().y, -0.5f);
}

TEST_F(CoinsTest, CoinsStartOnTheLanesFarAheadAndComeBackActiveOncePassed) {
    // A distance of 6000 is beyond the farthest draw of 4999, so the first landing counts and the
    // recycle radius plays no part in this test.
    loadHighway(fmt::format(R"(
  {{"name": "Coins", "position": [0, 1.2, 0], "components": [{{"type": "CoinsPooling", "distance": 6000,
    "coins": {}, "trafficCarsSpawnLines": {}}}]}})",
                            repeated(R"({"template": "highway/Coin"})", 60), kLanes));
    CoinsPooling& pool = component<CoinsPooling>("Coins");
    pool.player = &playerT();
    movePlayerTo(30);
    // The player must be set and in place before this call, since the coins are laid out from its
    // z of 30.
    pool.Initializing();
    ASSERT_EQ(pool.pooledObjects.size(), 60u);
    float nearest = 1e9f, farthest = 0;
    for (const Ref<GameObject>& coin : pool.pooledObjects) {
        const Vec3 p = coin->transform().position();
        EXPECT_TRUE(isLane(p.x)) << p.x;
        EXPECT_FLOAT_EQ(p.y, 1.2f) << "the pool object's height";
        EXPECT_EQ(p.z, std::floor(p.z)) << "whole metres ahead";
        nearest = std::min(nearest, p.z - 30);
        farthest = std::max(farthest, p.z - 30);
        EXPECT_EQ(coin->transform().parent(), &object("Coins").transform());
    }
    EXPECT_GE(nearest, 100);
    EXPECT_LE(farthest, 4999);

    // One coin collected right ahead: it stays collected while ahead, and returns once passed by more than 20.
    GameObject& coin = *pool.pooledObjects[0];
    // Placed by hand 10 m ahead of the player and switched off, which is the state a collected
    // coin is left in.
    coin.transform().setPosition(Vec3{2, 1.2f, 40});
    coin.setActive(false);
    frames(3);
    EXPECT_FALSE(coin.activeSelf());
    EXPECT_FLOAT_EQ(coin.transform().position().z, 40);
    movePlayerTo(60);  // exactly 20 past: not yet
    frames(1);
    EXPECT_FALSE(coin.activeSelf());
    movePlayerTo(60.5f);
    frames(1);
    EXPECT_TRUE(coin.activeSelf());
    const Vec3 back = coin.transform().position();
    EXPECT_TRUE(isLane(back.x));
    EXPECT_GE(back.z - 60.5f, 100);
    EXPECT_LE(back.z - 60.5f, 4999);
}

TEST_F(CoinsTest, ACoinOutsideTheRecycleRadiusIsDrawnAgainUntilALandingFallsWithinIt) {
    loadHighway(fmt::format(R"(
  {{"name": "Coins", "components": [{{"type": "CoinsPooling", "distance": 300,
    "coins": [{{"template": "highway/Coin"}}], "trafficCarsSpawnLines": {}}}]}})",
                            kLanes));
    CoinsPooling& pool = component<CoinsPooling>("Coins");
    pool.player = &playerT();
    pool.Initializing();
    // About 200 of the 4900 possible whole metres lie within 300. At one draw a frame, missing 400
    // times in a row has odds of about 0.96 to the power 400, far below one in a million.
    frames(400);  // each draw lands within 300 m with odds of about 4 in 100
    const Vec3 p = pool.pooledObjects[0]->transform().position();
    EXPECT_LE(glm::distance(p, playerT().position()), 300);
    EXPECT_GE(p.z, 100);
}

TEST_F(CoinsTest, APoolWithNothingToWorkWithSaysSoOnceAndStaysIdle) {
    struct Case {
        const char* what;
        bool lanes, coins, player;
        const char* warning;
    };
    // Each case leaves out just one of the three things the pool needs, so the warning can only be
    // about that one.
    for (const Case& c : {Case{"no lanes", false, true, true, "has no lane markers"},
                          Case{"no coins", true, false, true, "has no coin templates"},
                          Case{"no player", true, true, false, "has no player"}}) {
        startEngine();
        loadHighway(R"({"name": "Coins"})");
        // Added at run time, so the loader's check does not refuse the scene first.
        CoinsPooling* pool = object("Coins").addComponent<CoinsPooling>();
        if (c.lanes) pool->trafficCarsSpawnLines.emplace_back(&object("Lane A").transform());
        if (c.coins) pool->coins.emplace_back(&object("Lane B"));
        if (c.player) pool->player = &playerT();
        // Counted after the pool is set up, so any rise would be a coin it made.
        const size_t before = engine->world().objects().size();
        pool->Initializing();
        // The second call and the frames after it give the pool more chances to repeat its
        // warning; the counts below hold it to one.
        pool->Initializing();
        frames(3);
        EXPECT_TRUE(pool->pooledObjects.empty()) << c.what;
        EXPECT_EQ(engine->world().objects().size(), before) << c.what;
        EXPECT_EQ(logCount(c.warning), 1) << c.what;
        // Matches the start of the message whatever its ending, so a second warning about
        // something else would be caught too.
        EXPECT_EQ(logCount("[engine] Coins: the coin pool"), 1) << c.what;
    }
}

TEST_F(RoadTest, ARoadWithNoSegmentsWarnsOnceAndAContentCheckRefusesIt) {
    loadHighway(R"({"name": "Road"})");
    RoadPooling* road = object("Road").addComponent<RoadPooling>();
    road->player = &playerT();
    frames(5);
    EXPECT_EQ(logCount("[engine] Road: the road pool has no segments"), 1);

    startEngine();
    // Here the component comes from the scene text, so the loader checks it and throws; above it
    // was added at run time and could only warn.
    EXPECT_ANY_THROW(loadHighway(R"({"name": "Road", "components": [{"type": "RoadPooling"}]})"));
    EXPECT_ANY_THROW(loadHighway(fmt::format(R"({{"name": "Coins", "components": [{{"type": "CoinsPooling", "coins": [], "trafficCarsSpawnLines": {}}}]}})", kLanes)));
}

}  // namespace
}  // namespace hunt::test
