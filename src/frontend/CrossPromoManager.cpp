/*
 * Shows one panel out of a list, chosen by an index that lives in the settings store rather than
 * in a member. advance moves the stored index and NextGame applies it to the panels, so advance
 * has to come first. Slide and DownloadGame both run that pair and then save.
 */
#include "frontend/CrossPromoManager.h"

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

void CrossPromoManager::reflect(Reflect<CrossPromoManager>& r) {
    r.field("_GameDataPause", &CrossPromoManager::_GameDataPause).field("current", &CrossPromoManager::current);
    r.op("NextGame", &CrossPromoManager::NextGame);
    r.op("Slide", &CrossPromoManager::Slide);
    r.op("DownloadGame", &CrossPromoManager::DownloadGame);
}

// An index at or past the end of the list leaves the panels as the scene set them and only logs.
void CrossPromoManager::awake() {
    const int stored = engine().store().getInt(keys::kCrossEnable);
    if (stored < static_cast<int>(_GameDataPause.size())) NextGame(0);
    else engine().log().info("Nothing");
}

// The argument is ignored: the stored index decides. Empty references are skipped, and an index
// matching no panel hides them all.
void CrossPromoManager::NextGame(int /*index*/) {
    const int stored = engine().store().getInt(keys::kCrossEnable);
    for (size_t i = 0; i < _GameDataPause.size(); ++i)
        if (GameObject* p = _GameDataPause[i].get()) p->setActive(static_cast<int>(i) == stored);
}

// With three panels the index runs 0, 1, 2, 0. With an empty list n - 1 is -1, so the index
// becomes 0.
void CrossPromoManager::advance() {
    SettingsStore& store = engine().store();
    const int n = static_cast<int>(_GameDataPause.size());
    const int i = store.getInt(keys::kCrossEnable);
    // A negative stored index (a damaged store) starts over like the end of the list does.
    store.setInt(keys::kCrossEnable, i >= 0 && i < n - 1 ? i + 1 : 0);
}

void CrossPromoManager::Slide() {
    advance();
    NextGame(0);
    engine().store().save();
}

void CrossPromoManager::DownloadGame(std::string gamelink) {
    advance();
    NextGame(0);
    Engine& e = engine();
    e.log().info(std::to_string(e.store().getInt(keys::kCrossEnable)));
    // Saved before the link opens, so the new index is already handed over if the player leaves
    // the game for the page.
    e.store().save();
    e.openURL(gamelink);
}

void ButtonSkip::reflect(Reflect<ButtonSkip>& r) { r.op("OnClick", &ButtonSkip::OnClick); }
void ButtonSkip::OnClick() { gameObject().setActive(false); }

}  // namespace hunt
