#include "progression/LockingManagementAncient.h"

namespace hunt {

namespace {
constexpr float kInterstitialDelay = 0.3f;  // s of game time after the choice; the weapon screen loads for longer
}  // namespace

void LockingManagementAncient::reflect(Reflect<LockingManagementAncient>& r) {
    reflectGrid(r, /*withPanel*/ false);
    r.op("LoadLevel1", &LockingManagementAncient::LoadLevel1);
    r.op("LoadScene", &LockingManagementAncient::LoadScene);
    r.task("ShowAds", &LockingManagementAncient::ShowAds);
}

void LockingManagementAncient::LoadLevel1(int lvl) {
    LevelNumberAncient = lvl;
    pickMode(keys::kModeAncient);
    startTask(ShowAds());
}

void LockingManagementAncient::LoadScene(std::string scene) { openWeaponScreen(scene, /*async*/ true); }

Task LockingManagementAncient::ShowAds() { return waitForAdvert(kInterstitialDelay, /*interstitial*/ true); }

}  // namespace hunt
