#include "core/WalletLabel.h"

#include <fmt/format.h>

#include "core/StoreKeys.h"
#include "core/currency.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "platform/ui/ui.h"

namespace hunt {

void WalletLabel::reflect(Reflect<WalletLabel>& r) {
    r.field("label", &WalletLabel::label).field("prefix", &WalletLabel::prefix);
}

void WalletLabel::start() {
    if (!label) label = getComponent<Text>();
}

// After update, so a purchase or a reward made this frame shows this frame.
void WalletLabel::lateUpdate() {
    Text* t = label.get();
    if (!t) return;
    // The scene's wallet when it has one, else the stored balance (a screen without a wallet).
    const currency* wallet = currency::Instance.get();
    const int coins = wallet ? wallet->coins : engine().store().getInt(keys::kCoins);
    if (m_any && coins == m_shown) return;
    m_shown = coins;
    m_any = true;
    t->text = fmt::format("{}{}", prefix, coins);
}

}  // namespace hunt
