// Driving in the window: the keys and the on-screen pads move the car, and the night drive's
// trails and lens flares are drawn (the flares only while the option is on).
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/store/settings_store.h"
#include "platform/ui/canvas_layout.h"
#include "platform/window/scene_renderer.h"
#include "window_fixture.h"

namespace hunt::test {
namespace {

class DrivingWindowTest : public WindowTest {
protected:
    /// Opens `scene` with vehicle `car` chosen and the lens-flare option `flares`.
    void drive(const std::string& scene, int car, int flares) {
        {
            Engine setup(EngineOptions{HUNT_CONTENT_DIR, dataDir(), 1, false});
            setup.store().setInt("CarIndex", car);
            setup.store().setInt("LensFlares", flares);
            setup.store().save();
        }
        open(scene);
        frames(5);
    }
    GameObject& car() { return *engine().findWithTag("Player"); }
    /// Steps `n` frames of 50 ms: software drawing is slow, and the car needs game time to move.
    void drive(int n) {
        for (int i = 0; i < n; ++i) window->step(0.05);
    }
};

TEST_F(DrivingWindowTest, TheUpKeyDrivesAndTheRightKeySteers) {
    drive("FreeRoam", 0, 0);
    const Vec3 start = car().transform().position();
    window->postKey("W", true);
    drive(40);
    EXPECT_GT(car().transform().position().z - start.z, 10.0f);
    window->postKey("D", true);
    const float yaw = car().transform().eulerAngles().y;
    drive(20);
    EXPECT_GT(deltaAngle(yaw, car().transform().eulerAngles().y), 10.0f);
    window->postKey("W", false);
    window->postKey("D", false);
    keep(shot(), "driving_free_roam");
}

TEST_F(DrivingWindowTest, HoldingTheOnScreenThrottleDrives) {
    drive("FreeRoam", 3, 0);
    const Vec3 start = car().transform().position();
    const Screen& s = engine().screen();
    const Vec2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
    const auto rect = screenRectOf(*engine().find("Canvas/Gameplay/Controls/Throttle"), screen);
    ASSERT_TRUE(rect);
    const Vec2 pad{rect->center().x, screen.y - rect->center().y};  // the window counts from the top
    window->postMouseMove(pad);
    window->postMouseButton(pad, true);
    drive(40);
    window->postMouseButton(pad, false);
    EXPECT_GT(car().transform().position().z - start.z, 5.0f);
}

TEST_F(DrivingWindowTest, NightTrailsAreDrawnBehindTheCar) {
    drive("Town_Highway_Night", 2, 1);
    window->postKey("W", true);
    drive(20);
    keep(shot(), "night_highway");
    EXPECT_GT(window->stats().trails, 0);
}

TEST_F(DrivingWindowTest, TheSunGlaresOnlyWhileLensFlaresAreOn) {
    for (int flares : {1, 0}) {
        window.reset();
        drive("FreeRoam", 0, flares);
        // A low sun straight ahead of the camera, shining back at it.
        engine().find("Sun")->transform().setEulerAngles({1, 180, 0});
        keep(shot(), flares ? "flares_on" : "flares_off");
        if (flares) {
            EXPECT_GT(window->stats().flares, 0);
        } else {
            EXPECT_EQ(window->stats().flares, 0);
        }
    }
}

}  // namespace
}  // namespace hunt::test
