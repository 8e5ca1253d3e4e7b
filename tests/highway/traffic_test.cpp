// The traffic: where the pool puts its cars and when it moves them, and how a car drives, brakes,
// takes a hit from the player and recovers once the pool has moved it ahead again.
#include "highway/TrafficCarController.h"
#include "highway/TrafficPooling.h"
#include "highway/highway_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/render_types.h"
#include "platform/render/trail_renderer.h"

namespace hunt::test {
namespace {

// Loads a pool with the player in place and reaches into its cars. The cars land on random draws,
// so a test that needs a car at an exact spot moves it there after loadPool.
class TrafficTest : public HighwayTest {
protected:
    /// A pool of `cars` templates (kinds taken in turn) on the four lanes, initialised around the player.
    TrafficPooling& loadPool(int cars, const char* dayType = "day", float distance = 600, const char* lanes = kLanes,
                             const std::string& extra = "", float playerZ = 0) {
        static const char* kinds[] = {"Car", "Van", "Bus", "Truck", "Taxi", "Pickup"};
        std::string templates = "[";
        // The kinds repeat after six, so a pool of one is a Car and a pool of six has one of each.
        for (int i = 0; i < cars; ++i)
            templates += fmt::format(R"({}{{"template": "highway/traffic/{}"}})", i ? ", " : "", kinds[i % 6]);
        templates += "]";
        // The extra text lands straight after the pool's closing brace, so when it is not empty it
        // must start with a comma, as the crate's text does.
        loadHighway(fmt::format(R"(
  {{"name": "Traffic", "components": [{{"type": "TrafficPooling", "_dayType": "{}", "distance": {},
    "trafficCars": {}, "trafficCarsSpawnLines": {}}}]}}{})",
                                dayType, distance, templates, lanes, extra));
        TrafficPooling& pool = component<TrafficPooling>("Traffic");
        pool.player = &playerT();
        // The order matters: Initializing places the cars relative to the player, so the player
        // has to be set and moved first.
        movePlayerTo(playerZ);
        pool.Initializing();
        return pool;
    }
    static int constraintsOf(GameObject& car) { return car.getComponent<Rigidbody>()->constraints; }
    static TrafficCarController& controllerOf(GameObject& car) { return *car.getComponent<TrafficCarController>(); }
};

// Starts from a player at z 40 to show that the ranges are measured from the player and not from
// the origin: the first cars land at 115 to 389.
TEST_F(TrafficTest, ThePoolStartsOneCarPerTemplateOnTheLanesAheadAndRecyclesThemFurtherAhead) {
    TrafficPooling& pool = loadPool(60, "day", 600, kLanes, "", 40);
    ASSERT_EQ(pool.pooledObjects.size(), 60u);
    EXPECT_EQ(TrafficPooling::poolableCount, 60);
    EXPECT_EQ(pool.pos, (std::vector<float>{-6, -2, 2, 6}));
    EXPECT_EQ(TrafficPooling::poss, pool.pos);
    float nearest = 1e9f, farthest = 0;
    for (const Ref<GameObject>& car : pool.pooledObjects) {
        const Vec3 p = car->transform().position();
        EXPECT_TRUE(isLane(p.x)) << p.x;
        EXPECT_NEAR(p.y, 0.9f, 1e-4f) << "the template's own height";
        nearest = std::min(nearest, p.z - 40);
        farthest = std::max(farthest, p.z - 40);
        EXPECT_EQ(constraintsOf(*car), 118);
        EXPECT_EQ(car->transform().parent(), &object("Traffic").transform());
        EXPECT_EQ(car->layer(), 8);
    }
    EXPECT_GE(nearest, 75);
    EXPECT_LE(farthest, 349);
    EXPECT_LT(nearest, 100) << "the draw spans the range";
    EXPECT_GT(farthest, 320);

    // The player leaps 2 km ahead: every car is behind and comes round 75 to 499 m ahead of it.
    movePlayerTo(2040);
    // The farthest start is z 389, over 1600 m behind 2040, so this one frame must move all 60
    // cars.
    frames(1);
    nearest = 1e9f, farthest = 0;
    for (const Ref<GameObject>& car : pool.pooledObjects) {
        const Vec3 p = car->transform().position();
        EXPECT_TRUE(isLane(p.x)) << p.x;
        nearest = std::min(nearest, p.z - 2040);
        farthest = std::max(farthest, p.z - 2040);
        EXPECT_EQ(constraintsOf(*car), 118);
    }
    EXPECT_GE(nearest, 75);
    EXPECT_LE(farthest, 499 + 1) << "plus the drive of one step";
    EXPECT_GT(farthest, 400) << "the recycle range reaches past the start range";
}

TEST_F(TrafficTest, ACarExactlyTwentyBehindStaysAndOneAFractionFurtherIsRecycled) {
    TrafficPooling& pool = loadPool(1);
    GameObject& car = *pool.pooledObjects[0];
    car.getComponent<Rigidbody>()->isKinematic = true;  // held still, so only the pool moves it
    frames(1);
    car.transform().setPosition(Vec3{2, 0.9f, 80});
    movePlayerTo(100);  // exactly 20 behind
    frames(2);
    EXPECT_FLOAT_EQ(car.transform().position().z, 80);
    movePlayerTo(100.05f);
    frames(1);
    // Recycling measures from the player, not from the car's old place: at least 100.05 + 75 =
    // 175.05.
    EXPECT_GE(car.transform().position().z, 100.05f + 75);
}

TEST_F(TrafficTest, PartingMovesACar50To499AheadOfItselfOnALaneAndLeavesItsConstraints) {
    TrafficPooling& pool = loadPool(1);
    GameObject& car = *pool.pooledObjects[0];
    car.getComponent<Rigidbody>()->constraints = 0;
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < 300; ++i) {
        // Tilted before each call, so the upright check after it shows that the call resets the
        // rotation.
        car.transform().setEulerAngles(Vec3{0, 30, 10});
        const float before = car.transform().position().z;
        // Called directly with no frame in between, so neither driving nor the pool's own pass
        // adds to the distance. It is measured from the car's last place, unlike recycling, which
        // goes by the player.
        TrafficPooling::RePositionObjects(&car);
        const float ahead = car.transform().position().z - before;
        lo = std::min(lo, ahead);
        hi = std::max(hi, ahead);
        EXPECT_TRUE(isLane(car.transform().position().x));
        EXPECT_NEAR(glm::angle(car.transform().rotation()), 0, 1e-4f);
    }
    EXPECT_GE(lo, 50);
    EXPECT_LT(lo, 70);
    EXPECT_LE(hi, 499 + 1e-2f);
    EXPECT_GT(hi, 470);
    EXPECT_EQ(constraintsOf(car), 0);
}

TEST_F(TrafficTest, TheTopSpeedIsRedrawnEveryFiveSecondsWithinTenOfTheTemplates) {
    TrafficPooling& pool = loadPool(1);  // a "Car": top speed 50
    TrafficCarController& c = controllerOf(*pool.pooledObjects[0]);
    frames(1);
    EXPECT_FLOAT_EQ(c.defMaximumSpeed, 50);
    EXPECT_FLOAT_EQ(c.maximumSpeed, 50);
    seconds(4.9);
    EXPECT_FLOAT_EQ(c.maximumSpeed, 50) << "the first draw comes after 5 s";
    std::vector<float> draws;
    for (int i = 0; i < 12; ++i) {
        // Sampling began just short of 5 s, so each wait of 5 s takes in one redraw and every
        // sample is a new draw.
        seconds(5);
        draws.push_back(c.maximumSpeed);
        EXPECT_GE(c.maximumSpeed, 40);
        EXPECT_LE(c.maximumSpeed, 60);
    }
    std::sort(draws.begin(), draws.end());
    EXPECT_LT(std::unique(draws.begin(), draws.end()) - draws.begin(), 13);
    EXPECT_GT(draws.back() - draws.front(), 5) << "the draws spread over the range";
    // The default stays the centre of each draw; if the draws replaced it, the range would drift
    // away from 40 to 60.
    EXPECT_FLOAT_EQ(c.defMaximumSpeed, 50);
}

TEST_F(TrafficTest, ACarBrakesForAnythingWithinTenMetresAheadAndDrivesOtherwise) {
    for (const float ahead : {0.0f, 8.0f, 12.0f}) {  // m from the car's origin to a crate's near face; 0 = none
        startEngine();
        // The crate is 2 m deep, so its centre lies 1 m beyond the near face: for 8 the centre is
        // at z 309 and the face at 308, for 12 they are at 313 and 312.
        const std::string crate = ahead > 0 ? fmt::format(R"(, {{"name": "Crate", "position": [-2, 1, {}],
            "components": [{{"type": "BoxCollider", "size": [2, 2, 2]}}]}})", 300 + ahead + 1) : "";
        TrafficPooling& pool = loadPool(1, "day", 600, R"([{"ref": "Lane B"}])", crate);
        GameObject& car = *pool.pooledObjects[0];
        car.transform().setPosition(Vec3{-2, 0.9f, 300});
        frames(2);
        const bool brakes = ahead > 0 && ahead < 10;
        const TrafficCarController& c = controllerOf(car);
        ASSERT_EQ(c.wc.size(), 4u);
        for (const Ref<WheelCollider>& w : c.wc) {
            EXPECT_FLOAT_EQ(w->brakeTorque, brakes ? c.brake : 0) << ahead;
            EXPECT_FLOAT_EQ(w->motorTorque, brakes ? 0 : c.engineTorque) << ahead;
        }
    }
}

TEST_F(TrafficTest, AtItsTopSpeedACarBrakesSoItsSpeedHoversThere) {
    TrafficPooling& pool = loadPool(1);
    GameObject& car = *pool.pooledObjects[0];
    TrafficCarController& c = controllerOf(car);
    // Speeds here count three to the metre per second, so 30 is 10 m/s and the 20 m/s given below
    // is 60, twice the limit. The default changes too, because redraws are centred on it.
    c.maximumSpeed = c.defMaximumSpeed = 30;  // 10 m/s
    car.getComponent<Rigidbody>()->setVelocity(Vec3{0, 0, 20});
    frames(1);
    for (const Ref<WheelCollider>& w : c.wc) EXPECT_FLOAT_EQ(w->brakeTorque, c.brake);
    movePlayerTo(car.transform().position().z - 10);
    // Ends before the first redraw at 5 s, so the limit is still 30.
    seconds(4);
    // The car brakes at the limit and drives below it, so its speed swings a little round 30
    // rather than settling on it.
    EXPECT_NEAR(c.speed, 30, 4);
}

// Goes through a whole hit: contact, a spell of blinking while the player stays close, then the
// pool's move and the recovery. The player must not get more than 20 m past the car before the
// last step, or the pool would end the spell early.
TEST_F(TrafficTest, AHitCarStopsDrivingBlinksAndRecoversOnlyOnceThePoolHasMovedItAhead) {
    TrafficPooling& pool = loadPool(1, "day", 600, R"([{"ref": "Lane B"}])");
    GameObject& car = *pool.pooledObjects[0];
    TrafficCarController& c = controllerOf(car);
    car.transform().setPosition(Vec3{-2, 0.9f, 30});
    playerT().setPosition(Vec3{-2, 1, 20});
    frames(2);
    EXPECT_TRUE(c.canControl);
    for (const Ref<Light>& l : c.signalLights) EXPECT_FLOAT_EQ(l->intensity, 0) << "dark while driving";

    // The player's vehicle sweeps into the car from behind.
    Rigidbody& player = *object("Player").getComponent<Rigidbody>();
    // Steps of 0.3 m, 60 m at the most; the loop ends on the frame that registers the hit.
    for (int i = 0; i < 200 && c.canControl; ++i) {
        player.movePosition(playerT().position() + Vec3{0, 0, 0.3f});
        frames(1);
    }
    ASSERT_FALSE(c.canControl) << "the contact with the player counts as a hit";
    EXPECT_TRUE(c.crashed);
    EXPECT_EQ(constraintsOf(car), 0);
    ASSERT_EQ(c.signalLights.size(), 2u);
    float brightest = 0;
    for (int i = 0; i < 100; ++i) {
        movePlayerTo(car.transform().position().z - 15);  // following out of the way, within 20 m
        frames(1);
        for (const Ref<WheelCollider>& w : c.wc) {
            ASSERT_FLOAT_EQ(w->motorTorque, 0) << "no driving after a hit, with nothing ahead";
            ASSERT_FLOAT_EQ(w->brakeTorque, c.brake);
        }
        // A blinking light can be dark on any one frame, so the peak over 100 frames is checked.
        brightest = std::max(brightest, c.signalLights[0]->intensity);
    }
    EXPECT_GT(brightest, 2.5f) << "the signal lights blink up towards 3";
    EXPECT_FALSE(c.canControl) << "still hit: it has not been moved ahead";

    // The player drives on; the pool moves the car ahead of it and the car drives again.
    movePlayerTo(car.transform().position().z + 25);
    frames(3);
    EXPECT_TRUE(c.canControl);
    EXPECT_FALSE(c.crashed);
    EXPECT_EQ(constraintsOf(car), 118);
    EXPECT_NEAR(car.transform().position().y, c.defY, 0.05f);
    EXPECT_NEAR(glm::angle(car.transform().rotation()), 0, 1e-3f);
    frames(2);
    for (const Ref<WheelCollider>& w : c.wc) EXPECT_FLOAT_EQ(w->brakeTorque, 0);
}

TEST_F(TrafficTest, AHitCarThrownFarAheadRecoversOnItsNearestLaneBackOnRails) {
    TrafficPooling& pool = loadPool(1, "day", 600, kLanes);
    GameObject& car = *pool.pooledObjects[0];
    TrafficCarController& c = controllerOf(car);
    frames(1);
    c.canControl = false;  // as after a hit: no constraints, tumbled off its lane
    car.getComponent<Rigidbody>()->constraints = 0;
    // 3.1 is 1.1 from the lane at 2 and 2.9 from the one at 6, so the car snaps to 2. It stands 60
    // m ahead of the player, so it is the distance ahead that brings it back, without a move by
    // the pool.
    car.transform().setPosition(Vec3{3.1f, 2.5f, 60});
    car.transform().setEulerAngles(Vec3{0, 40, 80});
    frames(2);
    EXPECT_TRUE(c.canControl);
    EXPECT_NEAR(car.transform().position().x, 2, 0.01f);
    EXPECT_EQ(constraintsOf(car), 118);
    frames(20);
    EXPECT_NEAR(car.transform().position().x, 2, 0.01f) << "and it stays there";
    EXPECT_NEAR(glm::angle(car.transform().rotation()), 0, 1e-3f);
}

TEST_F(TrafficTest, AtNightBrakeLightsGlowWithTheirTrailsFromTheStartAndByDayTheTrailsAreOff) {
    for (const bool night : {false, true}) {
        startEngine();
        // Six cars take in one of each kind, so each template's lights are covered in both modes.
        TrafficPooling& pool = loadPool(6, night ? "night" : "day");
        frames(1);
        for (const Ref<GameObject>& car : pool.pooledObjects) {
            const TrafficCarController& c = controllerOf(*car);
            EXPECT_EQ(c.nightMode, night);
            ASSERT_EQ(c.brakeLights.size(), 2u) << car->name;
            for (const Ref<Light>& l : c.brakeLights) {
                EXPECT_EQ(l->gameObject().getComponent<TrailRenderer>()->enabled(), night);
                EXPECT_TRUE(l->enabled());
                EXPECT_FLOAT_EQ(l->intensity, night ? 0.35f : 0.1f) << "by day as the template has them";
            }
        }
    }
}

TEST_F(TrafficTest, TwoCarsOverlappingPartByMovingAhead) {
    TrafficPooling& pool = loadPool(2, "day", 600, R"([{"ref": "Lane B"}])");
    GameObject& a = *pool.pooledObjects[0];
    GameObject& b = *pool.pooledObjects[1];
    a.transform().setPosition(Vec3{-2, 0.9f, 200});
    b.transform().setPosition(Vec3{-2, 0.9f, 201});
    frames(3);
    // The cars start 1 m apart, and parting adds at least 50 m: moving the rear one leaves a gap
    // of 49 or more, moving the front one 51 or more. The limit of 40 leaves room for driving.
    EXPECT_GT(std::abs(a.transform().position().z - b.transform().position().z), 40);
    EXPECT_GE(std::max(a.transform().position().z, b.transform().position().z), 250);
}

TEST_F(TrafficTest, APoolWithoutLanesOrTemplatesSaysSoOnceAndStaysIdle) {
    for (const bool lanes : {false, true}) {
        startEngine();
        loadHighway(R"({"name": "Traffic"})");
        TrafficPooling* pool = object("Traffic").addComponent<TrafficPooling>();
        pool->player = &playerT();
        // Just one of the two lists is filled, and the player is set in both cases, so the warning
        // must name the list left empty.
        if (lanes) pool->trafficCarsSpawnLines.emplace_back(&object("Lane A").transform());
        else pool->trafficCars.emplace_back(&object("Lane B"));
        const size_t before = engine->world().objects().size();
        pool->Initializing();
        frames(3);
        EXPECT_EQ(engine->world().objects().size(), before);
        EXPECT_EQ(logCount(lanes ? "traffic pool has no traffic car templates" : "traffic pool has no lane markers"), 1);
        TrafficPooling::RePositionObjects(&object("Lane B"));  // no lanes: nothing moves, nothing breaks
    }
}

}  // namespace
}  // namespace hunt::test
