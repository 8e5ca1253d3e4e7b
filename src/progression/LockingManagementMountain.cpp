#include "progression/LockingManagementMountain.h"

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "progression/LevelLocks.h"

namespace hunt {

namespace {
constexpr std::string_view kScene = "Mountain";
constexpr float kAdsWait = 0.5f;  // s of game time; this screen shows no advert after the wait
}  // namespace

void LockingManagementMountain::reflect(Reflect<LockingManagementMountain>& r) {
    r.field("LevelSelection", &LockingManagementMountain::LevelSelection);
    r.field("LevelsNo", &LockingManagementMountain::LevelsNo);
    r.field("LevelLocked", &LockingManagementMountain::LevelLocked);
    r.field("LoadingSplash", &LockingManagementMountain::LoadingSplash);
    r.op("LoadMountainLevel", &LockingManagementMountain::LoadMountainLevel);
    r.task("ShowAds", &LockingManagementMountain::ShowAds);
    r.validate(&LockingManagementMountain::validate);
}

std::string LockingManagementMountain::validate() const { return checkLevelLocks(LevelsNo, LevelLocked); }

void LockingManagementMountain::start() { setActiveIfSet(LoadingSplash, false); }

void LockingManagementMountain::update() {
    if (!LevelSelection || !LevelSelection->activeInHierarchy()) return;
    showLevelLocks(engine(), keys::kMountainLevelPrefix, LevelsNo, LevelLocked);
}

void LockingManagementMountain::LoadMountainLevel(int lvl) {
    LevelNumberM = lvl;
    startTask(ShowAds());
    SettingsStore& store = engine().store();
    store.setString(keys::kScene, kScene);
    store.setString(keys::kMode, keys::kModeNotModern);
    setActiveIfSet(LoadingSplash, true);
    engine().loadScene("Inventory");
}

Task LockingManagementMountain::ShowAds() { co_await wait(kAdsWait); }

}  // namespace hunt
