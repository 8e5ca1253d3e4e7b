/*
 * Common behaviour of the level-select screens: update redraws the grid from the store, while a
 * choice goes through pickMode and openWeaponScreen, which leave the mode and scene in the store.
 */
#include "progression/LevelSelectScreen.h"

#include "ads/AdType.h"
#include "ads/MediationAdsManager.h"
#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "progression/LevelLocks.h"

namespace hunt {

std::string LevelSelectScreen::validate() const { return checkLevelLocks(LevelsNo, LevelLocked); }

void LevelSelectScreen::start() { setActiveIfSet(LoadingSplash, false); }

void LevelSelectScreen::update() {
    // Tests the whole hierarchy, so a panel under a hidden parent counts as closed too.
    if (m_onlyWhileOpen && (!LevelSelection || !LevelSelection->activeInHierarchy())) return;
    showLevelLocks(engine(), m_levelPrefix, LevelsNo, LevelLocked);
}

void LevelSelectScreen::pickMode(std::string_view mode) {
    setActiveIfSet(LoadingSplash, true);
    engine().store().setString(keys::kMode, mode);
}

void LevelSelectScreen::openWeaponScreen(std::string_view scene, bool async) {
    engine().store().setString(keys::kScene, scene);
    engine().loadScene("Inventory", async);
}

Task LevelSelectScreen::waitForAdvert(float delay, bool interstitial) {
    co_await wait(delay);
    // Without an advert the task still sits out the delay, then ends with no further effect.
    if (!interstitial) co_return;
    if (MediationAdsManager* ads = MediationAdsManager::Instance.get()) ads->ShowAd(std::string(AdType::INTERSTITIAL));
}

}  // namespace hunt
