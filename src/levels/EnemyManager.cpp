/*
 * Copies the level number once at the start and compares it with each index: with three groups,
 * number 2 leaves only the last active and number 3 none.
 */
#include "levels/EnemyManager.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "progression/LockingManagementModren.h"

namespace hunt {

void EnemyManager::reflect(Reflect<EnemyManager>& r) {
    r.field("enemyLevels", &EnemyManager::enemyLevels);
    r.field("lvlNo", &EnemyManager::lvlNo);
}

void EnemyManager::start() {
    lvlNo = LockingManagementModren::LevelNumberMMD;
    for (size_t i = 0; i < enemyLevels.size(); ++i)
        if (GameObject* group = enemyLevels[i].get()) group->setActive(static_cast<int>(i) == lvlNo);
}

}  // namespace hunt
