#include "core/game_types.h"
#include "levels/EnemyManager.h"
#include "levels/GameMaster.h"
#include "platform/object/reflect.h"

namespace hunt {

void registerLevelsTypes() {
    registerType<GameMaster>("GameMaster");
    registerType<EnemyManager>("EnemyManager");
}

}  // namespace hunt
