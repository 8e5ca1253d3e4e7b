#include "progression/LockingManagementJungle.h"

namespace hunt {

namespace {
constexpr std::string_view kScene = "Jungle";
constexpr float kAdsWait = 0.5f;  // s of game time; this screen shows no advert after the wait
}  // namespace

void LockingManagementJungle::reflect(Reflect<LockingManagementJungle>& r) {
    reflectGrid(r, /*withPanel*/ true);
    r.op("LoadJungleLevel", &LockingManagementJungle::LoadJungleLevel);
    r.task("ShowAds", &LockingManagementJungle::ShowAds);
}

void LockingManagementJungle::LoadJungleLevel(int lvl) {
    LevelNumberJ = lvl;
    pickMode(keys::kModeNotModern);
    startTask(ShowAds());
    openWeaponScreen(kScene, /*async*/ false);
}

Task LockingManagementJungle::ShowAds() { return waitForAdvert(kAdsWait, /*interstitial*/ false); }

}  // namespace hunt
