/*
 * Keeps a purchasable menu entry in step with the store and sells it. Ownership is the presence of
 * a store key built from the entry's index, and refresh reads it every frame to set the entry
 * button, its tint, the buy button and the lock. Buy takes the price from the shared wallet and
 * passes the index to the mode handler, while Locked changes no balance and only explains and
 * moves the focus.
 */
#include "frontend/ModeEntry.h"

#include <string>

#include "core/Notice.h"
#include "core/StoreKeys.h"
#include "core/currency.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_focus.h"
#include "progression/LevelHandler.h"

namespace hunt {

namespace {
const Color kOwnedTint{1, 1, 1, 1};
const Color kLockedTint{0.45f, 0.45f, 0.45f, 1};
}  // namespace

void ModeEntry::reflect(Reflect<ModeEntry>& r) {
    r.field("handler", &ModeEntry::handler).field("index", &ModeEntry::index).field("price", &ModeEntry::price);
    r.field("entryButton", &ModeEntry::entryButton).field("buyButton", &ModeEntry::buyButton);
    r.field("lockIcon", &ModeEntry::lockIcon);
    r.op("Buy", &ModeEntry::Buy).op("Locked", &ModeEntry::Locked);
}

bool ModeEntry::owned() const {
    // The key's presence decides, whatever value it holds. A negative index is never owned.
    return index >= 0 && engine().store().hasKey(familyKey(keys::kOwnedModePrefix, index));
}

void ModeEntry::start() { refresh(); }
void ModeEntry::update() { refresh(); }

void ModeEntry::refresh() {
    const bool own = owned();
    // The tint is written only when interactable changes, so a button that already matches keeps
    // the colour it has.
    if (Button* b = entryButton.get(); b && b->interactable != own) {
        b->interactable = own;
        if (Image* img = b->getComponent<Image>()) img->color = own ? kOwnedTint : kLockedTint;
    }
    // Active while owned, or inactive while locked, is the wrong state; equality catches both, and
    // objects already right are left alone.
    for (const Ref<GameObject>* shownWhileLocked : {&buyButton, &lockIcon})
        if (GameObject* o = shownWhileLocked->get(); o && o->activeSelf() == own) o->setActive(!own);
}

void ModeEntry::Buy() {
    Engine& e = engine();
    // Comes before any payment, so an owned entry is not charged again.
    if (owned()) return;
    LevelHandler* modes = handler.get();
    currency* wallet = currency::Instance.get();
    // Both are needed before coins move: the wallet to pay, the handler to record the purchase.
    if (!modes || !wallet) {
        e.log().engineWarning("{}: no {} to buy through; nothing bought", gameObject().name, modes ? "wallet" : "mode handler");
        return;
    }
    // A balance equal to the price is enough: at 500, 499 is refused and 500 buys.
    if (wallet->coins < price) {
        Notice::show(e, "Not enough coins: " + std::to_string(price) + " needed, you have " + std::to_string(wallet->coins));
        return;
    }
    wallet->reduceCoins(price);
    modes->Purchase(index);
    // Shows the result at once instead of at the next update.
    refresh();
}

void ModeEntry::Locked() {
    if (owned()) return;
    Engine& e = engine();
    const currency* wallet = currency::Instance.get();
    // A missing wallet counts as an empty one, so the notice names the full price as needed.
    const int balance = wallet ? wallet->coins : 0;
    if (balance < price)
        Notice::show(e, "Locked: " + std::to_string(price) + " coins needed, you have " + std::to_string(balance));
    else
        Notice::show(e, "Locked: press Buy to unlock it for " + std::to_string(price) + " coins");
    // The buy button takes the focus: it lights up, and Enter or pad A buys.
    if (GameObject* buy = buyButton.get()) e.service<UiFocus>().focus(buy->getComponent<Button>());
}

}  // namespace hunt
