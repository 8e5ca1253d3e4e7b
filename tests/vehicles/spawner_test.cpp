// The start of a driving scene: which vehicle appears, what it and the scene are dressed with,
// and which play counter moves.
#include <algorithm>
#include <fstream>

#include "platform/physics/rigidbody.h"
#include "platform/render/render_types.h"
#include "platform/render/trail_renderer.h"
#include "vehicles/VehicleCamera.h"
#include "vehicles/VehicleCameraConfig.h"
#include "vehicles/vehicles_fixture.h"

namespace hunt::test {
namespace {

using SpawnerTest = DrivingTest;

// Picks the headlights out of the car's lights by exact object name. A car without any gives an
// empty list, and a loop over that would pass without checking anything, so the day and night
// tests first assert that there are two.
std::vector<Light*> headlights(GameObject& car) {
    std::vector<Light*> out;
    for (Light* l : car.getComponentsInChildren<Light>(true))
        if (l->gameObject().name == "Head light") out.push_back(l);
    return out;
}

TEST_F(SpawnerTest, EachStartCountsOnePlayOfItsOwnType) {
    struct Case {
        const char* gameType;
        int freeRoam, highway, arena;
    };
    // Each row adds one to a single counter and nothing to the other two.
    for (const Case& c : {Case{"freeRoamMode", 1, 0, 0}, Case{"highwayMode", 0, 1, 0}, Case{"arenaMode", 0, 0, 1}}) {
        startEngine();
        // The counters start at different values, so a start that wrote one counter's value into
        // another would show.
        store().setInt("FreeRoamPlays", 4);
        store().setInt("TotalHighwayPlays", 5);
        store().setInt("TotalArenaPlays", 6);
        loadDriving(c.gameType, "day");
        EXPECT_EQ(store().getInt("FreeRoamPlays"), 4 + c.freeRoam) << c.gameType;
        EXPECT_EQ(store().getInt("TotalHighwayPlays"), 5 + c.highway) << c.gameType;
        EXPECT_EQ(store().getInt("TotalArenaPlays"), 6 + c.arena) << c.gameType;
        EXPECT_FLOAT_EQ(engine->time().timeScale, 1.2f);
    }
}

TEST_F(SpawnerTest, TheStoredVehicleStandsOnTheSpawnerAndTheChaseCameraTakesItsSettings) {
    // The index is stored before the scene loads, because the spawner chooses the vehicle as the
    // scene starts.
    store().setInt("CarIndex", 3);
    loadDriving("freeRoamMode", "day");
    GameObject* car = player();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "Sahin");
    EXPECT_EQ(engine->countWithTag("Player"), 1);
    const VehicleCamera& cam = component<VehicleCamera>("Main Camera");
    EXPECT_EQ(cam.playerCar.get(), &car->transform());
    const VehicleCameraConfig* config = car->getComponent<VehicleCameraConfig>();
    ASSERT_NE(config, nullptr);
    // The expected values are read from the vehicle's own config, so retuning that vehicle does
    // not break the test.
    EXPECT_FLOAT_EQ(cam.distance, config->distance);
    EXPECT_FLOAT_EQ(cam.height, config->height);
}

TEST_F(SpawnerTest, HighwayBindsTheFixedCameraPushesTheCarAndSaysWhichPoolsAreMissing) {
    loadDriving("highwayMode", "day");
    const VehicleCamera& cam = component<VehicleCamera>("Main Camera");
    EXPECT_EQ(cam.playerCar.get(), &player()->transform());
    // On the highway the camera takes these fixed values, whereas free roam copies them from the
    // vehicle.
    EXPECT_FLOAT_EQ(cam.distance, 6.5f);
    EXPECT_FLOAT_EQ(cam.height, 7.5f);
    EXPECT_FALSE(cam.reverseCam);
    frames(1);
    EXPECT_GT(player()->getComponent<Rigidbody>()->velocity().z, 3.0f) << "pushed down the road";
    // The driving scene contains none of these pools, so each must be named once in the log while
    // the rest of the start still goes through.
    for (const char* pool : {"RoadPooling", "TrafficPooling", "CoinsPooling"})
        EXPECT_EQ(logCount(fmt::format("the scene has no {}", pool)), 1) << pool;
}

TEST_F(SpawnerTest, ArenaLeavesTheChaseCameraUnbound) {
    loadDriving("arenaMode", "day");
    // The camera exists in the arena scene too; a null here shows that the spawner left it alone.
    EXPECT_EQ(component<VehicleCamera>("Main Camera").playerCar.get(), nullptr);
}

TEST_F(SpawnerTest, AnIndexOutsideTheCatalogueSpawnsVehicleZeroWithOneWarning) {
    // The catalogue runs from 0 to 10, so -1 and 11 lie just outside its two ends and 400 lies far
    // beyond.
    for (int index : {-1, 11, 400}) {
        // A new engine for each index also starts a new log, so the count of one warning belongs
        // to this index alone.
        startEngine();
        store().setInt("CarIndex", index);
        loadDriving("freeRoamMode", "day");
        // An assertion that stops the test, because the next line dereferences the player.
        ASSERT_NE(player(), nullptr) << index;
        EXPECT_EQ(player()->name, "Travis") << index;
        EXPECT_EQ(logCount(fmt::format("CarIndex {} has no vehicle", index)), 1) << index;
    }
    startEngine();  // a first run: no key at all is vehicle 0, and nothing to warn about
    loadDriving("freeRoamMode", "day");
    EXPECT_EQ(player()->name, "Travis");
    EXPECT_EQ(logCount("has no vehicle"), 0);
}

TEST_F(SpawnerTest, TheHelicopterClearsThePlatformsOnlyInFreeRoam) {
    struct Case {
        int car;
        const char* gameType;
        bool platformsStay;
    };
    // Each of the last two rows changes one condition of the first: another vehicle in free roam,
    // then the same vehicle on the highway. Only both conditions together clear the platforms.
    for (const Case& c : {Case{8, "freeRoamMode", false}, Case{0, "freeRoamMode", true}, Case{8, "highwayMode", true}}) {
        startEngine();
        store().setInt("CarIndex", c.car);
        loadDriving(c.gameType, "day");
        // The group is switched off rather than destroyed, so it can still be looked up by name.
        EXPECT_EQ(object("Platforms").activeSelf(), c.platformsStay) << c.car << " " << c.gameType;
    }
}

TEST_F(SpawnerTest, DayTurnsTrailsAndHeadlightsOff) {
    store().setInt("CarIndex", 2);
    loadDriving("freeRoamMode", "day");
    GameObject& car = *player();
    const auto trails = car.getComponentsInChildren<TrailRenderer>(true);
    // Without this, a vehicle with no trails would pass the loop below unchecked.
    ASSERT_FALSE(trails.empty());
    for (TrailRenderer* t : trails) EXPECT_FALSE(t->enabled());
    ASSERT_EQ(headlights(car).size(), 2u);
    for (Light* l : headlights(car)) {
        // By day the light component stays on the car and only its intensity drops to 0.
        EXPECT_FLOAT_EQ(l->intensity, 0);
        EXPECT_EQ(l->transform().childCount(), 1) << "only its lamp, no light shaft";
    }
}

TEST_F(SpawnerTest, NightLightsTheHeadlightsWithOneShaftEachAndTurnsTrailsOn) {
    store().setInt("CarIndex", 2);
    loadDriving("highwayMode", "night");
    GameObject& car = *player();
    for (TrailRenderer* t : car.getComponentsInChildren<TrailRenderer>(true)) EXPECT_TRUE(t->enabled());
    ASSERT_EQ(headlights(car).size(), 2u);
    for (Light* l : headlights(car)) {
        EXPECT_FLOAT_EQ(l->intensity, 1);
        // Shafts are counted by name because the headlight also has its lamp as a child. The count
        // must be exactly one, so a shaft added twice fails as well as a missing one.
        int shafts = 0;
        for (int i = 0; i < l->transform().childCount(); ++i)
            if (l->transform().child(i)->gameObject().name == "LightShaft") ++shafts;
        EXPECT_EQ(shafts, 1);
    }
}

TEST_F(SpawnerTest, LensFlaresOffStripsEveryFlareAndFlareLayer) {
    store().setInt("LensFlares", 0);
    loadDriving("freeRoamMode", "night");
    // This covers every light in the scene, both the street lamp, which is written with a flare,
    // and the lights on the spawned car.
    for (Light* l : engine->findAll<Light>()) EXPECT_FALSE(l->flare) << l->gameObject().name;
    for (FlareLayer* f : engine->findAll<FlareLayer>()) EXPECT_FALSE(f->enabled());

    // The same scene with the setting on is the control: it shows that the flares were there to
    // strip and that the setting decides.
    startEngine();
    store().setInt("LensFlares", 1);
    loadDriving("freeRoamMode", "night");
    EXPECT_TRUE(component<Light>("Street Lamp").flare);
    EXPECT_TRUE(component<FlareLayer>("Main Camera").enabled());
    const auto lights = headlights(*player());
    EXPECT_TRUE(std::all_of(lights.begin(), lights.end(), [](Light* l) { return l->flare; }));
}

}  // namespace
}  // namespace hunt::test

namespace hunt::test {
namespace {

TEST_F(SpawnerTest, CheckReportsAVehicleTheChaseCameraCannotFilm) {
    const auto file = data->path() / "no_config.json";
    // The kart has a body, a controller and a wheel that its reference can resolve to, but no
    // camera config, which is the lack this test is after.
    std::ofstream(file) << R"({"objects": [{"name": "Kart", "components": [
        {"type": "Rigidbody", "mass": 300},
        {"type": "CarController", "rearWheels": [{"ref": "Kart/Wheel", "component": "WheelCollider"}]}],
      "children": [{"name": "Wheel", "components": [{"type": "WheelCollider"}]}]}]})";
    // If the load succeeds this stays empty, the search below finds nothing and the test fails.
    std::string error;
    try {
        // Both calls sit inside the try, so the test holds whichever of them reports the fault.
        engine->loadSceneFile(file);
        engine->applyPendingLoad();
    } catch (const ContentError& e) {
        error = e.what();
    }
    EXPECT_NE(error.find("needs a VehicleCameraConfig"), std::string::npos) << error;
}

}  // namespace
}  // namespace hunt::test
