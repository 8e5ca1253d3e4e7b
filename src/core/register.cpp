/*
 * Binds the core behaviour types to the names that content uses for them.
 */
#include "core/Notice.h"
#include "core/WalletLabel.h"
#include "core/currency.h"
#include "core/game_types.h"
#include "platform/object/reflect.h"

namespace hunt {

void registerCoreTypes() {
    // Scene files refer to these strings, so renaming a class must leave them unchanged.
    registerType<currency>("currency");
    registerType<WalletLabel>("WalletLabel");
    registerType<Notice>("Notice");
}

}  // namespace hunt
