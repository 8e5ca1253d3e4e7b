#include "progression/LockingManagementModren.h"

#include "ads/AdType.h"
#include "ads/MediationAdsManager.h"
#include "core/StoreKeys.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "progression/LevelLocks.h"

namespace hunt {

namespace {
constexpr float kInterstitialDelay = 0.3f;  // s of game time after the choice; the weapon screen loads for longer
}  // namespace

void LockingManagementModren::reflect(Reflect<LockingManagementModren>& r) {
    r.field("LevelsNo", &LockingManagementModren::LevelsNo);
    r.field("LevelLocked", &LockingManagementModren::LevelLocked);
    r.field("LoadingSplash", &LockingManagementModren::LoadingSplash);
    r.op("LoadLevel1", &LockingManagementModren::LoadLevel1);
    r.op("LoadScene", &LockingManagementModren::LoadScene);
    r.task("ShowAds", &LockingManagementModren::ShowAds);
    r.validate(&LockingManagementModren::validate);
}

std::string LockingManagementModren::validate() const { return checkLevelLocks(LevelsNo, LevelLocked); }

void LockingManagementModren::start() { setActiveIfSet(LoadingSplash, false); }

void LockingManagementModren::update() { showLevelLocks(engine(), keys::kDayLevelPrefix, LevelsNo, LevelLocked); }

void LockingManagementModren::LoadLevel1(int lvl) {
    LevelNumberMMD = lvl;
    setActiveIfSet(LoadingSplash, true);
    engine().store().setString(keys::kMode, keys::kModeModernDay);
    startTask(ShowAds());
}

void LockingManagementModren::LoadScene(std::string scene) {
    engine().store().setString(keys::kScene, scene);
    engine().loadScene("Inventory", /*async*/ true);
}

Task LockingManagementModren::ShowAds() {
    co_await wait(kInterstitialDelay);
    if (MediationAdsManager* ads = MediationAdsManager::Instance.get()) ads->ShowAd(std::string(AdType::INTERSTITIAL));
}

}  // namespace hunt
