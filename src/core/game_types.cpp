/*
 * Runs the registration functions of the game's folders, once per process.
 */
#include "core/game_types.h"

namespace hunt {

void registerWildlifeTypes();
void registerVehiclesTypes();
void registerHighwayTypes();
void registerFrontendTypes();
void registerNpcTypes();

void registerGameTypes() {
    // The initialiser of a local static runs on the first call alone, and threads that arrive
    // meanwhile wait for it, so a later call registers nothing twice.
    static const bool registered = [] {
        registerCoreTypes();
        registerProgressionTypes();
        registerAdsTypes();
        registerLevelsTypes();
        registerWildlifeTypes();
        registerVehiclesTypes();
        registerHighwayTypes();
        registerFrontendTypes();
        registerNpcTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace hunt
