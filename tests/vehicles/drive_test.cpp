// Every vehicle of the catalogue, driven through the same controls the player uses: it must pull
// away, cover ground, turn, come to rest and back up on flat ground without rolling over.
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "game/game_fixture.h"
#include "platform/input/input.h"
#include "platform/packages/vehicle/car_controller.h"
#include "platform/packages/vehicle/chopper_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/resources.h"
#include "vehicles/VehicleList.h"

namespace hunt::test {
namespace {

class DriveTest : public GameTest, public ::testing::WithParamInterface<int> {
protected:
    GameObject& spawn(int index) {
        engine->loadSceneFile(std::filesystem::path(HUNT_TEST_DIR) / "vehicles" / "scenes" / "flat_ground.json");
        engine->applyPendingLoad();
        GameObject* templ = engine->resources().loadTemplate(VehicleList::resourceName(index));
        GameObject* car = engine->instantiate(*templ, Vec3(0, 0.2f, 0), Quat(1, 0, 0, 0));
        seconds(1.5);  // settles on its wheels
        return *car;
    }
    void pedals(float vertical, float horizontal, bool handbrake = false) {
        engine->input().setAxis("Vertical", vertical);
        engine->input().setAxis("Horizontal", horizontal);
        engine->input().setKey("Space", handbrake);
    }
    /// Runs `s` seconds and gives the largest tilt of the vehicle's up axis from vertical, degrees.
    float drive(const GameObject& o, double s) {
        float worst = 0;
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5); ++i) {
            frames(1);
            worst = std::max(worst, std::acos(std::clamp(o.transform().up().y, -1.0f, 1.0f)) * kRadToDeg);
        }
        return worst;
    }
    static float yaw(const GameObject& o) { return o.transform().eulerAngles().y; }
    static float speed(const GameObject& o) { return glm::length(o.getComponent<Rigidbody>()->velocity()); }
};

TEST_P(DriveTest, DrivesTurnsStopsAndReverses) {
    GameObject& car = spawn(GetParam());
    const bool chopper = car.getComponent<ChopperController>() != nullptr;
    ASSERT_TRUE(chopper || car.getComponent<CarController>());
    const Vec3 start = car.transform().position();
    if (!chopper) {
        EXPECT_NEAR(start.y, 0, 0.25f) << "rests on its wheels";
    }
    const float maxTilt = chopper ? 30.0f : 15.0f;

    pedals(1, 0);
    EXPECT_LT(drive(car, chopper ? 9 : 8), maxTilt) << "pulling away";
    const Vec3 ahead = car.transform().position();
    EXPECT_GT(ahead.z - start.z, 50.0f) << "forwards";
    EXPECT_LT(std::fabs(ahead.x - start.x), 5.0f) << "straight";

    pedals(chopper ? 0 : 0.6f, 1);
    const float before = yaw(car);
    EXPECT_LT(drive(car, 2), maxTilt) << "turning at speed";
    EXPECT_GT(deltaAngle(before, yaw(car)), 20.0f) << "turns right";

    // Brake until nearly still, then let go (a helicopter holds a hover on the handbrake).
    if (chopper) pedals(0, 0, true);
    else pedals(-1, 0);
    int frame = 0;
    while (speed(car) > 1.0f && frame++ < 1000) frames(1);
    EXPECT_LT(frame, 1000) << "brakes";
    if (!chopper) pedals(0, 0);
    seconds(2);
    EXPECT_LT(speed(car), 0.3f) << "stops";

    const Vec3 stopped = car.transform().position();
    const Vec3 back = -car.transform().forward();
    pedals(-1, 0);
    EXPECT_LT(drive(car, 3), maxTilt) << "reversing";
    EXPECT_GT(glm::dot(car.transform().position() - stopped, back), 3.0f) << "reverses";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, DriveTest, ::testing::Range(0, VehicleList::kCount),
                         [](const auto& info) { return std::string(VehicleList::resourceName(info.param)).substr(15); });

}  // namespace
}  // namespace hunt::test

namespace hunt::test {
namespace {

// The steering control: "ControllerType" 1 steers by tilt (the "Tilt" axis headless), the
// messages switch between the two, and a display copy ignores every control.
TEST_F(DriveTest, TiltSteersWhenChosenAndTheMessagesSwitchControls) {
    store().setInt("ControllerType", 1);
    GameObject& car = spawn(0);
    auto& controller = *car.getComponent<CarController>();
    EXPECT_TRUE(controller.useAccelerometer);
    engine->input().setAxis("Tilt", -0.8f);
    frames(1);
    EXPECT_FLOAT_EQ(controller.input().steer, -0.8f);

    engine->sendMessage(&car, "DisableAccelerometer");
    frames(1);
    EXPECT_FLOAT_EQ(controller.input().steer, 0) << "the keypad ignores tilt";
    pedals(0, 1);
    frames(1);
    EXPECT_FLOAT_EQ(controller.input().steer, 1);

    engine->sendMessage(&car, "DisableController");
    pedals(1, 1);
    const Vec3 at = car.transform().position();
    seconds(2);
    EXPECT_LT(distance(car.transform().position(), at), 0.2f);
}

}  // namespace
}  // namespace hunt::test
