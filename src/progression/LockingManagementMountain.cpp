#include "progression/LockingManagementMountain.h"

namespace hunt {

namespace {
constexpr std::string_view kScene = "Mountain";
constexpr float kAdsWait = 0.5f;  // s of game time; this screen shows no advert after the wait
}  // namespace

void LockingManagementMountain::reflect(Reflect<LockingManagementMountain>& r) {
    reflectGrid(r, /*withPanel*/ true);
    r.op("LoadMountainLevel", &LockingManagementMountain::LoadMountainLevel);
    r.task("ShowAds", &LockingManagementMountain::ShowAds);
}

void LockingManagementMountain::LoadMountainLevel(int lvl) {
    LevelNumberM = lvl;
    pickMode(keys::kModeNotModern);
    startTask(ShowAds());
    openWeaponScreen(kScene, /*async*/ false);
}

Task LockingManagementMountain::ShowAds() { return waitForAdvert(kAdsWait, /*interstitial*/ false); }

}  // namespace hunt
