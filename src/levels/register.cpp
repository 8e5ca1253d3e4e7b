#include "core/game_types.h"
#include "levels/EnemyManager.h"
#include "levels/GameMaster.h"
#include "levels/GameMaster1.h"
#include "levels/HighwayHandler.h"
#include "levels/HuntFeedback.h"
#include "levels/MenuHandlerGameplay.h"
#include "levels/MountainCourse.h"
#include "levels/PlayerModeButtons.h"
#include "levels/SoundSwitch.h"
#include "levels/Viewport.h"
#include "levels/WeaponLine.h"
#include "levels/WholeGameManager.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/object/ref.h"
#include "platform/packages/fps/fps_hooks.h"
#include "platform/runtime/engine.h"

namespace hunt {

namespace {

/// A hunt is fought only while its play panel is on show: paused or on an end panel nothing bites
/// and nothing fires. Scenes without a hunt are always live.
bool huntLive() {
    Engine* engine = Engine::current();
    if (!engine) return true;
    // Asked by every weapon and every animal each frame: the level controller is searched for
    // only while none is known (it empties when the controller goes with its scene).
    static Ref<GameMaster> known;
    GameMaster* master = known.get();
    if (!master || !master->gameObject().activeInHierarchy() || &master->engine() != engine) {
        master = engine->findFirst<GameMaster>();
        known = master;
    }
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
    registerType<SoundSwitch>("SoundSwitch");
    registerType<PlayerModeButtons>("PlayerModeButtons");
    registerType<WeaponLine>("WeaponLine");
}

}  // namespace hunt
