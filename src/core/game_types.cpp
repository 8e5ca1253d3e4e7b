#include "core/game_types.h"

namespace hunt {

void registerWildlifeTypes();
void registerVehiclesTypes();

void registerGameTypes() {
    static const bool registered = [] {
        registerCoreTypes();
        registerProgressionTypes();
        registerAdsTypes();
        registerLevelsTypes();
        registerWildlifeTypes();
        registerVehiclesTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace hunt
