#include "progression/LockingManagementAncient.h"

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

void LockingManagementAncient::reflect(Reflect<LockingManagementAncient>& r) {
    r.field("LevelsNo", &LockingManagementAncient::LevelsNo);
    r.field("LevelLocked", &LockingManagementAncient::LevelLocked);
    r.field("LoadingSplash", &LockingManagementAncient::LoadingSplash);
    r.op("LoadLevel1", &LockingManagementAncient::LoadLevel1);
    r.op("LoadScene", &LockingManagementAncient::LoadScene);
    r.task("ShowAds", &LockingManagementAncient::ShowAds);
    r.validate(&LockingManagementAncient::validate);
}

std::string LockingManagementAncient::validate() const { return checkLevelLocks(LevelsNo, LevelLocked); }

void LockingManagementAncient::start() { setActiveIfSet(LoadingSplash, false); }

void LockingManagementAncient::update() { showLevelLocks(engine(), keys::kAncientLevelPrefix, LevelsNo, LevelLocked); }

void LockingManagementAncient::LoadLevel1(int lvl) {
    LevelNumberAncient = lvl;
    setActiveIfSet(LoadingSplash, true);
    engine().store().setString(keys::kMode, keys::kModeAncient);
    startTask(ShowAds());
}

void LockingManagementAncient::LoadScene(std::string scene) {
    engine().store().setString(keys::kScene, scene);
    engine().loadScene("Inventory", /*async*/ true);
}

Task LockingManagementAncient::ShowAds() {
    co_await wait(kInterstitialDelay);
    if (MediationAdsManager* ads = MediationAdsManager::Instance.get()) ads->ShowAd(std::string(AdType::INTERSTITIAL));
}

}  // namespace hunt
