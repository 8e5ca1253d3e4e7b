/*
 * Loads the coin balance at start and writes it back with each increase or decrease, adding the
 * amount to the run's tally on the way.
 */
#include "core/currency.h"

#include <cstdint>

#include "core/RunAccount.h"
#include "core/StoreKeys.h"
#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

Ref<currency> currency::Instance;

void currency::reflect(Reflect<currency>& r) {
    r.field("coins", &currency::coins);
    r.op("increaseCoins", &currency::increaseCoins);
    r.op("reduceCoins", &currency::reduceCoins);
}

void currency::start() {
    // A wallet started later takes the place of an earlier one here, and readers such as
    // WalletLabel then follow it.
    Instance = this;
    coins = engine().store().getInt(keys::kCoins);
}

// The balance is not checked, so sums wrap around like 32-bit arithmetic instead of overflowing.
void currency::increaseCoins(int ammount) {
    coins = static_cast<int32_t>(static_cast<uint32_t>(coins) + static_cast<uint32_t>(ammount));
    RunAccount::coinsEarned += ammount;
    store();
}

void currency::reduceCoins(int ammount) {
    // Taking 150 from 100 leaves -50, so a caller that must not overdraw has to compare with coins
    // first.
    coins = static_cast<int32_t>(static_cast<uint32_t>(coins) - static_cast<uint32_t>(ammount));
    RunAccount::coinsSpent += ammount;
    store();
}

void currency::store() { engine().store().setInt(keys::kCoins, coins); }

}  // namespace hunt
