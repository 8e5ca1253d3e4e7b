// Sirens, the horn button and the helicopter's skids.
#include <fstream>

#include "game/game_fixture.h"
#include "platform/audio/audio.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/render_types.h"
#include "platform/runtime/resources.h"
#include "vehicles/ButtonSiren.h"
#include "vehicles/LightsSiren.h"

namespace hunt::test {
namespace {

class SirenTest : public GameTest {
protected:
    void load(bool siren, bool flash) {
        const auto file = data->path() / "siren.json";
        std::ofstream(file) << fmt::format(R"({{"objects": [{{"name": "Car", "components": [
            {{"type": "LightsSiren", "sirenOn": {}, "flashLightsOn": {},
              "lightGroup1": [{{"ref": "Car/Red", "component": "Light"}}],
              "lightGroup2": [{{"ref": "Car/Blue", "component": "Light"}}],
              "headLights": [{{"ref": "Car/Head", "component": "Light"}}]}}],
            "children": [{{"name": "Red", "components": [{{"type": "Light"}}]}},
                         {{"name": "Blue", "components": [{{"type": "Light"}}]}},
                         {{"name": "Head", "components": [{{"type": "Light"}}]}}]}}]}})",
                                           siren, flash);
        engine->loadSceneFile(file);
        engine->applyPendingLoad();
    }
    /// Runs to game time `t` in one last step that starts from a middle intensity: a group driven
    /// on reaches 3, one driven off falls to 0 (steps this long saturate both ramps), and a group
    /// left alone keeps 1.5.
    void at(double t) {
        while (engine->time().time < t - 0.3) engine->frame(0.2);  // leaves a last step of 0.1 to 0.3 s
        for (const char* l : {"Car/Red", "Car/Blue", "Car/Head"}) component<Light>(l).intensity = 1.5f;
        engine->frame(t - engine->time().time);
    }
    float level(const char* light) { return component<Light>(light).intensity; }
};

TEST_F(SirenTest, TheSirenStrobesTheGroupsInTurnAndFlashesTheHeadlightsEveryFourSeconds) {
    struct Case {
        double t;
        float red, blue, head;
    };
    // 1.5: not driven. Group 2 is only driven while group 1 is off. 4.06 rather than 4.05: 20 × 4.05
    // sits on a tick boundary that the summed game clock may reach from either side.
    for (const Case& c : {Case{0.16, 3, 1.5f, 0}, Case{1.21, 0, 3, 0}, Case{1.16, 0, 0, 0}, Case{4.06, 3, 1.5f, 3},
                          Case{4.16, 0, 0, 0}}) {
        startEngine();
        load(true, false);
        at(c.t);
        EXPECT_FLOAT_EQ(level("Car/Red"), c.red) << c.t;
        EXPECT_FLOAT_EQ(level("Car/Blue"), c.blue) << c.t;
        EXPECT_FLOAT_EQ(level("Car/Head"), c.head) << c.t;
    }
}

TEST_F(SirenTest, TheFlashPatternRunsAfterTheSirenAndMayOverrideGroupOne) {
    struct Case {
        bool siren;
        double t;
        float red;
    };
    // Tick 20 (1.0 s) drives group 1 on, odd ticks drive it off, other even ticks leave it.
    for (const Case& c : {Case{false, 1.02, 3}, Case{false, 1.07, 0}, Case{false, 1.12, 1.5f}, Case{true, 1.02, 3}}) {
        startEngine();
        load(c.siren, true);
        at(c.t);
        EXPECT_FLOAT_EQ(level("Car/Red"), c.red) << c.siren << " " << c.t;
    }
}

TEST_F(GameTest, TheHornButtonFindsThePlayersVehicleAndBlowsItsHorn) {
    const auto file = data->path() / "horn.json";
    std::ofstream(file) << R"({"objects": [{"name": "Button", "components": [{"type": "ButtonSiren"}]}]})";
    engine->loadSceneFile(file);
    engine->applyPendingLoad();
    component<ButtonSiren>("Button").Horn();  // no vehicle: nothing happens
    GameObject* car = engine->instantiate(*engine->resources().loadTemplate("PlayerVehicles/PD"), Vec3(0, 5, 0));
    frames(1);
    component<ButtonSiren>("Button").Horn();
    EXPECT_EQ(component<ButtonSiren>("Button").playerCar.get(), car);
    EXPECT_TRUE(engine->world().findPath("PD/Sounds/Horn")->getComponent<AudioSource>()->isPlaying());
}

class SkidTest : public GameTest {
protected:
    GameObject& chopper(bool ground) {
        const auto file = data->path() / "skids.json";
        std::ofstream(file) << (ground ? R"({"objects": [{"name": "Ground", "position": [0, -0.5, 0],
                                            "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]}]})"
                                       : R"({"objects": []})");
        engine->loadSceneFile(file);
        engine->applyPendingLoad();
        return *engine->instantiate(*engine->resources().loadTemplate("PlayerVehicles/Chopper"), Vec3(0, ground ? 0.1f : 50, 0));
    }
};

TEST_F(SkidTest, OnTheGroundTheSkidRestsOneRadiusAboveTheContact) {
    GameObject& c = chopper(true);
    seconds(2);
    auto* wheel = engine->world().findPath("Chopper/Wheels/FL")->getComponent<WheelCollider>();
    ASSERT_TRUE(wheel->isGrounded());
    EXPECT_NEAR(engine->world().findPath("Chopper/Model/Skid Left")->transform().position().y, wheel->radius, 0.02f);
    for (WheelCollider* w : c.getComponentsInChildren<WheelCollider>()) EXPECT_FLOAT_EQ(w->brakeTorque, 100);
}

TEST_F(SkidTest, InTheAirTheSkidHangsAtFullTravelAndTheBrakesStayOn) {
    GameObject& c = chopper(false);
    frames(1);
    auto* wheel = engine->world().findPath("Chopper/Wheels/FL")->getComponent<WheelCollider>();
    for (WheelCollider* w : c.getComponentsInChildren<WheelCollider>()) w->brakeTorque = 0;
    frames(1);
    const Vec3 mount = wheel->transform().transformPoint(wheel->center);
    EXPECT_NEAR(engine->world().findPath("Chopper/Model/Skid Left")->transform().position().y,
                mount.y - wheel->suspensionDistance, 0.01f);
    for (WheelCollider* w : c.getComponentsInChildren<WheelCollider>()) EXPECT_FLOAT_EQ(w->brakeTorque, 100);
}

}  // namespace
}  // namespace hunt::test
