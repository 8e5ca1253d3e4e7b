#include "core/game_types.h"

namespace hunt {

void registerGameTypes() {
    static const bool registered = [] {
        registerCoreTypes();
        registerProgressionTypes();
        registerAdsTypes();
        registerLevelsTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace hunt
