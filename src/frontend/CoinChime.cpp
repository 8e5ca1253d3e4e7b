#include "frontend/CoinChime.h"

#include "core/StoreKeys.h"
#include "core/currency.h"
#include "frontend/ButtonSounds.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

void CoinChime::reflect(Reflect<CoinChime>& r) { r.field("volume", &CoinChime::volume).field("chimes", &CoinChime::chimes); }

// After update, like the label it sits beside: the balance as it shows this frame.
void CoinChime::lateUpdate() {
    const currency* wallet = currency::Instance.get();
    const int coins = wallet ? wallet->coins : engine().store().getInt(keys::kCoins);
    if (m_any && coins != m_seen) {
        ++chimes;
        playInterfaceSound(engine(), "audio/ui/coins", volume);
    }
    m_seen = coins;
    m_any = true;
}

}  // namespace hunt
