#include "core/game_types.h"

namespace hunt {

void registerWildlifeTypes();

void registerGameTypes() {
    static const bool registered = [] {
        registerCoreTypes();
        registerProgressionTypes();
        registerAdsTypes();
        registerLevelsTypes();
        registerWildlifeTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace hunt
