#include <gtest/gtest.h>

#include "../game/game_fixture.h"
#include "core/currency.h"
#include "levels/GameMaster.h"
#include "platform/packages/fps/character_damage.h"

namespace hunt::test {
namespace {

using NpcDeathTest = GameTest;

// An NPC creature among the Desert's deer: its death lowers the count at once and pays the
// bounty, once however often the body is hit afterwards; the count stays down once it is gone.
TEST_F(NpcDeathTest, AKillPaysThreeHundredAndLowersTheHuntOnce) {
    store().setInt("coins", 40);
    engine->loadScene("Desert");
    engine->applyPendingLoad();
    GameObject* npc = engine->world().createObject("Raptor");
    npc->setTag("Flesh");
    auto* damage = npc->addComponent<CharacterDamage>();
    damage->removeBodyDelay = 1;
    frames(2);
    GameMaster& master = *engine->findFirst<GameMaster>();
    const int before = master.totalEnemy;
    ASSERT_GT(before, 1);

    damage->ApplyDamage(60);
    EXPECT_EQ(master.totalEnemy, before);
    EXPECT_EQ(currency::Instance->coins, 40);
    damage->ApplyDamage(60);
    damage->ApplyDamage(60);
    EXPECT_EQ(master.totalEnemy, before - 1);
    EXPECT_EQ(currency::Instance->coins, 340);
    EXPECT_EQ(store().getInt("coins"), 340);

    seconds(1.5);
    EXPECT_EQ(master.totalEnemy, before - 1);
    EXPECT_EQ(currency::Instance->coins, 340);
}

// Outside a hunt (no level controller, no wallet) a death only logs the lost bounty.
TEST_F(NpcDeathTest, ADeathWithoutAHuntOrAWalletIsHarmless) {
    GameObject* npc = engine->world().createObject("Raptor");
    npc->setTag("Flesh");
    auto* damage = npc->addComponent<CharacterDamage>();
    frames(1);
    currency::Instance = Ref<currency>();
    damage->ApplyDamage(500);
    EXPECT_EQ(logCount("[engine] Raptor: no wallet in the scene; the 300 coins for this kill are lost"), 1);
}

// An NPC that is no creature of the hunt (an allied ranger) pays nothing and leaves the count alone.
TEST_F(NpcDeathTest, OnlyTheHuntsCreaturesPay) {
    store().setInt("coins", 0);
    engine->loadScene("Desert");
    engine->applyPendingLoad();
    frames(2);
    GameMaster& master = *engine->findFirst<GameMaster>();
    const int before = master.totalEnemy;
    CharacterDamage& ranger = *engine->world().findPath("NPCs/Ranger 1")->getComponent<CharacterDamage>();
    ranger.ApplyDamage(1000);
    EXPECT_TRUE(ranger.isDead());
    EXPECT_EQ(master.totalEnemy, before);
    EXPECT_EQ(currency::Instance->coins, 0);
}

}  // namespace
}  // namespace hunt::test
