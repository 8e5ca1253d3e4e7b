/*
 * Checks the switcher that moves play between a vehicle, a first-person hunter and a third-person
 * character. The fixture builds these players, their cameras and panels by hand and wires them
 * into the manager, which stays inactive until begin() so that a test can first alter a setting or
 * add a component. Each switch is then judged by object states, camera far planes and positions.
 * Positions differ from player to player, so a wrong source or offset shows in the numbers.
 * Parking the hunter after a switch to third person is delayed, so several tests step time before
 * they look.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "levels/WholeGameManager.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/render/render_types.h"

// Lets a failed position check print the position (found by argument-dependent lookup).
namespace glm {
// Static, so this definition stays private to this source file and cannot clash with another one
// at link time.
static std::ostream& operator<<(std::ostream& os, const vec3& v) { return os << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
}  // namespace glm

namespace hunt::test {
namespace {

// A hunting level's three players side by side, with the switcher created inactive so that its
// settings are in place before its first frame.
class WholeGameManagerTest : public GameTest {
protected:
    // The coordinates are chosen to be told apart: the character at (10, 0, 20) is the origin for
    // vehicle and hunter placement, and the park at y = -500 cannot be mistaken for a place in
    // play.
    void SetUp() override {
        GameTest::SetUp();
        World& w = engine->world();
        car = w.createObject("Vehicle");
        car->transform().setPosition({40, 0, 0});
        vehicleCam = w.createObject("VehicleCam");
        canvas = w.createObject("VehicleCanvis");
        hunter = w.createObject("FPS");
        hunter->transform().setPosition({7, 3, 7});
        input = hunter->addComponent<FPSInputControl>();
        viewCam = w.createObject("FPSCam")->addComponent<Camera>();
        gunCam = w.createObject("GunCam")->addComponent<Camera>();
        fpsPanel = w.createObject("FPSPanel");
        tpsPanel = w.createObject("TPSPanel");
        character = w.createObject("TPS");
        character->transform().setPosition({10, 0, 20});
        park = w.createObject("offPlayer");
        park->transform().setPosition({0, -500, 0});
        spawn = w.createObject("FPSSpawn");

        GameObject* o = w.createObject("GameManager");
        o->setActive(false);
        manager = o->addComponent<WholeGameManager>();
        manager->vehicle = car;
        manager->VehicleCam = vehicleCam;
        manager->VehicleCanvis = canvas;
        manager->FPS = hunter;
        manager->FPSCam = &viewCam->gameObject();
        manager->GunCam = &gunCam->gameObject();
        manager->FPSPanel = fpsPanel;
        manager->TPSPanel = tpsPanel;
        manager->TPS = character;
        manager->offPlayer = &park->transform();
        manager->FPSSpawn = &spawn->transform();
    }
    // Activates the manager and runs its first frame, which enters vehicle mode. That moves the
    // car and parks the hunter, so positions a test wants to keep for those two must be set after
    // this call.
    void begin() {
        manager->gameObject().setActive(true);
        frames(1);
    }

    /// What the mode summary lists, read off the scene.
    struct Mode {
        bool vehicle, vehicleCam;
        float viewFar, gunFar;
        bool input, canvas, fpsPanel, tpsPanel, character;
        Vec3 hunterAt;
        // Compares every field, the floats and the position exactly, so one wrong state fails the
        // whole row. The rows can be exact because the values are assigned settings or sums of
        // small whole numbers.
        bool operator==(const Mode&) const = default;
    };
    Mode mode() const {
        // Filled by position, so this order must match the declaration order in Mode; two swapped
        // booleans would still compile.
        return {car->activeSelf(),       vehicleCam->activeSelf(), viewCam->farClipPlane, gunCam->farClipPlane,
                input->enabled(),        canvas->activeSelf(),     fpsPanel->activeSelf(),  tpsPanel->activeSelf(),
                character->activeSelf(), hunter->transform().position()};
    }

    // Plain pointers to objects held by the world, assigned in SetUp and valid only while the
    // world keeps those objects.
    GameObject *car, *vehicleCam, *canvas, *hunter, *fpsPanel, *tpsPanel, *character, *park, *spawn;
    Camera *viewCam, *gunCam;
    FPSInputControl* input;
    WholeGameManager* manager;
};

TEST_F(WholeGameManagerTest, EachModeSetsTheWholeSummaryRow) {
    begin();
    const Vec3 parked{0, -500, 0};
    // The hunter enters first person 1 m along x from the character, here at (11, 0, 20).
    const Vec3 besideCharacter = Vec3{10, 0, 20} + Vec3{1, 0, 0};
    // Outside first person the hunter's two cameras are cut to far planes of 0.4 and 0.2, and
    // first person restores 12000 and 15. The rows therefore check the clip distances, not whether
    // the camera objects are active.
    const Mode vehicleRow{true, true, 0.4f, 0.2f, false, true, false, false, false, parked};
    const Mode fpsRow{false, false, 12000, 15, true, false, true, false, false, besideCharacter};
    const Mode tpsRow{false, false, 0.4f, 0.2f, false, false, false, true, true, parked};

    // The level begins in the vehicle, which stands 5 m along x and 1 m above the character.
    EXPECT_TRUE(mode() == vehicleRow) << hunter->transform().position();
    // From the character at (10, 0, 20): 10 + 5, 0 + 1 and 20, replacing the x = 40 given in
    // SetUp.
    EXPECT_EQ(car->transform().position(), (Vec3{15, 1, 20}));

    manager->FPSMode();
    EXPECT_TRUE(mode() == fpsRow);

    manager->TPSMode();
    EXPECT_EQ(hunter->transform().position(), besideCharacter);  // parked only after the wait
    seconds(0.2);
    EXPECT_TRUE(mode() == tpsRow) << hunter->transform().position();

    // Compared with no time step in between: entering the vehicle parks the hunter at once, unlike
    // the switch to third person.
    manager->VehicleMode();
    EXPECT_TRUE(mode() == vehicleRow);
}

TEST_F(WholeGameManagerTest, VehicleModeOnAnActiveVehicleLeavesItsCameraButStillMovesIt) {
    begin();
    // The vehicle is already active from begin(), so the camera is switched off by hand to see
    // whether the call turns it on again. The placement is not tied to that condition: (1, 2, 3)
    // plus (5, 1, 0) gives (6, 3, 3).
    vehicleCam->setActive(false);
    car->transform().setPosition({99, 0, 99});
    character->transform().setPosition({1, 2, 3});
    manager->VehicleMode();
    EXPECT_FALSE(vehicleCam->activeSelf());
    EXPECT_EQ(car->transform().position(), (Vec3{6, 3, 3}));
}

TEST_F(WholeGameManagerTest, APendingParkingStillParksTheHunterAfterASwitchToFirstPerson) {
    begin();
    manager->TPSMode();
    frames(2);  // 0.04 s: the parking is still pending
    // Does not cancel the parking started by the third-person switch. The hunter first lands
    // beside the character, and about 0.14 s after that switch the old timer still moves it to the
    // park.
    manager->FPSMode();
    EXPECT_EQ(hunter->transform().position(), (Vec3{11, 0, 20}));
    seconds(0.1);
    EXPECT_EQ(hunter->transform().position(), (Vec3{0, -500, 0}));
    EXPECT_TRUE(input->enabled());  // still in first person, only in the wrong place
}

TEST_F(WholeGameManagerTest, PlacementOperationsMoveBetweenThePlayers) {
    begin();
    car->transform().setPosition({3, 1, 4});
    car->transform().setRotation(angleAxis(90, {0, 1, 0}));
    // Copies the car's position and rotation to the character. The quarter turn makes a forgotten
    // rotation visible, since the character starts unrotated.
    manager->ToVehiclePos();
    EXPECT_EQ(character->transform().position(), (Vec3{3, 1, 4}));
    EXPECT_LT(quatAngle(character->transform().rotation(), car->transform().rotation()), 1e-3f);

    // Passes the pose on to the spawn point, so after both calls car, character and spawn agree.
    manager->ToFPSPos();
    EXPECT_EQ(spawn->transform().position(), (Vec3{3, 1, 4}));
    EXPECT_LT(quatAngle(spawn->transform().rotation(), car->transform().rotation()), 1e-3f);

    const Quat before = character->transform().rotation();
    hunter->transform().setPosition({-1, 0, -1});
    // Places the character 2 m along x and z from the hunter, so (-1, 0, -1) becomes (1, 0, 1).
    // Only the position changes; the rotation must remain what it was before the call.
    manager->ToTPSPos();
    EXPECT_EQ(character->transform().position(), (Vec3{1, 0, 1}));
    EXPECT_LT(quatAngle(character->transform().rotation(), before), 1e-3f);
}

TEST_F(WholeGameManagerTest, TheHunterIgnoresItsKeysWhileItsInputIsOff) {
    hunter->transform().setPosition({0, 50, 0});  // in the air: no ground below, it only falls
    auto* walker = hunter->addComponent<FPSWalker>();
    begin();
    // Both axes stay set for the rest of the test. The same mouse input that leaves yaw at 0 while
    // input is off must turn the hunter once first person enables it.
    engine->input().setAxis("Vertical", 1);
    engine->input().setAxis("Mouse X", 10);
    frames(10);
    EXPECT_FLOAT_EQ(hunter->transform().position().z, 0);
    EXPECT_FLOAT_EQ(walker->yaw, 0);
    EXPECT_LT(hunter->transform().position().y, 50);  // gravity still acts

    manager->FPSMode();
    frames(10);
    EXPECT_GT(hunter->transform().position().z, 11 + 0.1f);
    EXPECT_NE(walker->yaw, 0);
}

TEST_F(WholeGameManagerTest, MissingSettingsAreReportedOnceAndTheRestStillSwitches) {
    manager->vehicle = Ref<GameObject>();
    manager->offPlayer = Ref<Transform>();
    // Present but without a Camera, which is a different case from an empty reference and has its
    // own message.
    manager->FPSCam = engine->world().createObject("NoCamera");
    begin();
    manager->FPSMode();
    manager->TPSMode();
    // Ends in vehicle mode, so the last checks expect that row's values for the parts that are
    // still wired: canvas on, gun camera at 0.2 and input off.
    manager->VehicleMode();
    // Lets the delayed parking from the third-person switch come due while offPlayer is empty, so
    // its report is also covered by the count of one.
    seconds(0.2);
    EXPECT_EQ(logCount("[engine] GameManager: mode switcher setting vehicle is not set"), 1);
    EXPECT_EQ(logCount("[engine] GameManager: mode switcher setting offPlayer is not set"), 1);
    EXPECT_EQ(logCount("[engine] GameManager: mode switcher setting FPSCam has no camera"), 1);
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_FLOAT_EQ(gunCam->farClipPlane, 0.2f);
    EXPECT_FALSE(input->enabled());
}

}  // namespace
}  // namespace hunt::test
