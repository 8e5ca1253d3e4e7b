// The on-foot camera driving the main camera round a walking hunter: the camera key's tap and
// hold, the orbit's limits and zoom, walls, the pause, the landing dip, the lean and the roll.
#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/game_fixture.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_visible_body.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/fps_weapon_sway.h"
#include "platform/physics/collider.h"
#include "platform/render/render_types.h"
#include "vehicles/CameraControl.h"

namespace hunt::test {
namespace {

// A hunter standing on flat ground, facing +Z, with the main camera's control and a gun.
constexpr const char* kScene = R"({ "objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
  {"name": "Player", "tag": "Player", "position": [0, 1, 0], "components": [
    {"type": "FPSPlayer"}, {"type": "FPSInputControl"},
    {"type": "CapsuleCollider", "radius": 0.4, "height": 2}, {"type": "Rigidbody", "isKinematic": true},
    {"type": "FPSWalker", "view": {"ref": "Main Camera"}, "leanObj": {"ref": "Player/Head"}},
    {"type": "FPSVisibleBody", "body": {"ref": "Player/Body"}, "weapons": {"ref": "Main Camera/Weapons"}}],
   "children": [
    {"name": "Body", "components": [{"type": "MeshRenderer", "mesh": "Capsule"}]},
    {"name": "Head", "components": [{"type": "SphereCollider", "radius": 0.2, "isTrigger": true}]}]},
  {"name": "Main Camera", "tag": "MainCamera", "components": [
    {"type": "Camera"},
    {"type": "CameraControl", "playerObj": {"ref": "Player"}, "weaponObj": {"ref": "Main Camera/Weapons"}, "clipMask": 1}],
   "children": [
    {"name": "Weapons", "position": [0.2, -0.2, 0.4], "components": [{"type": "FPSWeaponSway"}], "children": [
      {"name": "Gun", "components": [{"type": "MeshRenderer", "mesh": "Box"},
                                     {"type": "FPSWeapon", "range": 200, "muzzleFlash": {"ref": "Main Camera/Weapons/Gun/Flash"}}],
       "children": [{"name": "Flash", "components": [{"type": "Light", "lightType": "Point"}]}]}]}]}
] })";

class CameraControlTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const auto file = data->path() / "onfoot.json";
        std::ofstream(file) << kScene;
        engine->loadSceneFile(file);
        engine->applyPendingLoad();
        frames(60);  // past the first second's quick roll return and the opening snap
    }
    CameraControl& cam() { return component<CameraControl>("Main Camera"); }
    FPSWalker& walker() { return component<FPSWalker>("Player"); }
    Transform& view() { return object("Main Camera").transform(); }
    Input& in() { return engine->input(); }
    void key(const std::string& k, bool held) { in().setKey(k, held); }
    void tap() {
        key("Camera", true);
        frames(1);
        key("Camera", false);
        frames(1);
    }
    /// The orbit's pivot: the hunter's centre raised by the height offset.
    Vec3 pivot() { return object("Player").transform().position() + Vec3(0, cam().offsetAmt.y * 1.25f, 0); }
    GameObject& wall(Vec3 at, Vec3 size) {
        GameObject* w = engine->world().createObject("Wall");
        w->transform().setPosition(at);
        w->addComponent<BoxCollider>()->size = size;
        return *w;
    }
};

TEST_F(CameraControlTest, TheCameraSitsAtTheEyesAndTheWalkerLeavesTheViewToIt) {
    EXPECT_TRUE(walker().viewPlacedElsewhere);
    EXPECT_FALSE(cam().thirdPersonActive);
    const Vec3 eye = walker().eyePosition();
    EXPECT_NEAR(distance(view().position(), eye), 0, 0.01f);
    // Facing where the walker looks.
    walker().yaw = 90;
    frames(2);
    EXPECT_NEAR(view().forward().x, 1, 0.01f);
    // Walking, the view follows with a short lag and lands at the eyes once the hunter stops.
    key("Vertical", false);
    in().setAxis("Vertical", 1);
    frames(25);
    const float lag = distance(view().position(), walker().eyePosition());
    EXPECT_GT(lag, 0.05f);
    EXPECT_LT(lag, 0.6f);
    in().setAxis("Vertical", 0);
    frames(40);
    EXPECT_NEAR(distance(view().position(), walker().eyePosition()), 0, 0.02f);
    // Placed far away by force, the view goes along at once.
    object("Player").transform().setPosition({100, 1, 100});
    frames(2);
    EXPECT_NEAR(distance(view().position(), walker().eyePosition()), 0, 0.05f);
}

TEST_F(CameraControlTest, ATapSwitchesViewsAndAHoldTurnsTheViewInstead) {
    auto& body = component<FPSVisibleBody>("Player");
    auto& gun = component<MeshRenderer>("Main Camera/Weapons/Gun");
    auto& bodyMesh = component<MeshRenderer>("Player/Body");
    EXPECT_EQ(bodyMesh.shadows, ShadowMode::ShadowsOnly);

    // A press enters third person at once; its release is not a second tap.
    key("Camera", true);
    frames(1);
    EXPECT_TRUE(cam().thirdPersonActive);
    EXPECT_TRUE(cam().tpState);
    key("Camera", false);
    frames(30);
    EXPECT_TRUE(cam().thirdPersonActive);
    EXPECT_FALSE(cam().tpSwitching);
    EXPECT_TRUE(body.thirdPerson);
    EXPECT_EQ(bodyMesh.shadows, ShadowMode::On);
    EXPECT_EQ(gun.shadows, ShadowMode::ShadowsOnly);
    EXPECT_FALSE(component<FPSWeaponSway>("Main Camera/Weapons").enabled());
    // The camera stands behind the hunter, about the starting zoom (half the farthest) away.
    const Vec3 back = view().position() - pivot();
    EXPECT_LT(back.z, -3);
    EXPECT_NEAR(magnitude(back), 5, 0.5f);

    // Held longer than 0.2 s: the view turns round the hunter, which keeps facing where it did.
    key("Camera", true);
    frames(15);
    EXPECT_TRUE(cam().rotating);
    in().setAxis("Mouse X", 10);
    frames(5);
    in().setAxis("Mouse X", 0);
    EXPECT_NEAR(walker().bodyYaw, 0, 1e-3f);
    EXPECT_GT(walker().yaw, 40);
    key("Camera", false);
    frames(20);
    EXPECT_FALSE(cam().rotating);
    EXPECT_TRUE(cam().thirdPersonActive);  // a hold is no tap

    // A tap blends back to the eyes; the first frame there puts the look, sway and body back.
    tap();
    EXPECT_TRUE(cam().tpSwitching || !cam().thirdPersonActive);
    frames(60);
    EXPECT_FALSE(cam().thirdPersonActive);
    EXPECT_FALSE(cam().tpState);
    EXPECT_FALSE(body.thirdPerson);
    EXPECT_EQ(bodyMesh.shadows, ShadowMode::ShadowsOnly);
    EXPECT_EQ(gun.shadows, ShadowMode::On);
    EXPECT_TRUE(component<FPSWeaponSway>("Main Camera/Weapons").enabled());
    EXPECT_NEAR(distance(view().position(), walker().eyePosition()), 0, 0.05f);

    // With its input control off (in the vehicle) the key does nothing.
    component<FPSInputControl>("Player").setEnabled(false);
    tap();
    EXPECT_FALSE(cam().thirdPersonActive);
}

TEST_F(CameraControlTest, TheOrbitKeepsItsPitchAndZoomLimits) {
    tap();
    frames(20);
    struct Case {
        float lookDown, expected;
    } cases[] = {{-60, -25}, {-25, -25}, {40, 40}, {85, 85}};
    for (const Case& c : cases) {
        walker().pitch = c.lookDown;
        frames(1);
        EXPECT_FLOAT_EQ(cam().vertical, c.expected) << c.lookDown;
    }
    // The scroll wheel zooms in by 5 per unit, within 1.45..10.
    const float start = cam().zoomDistance;
    in().setAxis("Mouse ScrollWheel", 0.5f);
    frames(1);
    EXPECT_FLOAT_EQ(cam().zoomDistance, start - 2.5f);
    frames(10);
    EXPECT_FLOAT_EQ(cam().zoomDistance, 1.45f);
    in().setAxis("Mouse ScrollWheel", -1);
    frames(10);
    EXPECT_FLOAT_EQ(cam().zoomDistance, 10);
    in().setAxis("Mouse ScrollWheel", 0);
}

TEST_F(CameraControlTest, AWallBehindTheHunterKeepsTheCameraHalfAMetreInFrontOfIt) {
    tap();
    frames(60);
    const float open = distance(view().position(), pivot());
    EXPECT_NEAR(open, 5, 0.3f);
    // A wall 3 m behind the pivot: the 0.3 m sphere meets it at 2.7 m, and the view ends half a
    // metre short of that.
    wall(pivot() + Vec3(0, 0, -3.5f), {10, 10, 1});
    frames(60);
    EXPECT_NEAR(distance(view().position(), pivot()), 3 - 0.3f - 0.5f, 0.1f);
    // A wall out of reach of the zoom pulls nothing in.
    engine->world().destroy(engine->world().findPath("Wall"));
    wall(pivot() + Vec3(0, 0, -8), {10, 10, 1});
    frames(60);
    EXPECT_NEAR(distance(view().position(), pivot()), open, 0.1f);
}

TEST_F(CameraControlTest, APausedGameLeavesTheViewWhereItWas) {
    in().setAxis("Vertical", 1);
    frames(10);
    const Vec3 at = view().position();
    const Quat facing = view().rotation();
    engine->time().timeScale = 0;
    walker().yaw = 120;
    key("Camera", true);
    frames(20);
    EXPECT_EQ(view().position(), at);
    EXPECT_FLOAT_EQ(quatAngle(view().rotation(), facing), 0);
    EXPECT_FALSE(cam().thirdPersonActive);
    key("Camera", false);
    in().setAxis("Vertical", 0);
    engine->time().timeScale = 1;
}

TEST_F(CameraControlTest, LeaningRollsTheViewAndStopsAtAWall) {
    key("X", true);
    frames(30);
    EXPECT_FLOAT_EQ(walker().leanAmt, 1);
    EXPECT_NEAR(walker().leanPos, walker().leanDistance, 1e-4f);
    EXPECT_NEAR(object("Player/Head").transform().localPosition.x, walker().leanDistance, 1e-4f);
    // The eye moved right and the view rolls to the right (negative roll about forward).
    EXPECT_NEAR(view().position().x, walker().leanDistance, 0.02f);
    const float rollRight = quatToEuler(cam().tempCamAngles).z;
    EXPECT_GT(rollRight, 180);  // a few degrees below 360
    EXPECT_LT(rollRight, 359);
    key("X", false);
    key("Z", true);
    frames(30);
    EXPECT_FLOAT_EQ(walker().leanAmt, -1);
    EXPECT_LT(walker().leanPos, 0);
    EXPECT_GT(quatToEuler(cam().tempCamAngles).z, 1);
    EXPECT_LT(quatToEuler(cam().tempCamAngles).z, 180);
    // A wall 0.4 m to the left: the lean ends where the head's 0.25 m collider touches it.
    wall({-0.4f - 0.15f, 1.7f, 0}, {0.3f, 3, 3});
    frames(15);
    EXPECT_NEAR(walker().leanPos, -(0.4f - 0.25f), 0.03f);
    EXPECT_NEAR(view().position().x, walker().leanPos, 0.03f);
    key("Z", false);
}

TEST_F(CameraControlTest, TheRollReturnsQuicklyDuringTheFirstSecondOfALevel) {
    // A fresh load: the first second uses the quick return rate, later the sway's own.
    engine->loadSceneFile(data->path() / "onfoot.json");
    engine->applyPendingLoad();
    frames(5);
    EXPECT_FLOAT_EQ(cam().returnSpeedAmt, 32);
    frames(55);
    EXPECT_FLOAT_EQ(cam().returnSpeedAmt, component<FPSWeaponSway>("Main Camera/Weapons").rollReturnSpeed);
}

TEST_F(CameraControlTest, ALandingDropsTheGunForADipOfItsOwnDuration) {
    auto& sway = component<FPSWeaponSway>("Main Camera/Weapons");
    // Dropped from 10 m: it lands after a second, past the moment after a placement when the gun
    // stays put.
    object("Player").transform().setPosition({0, 11, 0});
    float lowest = 0;
    int dipFrames = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        lowest = std::min(lowest, sway.jumpAmt);
        if (sway.jumpAmt < 0) ++dipFrames;
    }
    EXPECT_LT(lowest, -0.02f);
    // 0.35 s at 0.02 s a frame.
    EXPECT_NEAR(dipFrames, 17, 2);
    EXPECT_FLOAT_EQ(sway.jumpAmt, 0);
}

TEST_F(CameraControlTest, TheWeaponFiresOnlyWhileTheHuntersInputIsOn) {
    auto& gun = component<FPSWeapon>("Main Camera/Weapons/Gun");
    auto& control = component<FPSInputControl>("Player");
    GameObject& flash = object("Main Camera/Weapons/Gun/Flash");
    EXPECT_FALSE(flash.activeSelf());  // hidden until the first shot
    // A shot flashes at the muzzle for a moment.
    key("Fire1", true);
    frames(1);
    key("Fire1", false);
    EXPECT_TRUE(flash.activeSelf());
    frames(4);
    EXPECT_FALSE(flash.activeSelf());
    frames(15);
    EXPECT_EQ(gun.shotsFired, 1);
    const auto pull = [&] {
        key("Fire1", true);
        frames(1);
        key("Fire1", false);
        frames(15);
    };
    control.setEnabled(false);
    pull();
    gun.Fire();
    EXPECT_EQ(gun.shotsFired, 1);
    EXPECT_FALSE(flash.activeSelf());
    control.setEnabled(true);
    pull();
    EXPECT_EQ(gun.shotsFired, 2);
}

}  // namespace
}  // namespace hunt::test
