#include "progression/LockingManagementModren.h"

namespace hunt {

namespace {
constexpr float kInterstitialDelay = 0.3f;  // s of game time after the choice; the weapon screen loads for longer
}  // namespace

void LockingManagementModren::reflect(Reflect<LockingManagementModren>& r) {
    reflectGrid(r, /*withPanel*/ false);
    r.op("LoadLevel1", &LockingManagementModren::LoadLevel1);
    r.op("LoadScene", &LockingManagementModren::LoadScene);
    r.task("ShowAds", &LockingManagementModren::ShowAds);
}

void LockingManagementModren::LoadLevel1(int lvl) {
    LevelNumberMMD = lvl;
    pickMode(keys::kModeModernDay);
    startTask(ShowAds());
}

void LockingManagementModren::LoadScene(std::string scene) { openWeaponScreen(scene, /*async*/ true); }

Task LockingManagementModren::ShowAds() { return waitForAdvert(kInterstitialDelay, /*interstitial*/ true); }

}  // namespace hunt
