/*
 * Checks which enemy group is left active for a given modern day level number. The manager copies
 * the process-wide number into lvlNo and switches on the group at that index, with the others off.
 * With three groups, 0 to 2 select one, while 3 and -1 match none.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "levels/EnemyManager.h"

namespace hunt::test {
namespace {

using EnemyManagerTest = GameTest;

TEST_F(EnemyManagerTest, DayLevelNumberIsUsedAsTheIndexItself) {
    struct Case {
        int levelNumber;
        std::vector<bool> active;
    } cases[] = {
        {1, {false, true, false}},  // level 1 switches on element 1, not element 0
        {0, {true, false, false}},
        {2, {false, false, true}},
        {3, {false, false, false}},  // past the list: every group off
        {-1, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelNumber);
        startEngine();
        // A static that outlives the engine, so each row sets it before the manager is activated.
        LockingManagementModren::LevelNumberMMD = c.levelNumber;
        std::vector<GameObject*> groups;
        for (int i = 0; i < 3; ++i) groups.push_back(engine->world().createObject("Group" + std::to_string(i)));
        GameObject* o = engine->world().createObject("Enemies");
        // Kept inactive until enemyLevels is filled, so the manager does not start on an empty
        // list.
        o->setActive(false);
        auto* manager = o->addComponent<EnemyManager>();
        for (GameObject* g : groups) manager->enemyLevels.push_back(g);
        o->setActive(true);
        frames(1);
        EXPECT_EQ(manager->lvlNo, c.levelNumber);
        std::vector<bool> active;
        for (GameObject* g : groups) active.push_back(g->activeSelf());
        EXPECT_EQ(active, c.active);
    }
}

}  // namespace
}  // namespace hunt::test
