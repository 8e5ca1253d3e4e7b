#include "progression/LockingManagementJungle.h"

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "progression/LevelLocks.h"

namespace hunt {

namespace {
constexpr std::string_view kScene = "Jungle";
constexpr float kAdsWait = 0.5f;  // s of game time; this screen shows no advert after the wait
}  // namespace

void LockingManagementJungle::reflect(Reflect<LockingManagementJungle>& r) {
    r.field("LevelSelection", &LockingManagementJungle::LevelSelection);
    r.field("LevelsNo", &LockingManagementJungle::LevelsNo);
    r.field("LevelLocked", &LockingManagementJungle::LevelLocked);
    r.field("LoadingSplash", &LockingManagementJungle::LoadingSplash);
    r.op("LoadJungleLevel", &LockingManagementJungle::LoadJungleLevel);
    r.task("ShowAds", &LockingManagementJungle::ShowAds);
    r.validate(&LockingManagementJungle::validate);
}

std::string LockingManagementJungle::validate() const { return checkLevelLocks(LevelsNo, LevelLocked); }

void LockingManagementJungle::start() { setActiveIfSet(LoadingSplash, false); }

void LockingManagementJungle::update() {
    if (!LevelSelection || !LevelSelection->activeInHierarchy()) return;
    showLevelLocks(engine(), keys::kJungleLevelPrefix, LevelsNo, LevelLocked);
}

void LockingManagementJungle::LoadJungleLevel(int lvl) {
    LevelNumberJ = lvl;
    startTask(ShowAds());
    SettingsStore& store = engine().store();
    store.setString(keys::kScene, kScene);
    store.setString(keys::kMode, keys::kModeNotModern);
    setActiveIfSet(LoadingSplash, true);
    engine().loadScene("Inventory");
}

Task LockingManagementJungle::ShowAds() { co_await wait(kAdsWait); }

}  // namespace hunt
