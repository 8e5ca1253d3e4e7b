#include "progression/LockingManagementModrenNight.h"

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

void LockingManagementModrenNight::reflect(Reflect<LockingManagementModrenNight>& r) {
    r.field("LevelsNo", &LockingManagementModrenNight::LevelsNo);
    r.field("LevelLocked", &LockingManagementModrenNight::LevelLocked);
    r.field("LoadingSplash", &LockingManagementModrenNight::LoadingSplash);
    r.op("LoadLevel1", &LockingManagementModrenNight::LoadLevel1);
    r.op("LoadScene", &LockingManagementModrenNight::LoadScene);
    r.task("ShowAds", &LockingManagementModrenNight::ShowAds);
    r.validate(&LockingManagementModrenNight::validate);
}

std::string LockingManagementModrenNight::validate() const { return checkLevelLocks(LevelsNo, LevelLocked); }

void LockingManagementModrenNight::start() { setActiveIfSet(LoadingSplash, false); }

void LockingManagementModrenNight::update() { showLevelLocks(engine(), keys::kNightLevelPrefix, LevelsNo, LevelLocked); }

void LockingManagementModrenNight::LoadLevel1(int lvl) {
    LevelNumberMMN = lvl;
    setActiveIfSet(LoadingSplash, true);
    engine().store().setString(keys::kMode, keys::kModeModernNight);
    startTask(ShowAds());
}

void LockingManagementModrenNight::LoadScene(std::string scene) {
    engine().store().setString(keys::kScene, scene);
    engine().loadScene("Inventory", /*async*/ true);
}

Task LockingManagementModrenNight::ShowAds() {
    co_await wait(kInterstitialDelay);
    if (MediationAdsManager* ads = MediationAdsManager::Instance.get()) ads->ShowAd(std::string(AdType::INTERSTITIAL));
}

}  // namespace hunt
