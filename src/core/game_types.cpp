#include "core/game_types.h"

namespace hunt {

void registerWildlifeTypes();
void registerVehiclesTypes();
void registerHighwayTypes();
void registerFrontendTypes();

void registerGameTypes() {
    static const bool registered = [] {
        registerCoreTypes();
        registerProgressionTypes();
        registerAdsTypes();
        registerLevelsTypes();
        registerWildlifeTypes();
        registerVehiclesTypes();
        registerHighwayTypes();
        registerFrontendTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace hunt
