/*
 * Runs the menu scene's exit question, links, adverts and video reward. A back-key press passes
 * through update, which opens the exit panel and mutes the audio sources; yes quits, while No
 * undoes both and asks for a video advert. lateUpdate records whether the home screen is up, and
 * the next frame's update relies on that record. The advert managers and the wallet are reached
 * through their static instances, and a step whose instance is missing is skipped.
 */
#include "frontend/MenuManager.h"

#include "ads/AdsManager.h"
#include "ads/MediationAdsManager.h"
#include "core/Notice.h"
#include "core/StoreKeys.h"
#include "core/currency.h"
#include "frontend/SceneWalk.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/config.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

namespace {
// Coins credited for one video watched to the end.
constexpr int kWatchedVideoCoins = 200;
}  // namespace

void MenuManager::reflect(Reflect<MenuManager>& r) {
    r.field("escape", &MenuManager::escape).field("setting", &MenuManager::setting).field("home", &MenuManager::home);
    r.op("yes", &MenuManager::yes);
    r.op("No", &MenuManager::No);
    r.op("Showroom", &MenuManager::Showroom);
    r.op("MoreGames", &MenuManager::MoreGames);
    r.op("Rateus", &MenuManager::Rateus);
    r.op("OpenPromoPage1", &MenuManager::OpenPromoPage1);
    r.op("OpenPromoPage2", &MenuManager::OpenPromoPage2);
    r.op("ShowStartApp", &MenuManager::ShowStartApp);
    r.op("ShowLeaderBoardUI", &MenuManager::ShowLeaderBoardUI);
    r.op("ShowAchievementsUI", &MenuManager::ShowAchievementsUI);
    r.op("ShowRewardedAd", &MenuManager::ShowRewardedAd);
}

void MenuManager::start() {
    // A slowed time scale left by an earlier scene would otherwise carry on in the menu.
    engine().time().timeScale = 1;
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowNativeAdvance();
}

void MenuManager::update() {
    Engine& e = engine();
    // Went down, not held: the same press that brings a level screen back home must not also ask
    // to quit. The home screen counts as up only if it was up when the last frame ended, whatever
    // order this frame's updates run in.
    if (!e.input().getKeyDown("Escape")) return;
    // Without a home screen set, the key works on every screen. With one set, a press before the
    // first lateUpdate is ignored, because the flag starts as false.
    if (home && !m_homeWasUp) return;
    // The key only opens the panel; pressing it again leaves the panel up, and No closes it.
    if (GameObject* panel = escape.get(); panel && !panel->activeSelf()) panel->setActive(true);
    if (GameObject* s = setting.get(); s && s->activeSelf()) s->setActive(false);
    // The menu goes quiet while it asks, but only a player who has both switches on hears it.
    if (bothSwitchesOn(e.store())) setSourcesMuted(true);
}

void MenuManager::lateUpdate() {
    GameObject* h = home.get();
    // Recorded after the frame's updates, for the next frame to read. If a press in frame 10
    // brings the home screen back, update still sees the false from frame 9 and does not ask; a
    // new press in frame 11 does. activeInHierarchy also counts a hidden parent as not up.
    m_homeWasUp = h && h->activeInHierarchy();
}

void MenuManager::setSourcesMuted(bool muted) {
    forEachComponent<AudioSource>(engine(), [muted](AudioSource& s) { s.mute = muted; });
}

void MenuManager::yes() { engine().quit(); }

void MenuManager::No() {
    // The same test as the one before muting, so with a switch off the sources keep the mute state
    // they have.
    if (bothSwitchesOn(engine().store())) setSourcesMuted(false);
    if (GameObject* panel = escape.get()) panel->setActive(false);
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoAd();
}

void MenuManager::Showroom() {
    engine().loadScene("Inventory");
    if (MediationAdsManager* m = MediationAdsManager::Instance.get()) m->ShowAd("INTERSTITIAL");
}

void MenuManager::MoreGames() { Notice::openLink(engine(), gameObject().name, "/links/developer"); }
void MenuManager::Rateus() { Notice::openLink(engine(), gameObject().name, "/links/rateUs"); }
void MenuManager::OpenPromoPage1() { Notice::openLink(engine(), gameObject().name, "/links/promo1"); }
void MenuManager::OpenPromoPage2() { Notice::openLink(engine(), gameObject().name, "/links/promo2"); }

void MenuManager::ShowRewardedAd() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowVideoAdAndNetworkRewarded();
}

// Only a finished video pays, and only if there is a wallet; a failed or skipped one is just
// logged.
void MenuManager::HandleShowResult(ShowResult result) {
    Log& log = engine().log();
    switch (result) {
        case ShowResult::Failed: log.error("The ad failed to be shown."); break;
        case ShowResult::Skipped: log.info("The ad was skipped before reaching the end."); break;
        case ShowResult::Finished:
            log.info("The ad was successfully shown.");
            if (currency* wallet = currency::Instance.get()) wallet->increaseCoins(kWatchedVideoCoins);
            break;
    }
}

}  // namespace hunt
