// The shipped hunts' player modes: a hunt starts in its vehicle with the hunter parked out of play
// and unable to shoot; the F key and the mode buttons get out, walk as the third-person character,
// come back to first person and get back in, each placing the next player where the last one was.
#include <string>

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "levels/PlayerModeButtons.h"
#include "platform/anim/animation.h"
#include "platform/audio/footsteps.h"
#include "platform/input/input.h"
#include "platform/object/transform.h"
#include "platform/packages/fps/fps_body_animator.h"
#include "platform/packages/fps/fps_input_control.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/player_weapons.h"

namespace hunt::test {
namespace {

class PlayerModesTest : public GameTest {
protected:
    void hunt(const std::string& scene) {
        store().setString("mode", "modernDay");
        engine->loadScene(scene);
        engine->applyPendingLoad();
        frames(2);
        engine->world().findPath("Canvas/Instructions")->setActive(false);
        frames(1);
    }
    GameObject& hunter() { return object("Player"); }
    Vec3 at(const std::string& path) { return object(path).transform().position(); }
    bool active(const std::string& path) { return object(path).activeSelf(); }
    PlayerModeButtons& buttons() { return component<PlayerModeButtons>("Canvas/GamePlayPanel/PlayerModes"); }
    void press(const std::string& key) {
        engine->input().setKey(key, true);
        frames(1);
        engine->input().setKey(key, false);
        frames(1);
    }
    int shots() {
        FPSWeapon* w = component<PlayerWeapons>("Main Camera/Weapons").weaponInHand();
        return w ? w->shotsFired : -1;
    }
    void pull() {
        press("Fire1");
        frames(30);
    }
};

TEST_F(PlayerModesTest, EveryHuntStartsInItsVehicleWithTheHunterParkedAndUnarmed) {
    for (const char* scene : {"Desert", "Jungle", "Mountain"}) {
        SCOPED_TRACE(scene);
        hunt(scene);
        EXPECT_TRUE(active("Vehicle"));
        EXPECT_TRUE(active("VehicleCam"));
        EXPECT_TRUE(active("Canvas/GamePlayPanel/PlayerModes/VehicleCanvis"));
        EXPECT_FALSE(active("Canvas/GamePlayPanel/PlayerModes/FPSPanel"));
        EXPECT_FALSE(active("TPS"));
        EXPECT_FALSE(component<FPSInputControl>("Player").enabled());
        EXPECT_LT(distance(at("Player"), at("HunterPark")), 2.0f);
        const int before = shots();
        pull();
        EXPECT_EQ(shots(), before) << "no shot from the driver's seat";
    }
}

TEST_F(PlayerModesTest, TheMountainCourseIsWalkedOnFootWithoutTheVehicle) {
    store().setString("mode", "notModern");
    engine->loadScene("Mountain");
    engine->applyPendingLoad();
    frames(3);
    EXPECT_FALSE(active("Vehicle"));
    EXPECT_FALSE(active("VehicleCam"));
    EXPECT_TRUE(component<FPSInputControl>("Player").enabled());
    const Vec3 from = at("Player");
    engine->input().setAxis("Vertical", 1);
    seconds(0.5);
    engine->input().setAxis("Vertical", 0);
    EXPECT_GT(distance(at("Player"), from), 1.0f);
}

TEST_F(PlayerModesTest, TheKeysAndButtonsCarryThePlayerFromModeToMode) {
    hunt("Desert");
    // Drive a little way, then get out: the hunter stands beside the vehicle, facing its way.
    engine->input().setAxis("Vertical", 1);
    seconds(2);
    engine->input().setAxis("Vertical", 0);
    seconds(1);
    const Vec3 parked = at("Vehicle");
    EXPECT_GT(distance(parked, Vec3(4, 0, 0)), 5) << "the vehicle drives";
    const float heading = object("Vehicle").transform().eulerAngles().y;
    press("F");
    EXPECT_FALSE(active("Vehicle"));
    EXPECT_TRUE(active("Canvas/GamePlayPanel/PlayerModes/FPSPanel"));
    EXPECT_TRUE(component<FPSInputControl>("Player").enabled());
    EXPECT_LT(distance(Vec3(at("Player").x, 0, at("Player").z), Vec3(parked.x + 1, 0, parked.z)), 0.5f);
    EXPECT_NEAR(deltaAngle(component<FPSWalker>("Player").yaw, heading), 0, 1);
    // Standing on the ground, not under it: a second later it has neither fallen nor sunk.
    seconds(1);
    EXPECT_TRUE(component<FPSWalker>("Player").grounded);
    EXPECT_NEAR(at("Player").y, parked.y, 1.5f);
    const int before = shots();
    pull();
    EXPECT_EQ(shots(), before + 1) << "on foot the hunter shoots";

    // Third person: the character takes over beside the hunter, who is parked a moment later.
    const Vec3 hunterAt = at("Player");
    buttons().ThirdPerson();
    EXPECT_TRUE(active("TPS"));
    EXPECT_TRUE(active("Canvas/GamePlayPanel/PlayerModes/TPSPanel"));
    EXPECT_NEAR(at("TPS").x, hunterAt.x + 2, 0.01f);
    EXPECT_NEAR(at("TPS").z, hunterAt.z + 2, 0.01f);
    seconds(0.2);
    EXPECT_LT(distance(at("Player"), at("HunterPark")), 2.0f);
    // The character walks with the keys and its body plays the walk.
    const Vec3 from = at("TPS");
    engine->input().setAxis("Vertical", 1);
    seconds(1);
    EXPECT_GT(distance(at("TPS"), from), 2.5f);
    EXPECT_EQ(component<FPSBodyAnimator>("TPS/Body").playing, "walk");
    EXPECT_TRUE(component<Animation>("TPS/Body").isPlaying("walk"));
    EXPECT_GE(component<Footsteps>("TPS/Feet").steps, 1);
    engine->input().setAxis("Vertical", 0);
    seconds(1);
    EXPECT_EQ(component<FPSBodyAnimator>("TPS/Body").playing, "idle");

    // Back to first person where the character stands, then F brings the vehicle alongside.
    const Vec3 characterAt = at("TPS");
    buttons().FirstPerson();
    EXPECT_FALSE(active("TPS"));
    EXPECT_NEAR(at("Player").x, characterAt.x + 1, 0.01f);
    frames(5);
    const Vec3 standing = at("Player");
    press("F");
    EXPECT_TRUE(active("Vehicle"));
    EXPECT_FALSE(component<FPSInputControl>("Player").enabled());
    EXPECT_NEAR(at("Vehicle").x, standing.x + 2 + 5, 0.3f);
    EXPECT_NEAR(at("Vehicle").z, standing.z + 2, 0.3f);
}

}  // namespace
}  // namespace hunt::test
