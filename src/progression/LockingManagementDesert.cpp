#include "progression/LockingManagementDesert.h"

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "progression/LevelLocks.h"

namespace hunt {

namespace {
constexpr std::string_view kScene = "Desert";
constexpr float kAdsWait = 0.5f;  // s of game time; this screen shows no advert after the wait
}  // namespace

void LockingManagementDesert::reflect(Reflect<LockingManagementDesert>& r) {
    r.field("LevelSelection", &LockingManagementDesert::LevelSelection);
    r.field("LevelsNo", &LockingManagementDesert::LevelsNo);
    r.field("LevelLocked", &LockingManagementDesert::LevelLocked);
    r.field("LoadingSplash", &LockingManagementDesert::LoadingSplash);
    r.op("LoadDesertLevel", &LockingManagementDesert::LoadDesertLevel);
    r.task("ShowAds", &LockingManagementDesert::ShowAds);
    r.validate(&LockingManagementDesert::validate);
}

std::string LockingManagementDesert::validate() const { return checkLevelLocks(LevelsNo, LevelLocked); }

void LockingManagementDesert::start() { setActiveIfSet(LoadingSplash, false); }

void LockingManagementDesert::update() {
    if (!LevelSelection || !LevelSelection->activeInHierarchy()) return;
    showLevelLocks(engine(), keys::kDesertLevelPrefix, LevelsNo, LevelLocked);
}

void LockingManagementDesert::LoadDesertLevel(int lvl) {
    LevelNumber = lvl;
    SettingsStore& store = engine().store();
    store.setString(keys::kMode, keys::kModeNotModern);
    store.setString(keys::kScene, kScene);
    startTask(ShowAds());
    setActiveIfSet(LoadingSplash, true);
    engine().loadScene("Inventory", /*async*/ true);
}

Task LockingManagementDesert::ShowAds() { co_await wait(kAdsWait); }

}  // namespace hunt
