#include "progression/LockingManagementDesert.h"

namespace hunt {

namespace {
constexpr std::string_view kScene = "Desert";
constexpr float kAdsWait = 0.5f;  // s of game time; this screen shows no advert after the wait
}  // namespace

void LockingManagementDesert::reflect(Reflect<LockingManagementDesert>& r) {
    reflectGrid(r, /*withPanel*/ true);
    r.op("LoadDesertLevel", &LockingManagementDesert::LoadDesertLevel);
    r.task("ShowAds", &LockingManagementDesert::ShowAds);
}

void LockingManagementDesert::LoadDesertLevel(int lvl) {
    LevelNumber = lvl;
    pickMode(keys::kModeNotModern);
    startTask(ShowAds());
    openWeaponScreen(kScene, /*async*/ true);
}

Task LockingManagementDesert::ShowAds() { return waitForAdvert(kAdsWait, /*interstitial*/ false); }

}  // namespace hunt
