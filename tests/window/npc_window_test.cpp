// The NPCs in the window: the use key's hint on the ranger, the ranger coming along on E, and a
// raptor running down the hunter.
#include "levels/PlayerModeButtons.h"
#include "platform/object/game_object.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/fps_walker.h"
#include "wildlife/AI.h"
#include "window/window_fixture.h"

namespace hunt::test {
namespace {

using NpcWindowTest = DesertInPlayWindowTest;

TEST_F(NpcWindowTest, TheRangerShowsTheUseHintAndFollowsOnE) {
    object("Canvas/GamePlayPanel/PlayerModes").getComponent<PlayerModeButtons>()->GetOut();
    frames(2);
    GameObject& player = object("Player");
    player.transform().setPosition({-6, 1, -2});
    frames(2);
    player.getComponent<FPSWalker>()->AimAt(&object("NPCs/Ranger 1"));
    frames(10);
    GameObject& box = object("Canvas/GamePlayPanel/UseHint/Box");
    EXPECT_TRUE(box.activeSelf());
    const Picture hint = shot();
    keep(hint, "npc_use_hint");
    key("E");
    frames(5);
    AI& ranger = *object("NPCs/Ranger 1").getComponent<AI>();
    EXPECT_TRUE(ranger.followPlayer);
    player.transform().setPosition({4, 1, 10});
    frames(240);
    EXPECT_LT(distance(ranger.transform().position(), player.transform().position()), 6.0f);
    keep(shot(), "npc_ranger_follows");
}

TEST_F(NpcWindowTest, ARaptorRunsDownTheVehicle) {
    object("Level1").setActive(false);
    object("Level3").setActive(true);
    frames(2);
    GameObject& car = object("Vehicle");
    car.transform().setPosition({18, 1, 48});
    car.transform().setEulerAngles({0, 90, 0});  // side on to the raptor, so the chase camera sees it come
    frames(220);
    AI& raptor = *object("Level3/Hunters/Raptor 1").getComponent<AI>();
    EXPECT_EQ(raptor.target.get(), &car.transform());
    EXPECT_LT(object("Player").getComponent<FPSPlayer>()->hitPoints, 100) << "its bites on the vehicle hurt the driver";
    keep(shot(), "npc_raptor_vehicle");
}

}  // namespace
}  // namespace hunt::test
