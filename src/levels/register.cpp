#include "core/game_types.h"
#include "levels/EnemyManager.h"
#include "levels/GameMaster.h"
#include "levels/GameMaster1.h"
#include "levels/HighwayHandler.h"
#include "levels/HuntFeedback.h"
#include "levels/MenuHandlerGameplay.h"
#include "levels/MountainCourse.h"
#include "levels/Viewport.h"
#include "levels/WholeGameManager.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_hooks.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {

/// A hunt is fought only while its play panel is on show: paused or on an end panel nothing bites
/// and nothing fires. Scenes without a hunt are always live.
bool huntLive() {
    Engine* engine = Engine::current();
    const GameMaster* master = engine ? engine->findFirst<GameMaster>() : nullptr;
    return !master || master->PanelName.empty() || master->PanelName == "GamePlayPanel";
}

}  // namespace

void registerLevelsTypes() {
    registerType<GameMaster>("GameMaster");
    registerType<EnemyManager>("EnemyManager");
    fps::setPlayGate(&huntLive);
    registerType<MenuHandlerGameplay>("MenuHandlerGameplay");
    registerType<HighwayHandler>("HighwayHandler");
    registerType<Viewport>("Viewport");
    registerType<HuntFeedback>("HuntFeedback");
    registerType<GameMaster1>("GameMaster1");
    registerType<MountainCourse>("MountainCourse");
    registerType<CourseTrigger>("CourseTrigger");
    registerType<WholeGameManager>("WholeGameManager");
}

}  // namespace hunt
