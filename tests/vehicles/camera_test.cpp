// The chase camera behind a body moved at set velocities, and the orbit camera under its axes.
#include <cmath>
#include <fstream>

#include "game/game_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui.h"
#include "vehicles/CamOrbit.h"
#include "vehicles/VehicleCamera.h"

namespace hunt::test {
namespace {

// Checks two cameras in small JSON scenes that each test writes to the data folder and loads. The
// chase tests share one fixture: load() builds the car and the rig, run() holds the car at a
// velocity, and the rig is then read relative to the car. load() has to come first, because run()
// and the accessors find their objects by name. The orbit test uses the plain game fixture and
// drives its camera with mouse axes and a slider.
class ChaseCameraTest : public GameTest {
protected:
    /// A weightless car moving at `velocity` (kept every frame) and the rig bound to it.
    void load(float carYaw, bool highway = false, Vec3 carAt = {0, 0, 0}, float rigYaw = 0) {
        const auto file = data->path() / "chase.json";
        // Doubled braces are literal JSON and single pairs take the arguments in order: car
        // position, car yaw, rig yaw, highway flag. The temporary stream closes at the end of the
        // statement, so the file is complete before it is loaded.
        std::ofstream(file) << fmt::format(R"({{"objects": [
          {{"name": "Car", "position": [{}, {}, {}], "rotation": [0, {}, 0],
            "components": [{{"type": "Rigidbody", "useGravity": false, "angularDrag": 0}}, {{"type": "BoxCollider"}}]}},
          {{"name": "Rig", "position": [0, 5, -10], "rotation": [20, {}, 0],
            "components": [{{"type": "VehicleCamera", "playerCar": {{"ref": "Car"}}, "highwayCam": {}}}],
            "children": [{{"name": "Eye", "components": [{{"type": "Camera"}}]}}]}}]}})",
                                           carAt.x, carAt.y, carAt.z, carYaw, rigYaw, highway ? "true" : "false");
        engine->loadSceneFile(file);
        engine->applyPendingLoad();
    }
    void run(Vec3 velocity, double s) {
        // Adding 0.5 rounds to the nearest frame; a bare cast would drop one when the division
        // lands just below a whole number.
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) {
            component<Rigidbody>("Car").setVelocity(velocity);
            frames(1);
        }
    }
    VehicleCamera& cam() { return component<VehicleCamera>("Rig"); }
    Transform& rig() { return object("Rig").transform(); }
    Transform& car() { return object("Car").transform(); }
};

TEST_F(ChaseCameraTest, FieldOfViewWidensWithSpeedUpToFifty) {
    struct Case {
        float speed, fov;
    };
    // The expected values follow 50 + 0.4 * speed, capped at speed 50: 25 gives 60, while 50 and
    // 80 both give 70.
    for (const Case& c : {Case{0, 50}, Case{25, 60}, Case{50, 70}, Case{80, 70}}) {
        startEngine();
        load(0);
        run({0, 0, c.speed}, 0.1);
        EXPECT_NEAR(component<Camera>("Rig/Eye").fieldOfView, c.fov, 0.1f) << c.speed;
    }
}

TEST_F(ChaseCameraTest, ReversingSwingsTheCameraToTheFrontUnlessTheVehicleSaysNot) {
    for (bool reverseCam : {true, false}) {
        startEngine();
        load(0);
        cam().reverseCam = reverseCam;
        run({0, 0, -1}, 4);
        // Measured from the car, which has itself backed up about 4 m; a positive value means the
        // rig is on the side the car faces.
        const float ahead = rig().position().z - car().position().z;
        if (reverseCam) {
            EXPECT_NEAR(ahead, cam().distance, 0.5f) << "in front";
            EXPECT_LT(rig().forward().z, 0) << "looking back at the car";
        } else {
            EXPECT_NEAR(ahead, -cam().distance, 0.5f) << "behind";
            EXPECT_GT(rig().forward().z, 0);
        }
    }
}

TEST_F(ChaseCameraTest, ASlideTiltsTheTargetFarButTheCameraRollsTenDegreesAtMost) {
    load(0);
    run({20, 0, 0}, 4);
    EXPECT_NEAR(cam().tiltAngle, -35, 0.5f);
    // Euler angles may come back as 350 instead of -10, so deltaAngle turns the roll into a signed
    // value.
    EXPECT_NEAR(deltaAngle(0, rig().eulerAngles().z), -10, 0.1f);
}

TEST_F(ChaseCameraTest, TheHighwayFormStaysOnTheCentreLineAndKeepsItsRotation) {
    load(0, true, {3.5f, 0, 0});
    const Quat before = rig().rotation();
    run({0, 0, 20}, 2);
    EXPECT_FLOAT_EQ(rig().position().x, 0);
    EXPECT_NEAR(rig().position().z, car().position().z - cam().distance, 0.1f);
    // A quaternion and its negative are the same rotation, hence fabs. The dot is the cosine of
    // half the angle between them, so 0.99999 allows a turn of about half a degree.
    EXPECT_GT(std::fabs(glm::dot(before, rig().rotation())), 0.99999f);
}

TEST_F(ChaseCameraTest, AYawAcrossNorthClosesTheShortWay) {
    load(350, false, {0, 0, 0}, 10);
    run({0, 0, 0}, 0.02);
    const float yaw = rig().eulerAngles().y;
    // From 10 to 350 the short way is 20 degrees down through 0. With the next check, this leaves
    // only yaws between 5 and 10.
    EXPECT_TRUE(yaw < 10 || yaw > 340) << yaw;
    EXPECT_LT(std::fabs(deltaAngle(10, yaw)), 5) << "moved a little towards 350, not round through 180";
}

TEST_F(GameTest, OrbitCameraJumpsToItsAnglesWithinItsLimits) {
    const auto file = data->path() / "orbit.json";
    // The slider runs from 0 to 200, wider than the camera's own 5 to 50, so the distances below
    // test the camera's limits and not the slider's.
    std::ofstream(file) << R"({"objects": [
      {"name": "Target", "position": [1, 0, 2]},
      {"name": "Zoom", "components": [{"type": "Slider", "minValue": 0, "maxValue": 200, "value": 30}]},
      {"name": "Orbit", "position": [0, 10, -10], "components": [{"type": "Camera"},
        {"type": "CamOrbit", "target": {"ref": "Target"}, "ZoomSlider": {"ref": "Zoom", "component": "Slider"}}]}]})";
    engine->loadSceneFile(file);
    engine->applyPendingLoad();
    Transform& orbit = object("Orbit").transform();
    const Vec3 target{1, 0, 2};
    frames(1);
    EXPECT_NEAR(distance(orbit.position(), target), 30, 0.01f);

    engine->input().setAxis("Mouse Y", -100);  // far up: held at the top
    component<Slider>("Zoom").value = 120;     // far out: held at the limit
    frames(1);
    EXPECT_NEAR(orbit.eulerAngles().x, 80, 0.1f);
    EXPECT_NEAR(distance(orbit.position(), target), 50, 0.01f);

    engine->input().setAxis("Mouse Y", 100);
    engine->input().setAxis("Mouse X", 18);  // 90 degrees round
    component<Slider>("Zoom").value = 1;
    // Taken before the frame, so the turn is measured from the current yaw: 18 units must add 90
    // degrees, 5 per unit.
    const float yaw = orbit.eulerAngles().y;
    frames(1);
    EXPECT_NEAR(deltaAngle(0, orbit.eulerAngles().x), -20, 0.1f);
    EXPECT_NEAR(deltaAngle(yaw, orbit.eulerAngles().y), 90, 0.1f);
    EXPECT_NEAR(distance(orbit.position(), target), 5, 0.01f);
}

}  // namespace
}  // namespace hunt::test
