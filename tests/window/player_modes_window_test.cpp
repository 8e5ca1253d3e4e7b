// A hunt in the window from the driver's seat to the hunter's feet: the vehicle's chase view with
// its pads, the hunter's own view, the view over the hunter's shoulder and the third-person
// character, each switched by its key or button.
#include <cstdlib>

#include "levels/PlayerModeButtons.h"
#include "levels/WholeGameManager.h"
#include "platform/ads/advert_presenter.h"
#include "platform/object/game_object.h"
#include "platform/render/render_types.h"
#include "platform/ui/canvas_layout.h"
#include "platform/ui/ui.h"
#include "vehicles/CameraControl.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

using PlayerModesWindowTest = DesertInPlayWindowTest;

TEST_F(PlayerModesWindowTest, TheHuntStartsInTheVehicleAndTheKeysGetOutAndSwitchTheView) {
    EXPECT_TRUE(object("Vehicle").activeSelf());
    EXPECT_TRUE(object("VehicleCam").activeSelf());
    frames(30);
    const Picture driving = shot();
    keep(driving, "modes_vehicle");

    key("F");
    EXPECT_FALSE(object("Vehicle").activeSelf());
    EXPECT_TRUE(object("Canvas/GamePlayPanel/PlayerModes/FPSPanel").activeSelf());
    frames(30);
    const Picture onFoot = shot();
    keep(onFoot, "modes_first_person");
    // The hunt's banner is up at the bottom; the weapon line sits above it, not under it.
    const Screen& screen = engine().service<Screen>();
    const Vec2 size(static_cast<float>(screen.width), static_cast<float>(screen.height));
    const float banner = houseAdverts().bannerBands(size.x, size.y).bottom;
    EXPECT_GT(banner, 0) << "a hunt shows a banner";
    const auto line = screenRectOf(object("Canvas/GamePlayPanel/PlayerModes/FPSPanel/Safe/Weapon"), size);
    ASSERT_TRUE(line);
    EXPECT_GE(line->min.y, banner);
    // A shot flashes at the muzzle.
    window->postKey("LeftControl", true);
    const Picture firing = shot();
    window->postKey("LeftControl", false);
    keep(firing, "modes_shot");
    EXPECT_TRUE(object("Main Camera/Weapons/HuntingRifle/MuzzleFlash").activeSelf());
    frames(30);

    key("C");
    frames(40);
    EXPECT_TRUE(object("Main Camera").getComponent<CameraControl>()->thirdPersonActive);
    const Picture shoulder = shot();
    keep(shoulder, "modes_over_shoulder");

    key("C");
    frames(40);
    EXPECT_FALSE(object("Main Camera").getComponent<CameraControl>()->thirdPersonActive);
    object("Canvas/GamePlayPanel/PlayerModes").getComponent<PlayerModeButtons>()->ThirdPerson();
    frames(30);
    EXPECT_TRUE(object("TPS").activeSelf());
    const Picture character = shot();
    keep(character, "modes_third_person");
    // The character shoots too: the flash is at its shoulder, the round is off the weapon line.
    window->postKey("LeftControl", true);
    const Picture characterFiring = shot();
    window->postKey("LeftControl", false);
    keep(characterFiring, "modes_third_person_shot");
    EXPECT_TRUE(object("TPS/Shoulder/MuzzleFlash").activeSelf());
    EXPECT_EQ(object("Canvas/GamePlayPanel/PlayerModes/TPSPanel/Safe/Weapon").getComponent<Text>()->text, "Hunting Rifle  48 / 50");
    frames(30);

    key("F");
    EXPECT_TRUE(object("Vehicle").activeSelf());
    EXPECT_FALSE(object("TPS").activeSelf());
}

}  // namespace
}  // namespace hunt::test
