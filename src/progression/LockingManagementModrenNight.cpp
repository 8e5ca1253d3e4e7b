#include "progression/LockingManagementModrenNight.h"

namespace hunt {

namespace {
constexpr float kInterstitialDelay = 0.3f;  // s of game time after the choice; the weapon screen loads for longer
}  // namespace

void LockingManagementModrenNight::reflect(Reflect<LockingManagementModrenNight>& r) {
    reflectGrid(r, /*withPanel*/ false);
    r.op("LoadLevel1", &LockingManagementModrenNight::LoadLevel1);
    r.op("LoadScene", &LockingManagementModrenNight::LoadScene);
    r.task("ShowAds", &LockingManagementModrenNight::ShowAds);
}

void LockingManagementModrenNight::LoadLevel1(int lvl) {
    LevelNumberMMN = lvl;
    pickMode(keys::kModeModernNight);
    startTask(ShowAds());
}

void LockingManagementModrenNight::LoadScene(std::string scene) { openWeaponScreen(scene, /*async*/ true); }

Task LockingManagementModrenNight::ShowAds() { return waitForAdvert(kInterstitialDelay, /*interstitial*/ true); }

}  // namespace hunt
