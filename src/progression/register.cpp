#include "core/game_types.h"
#include "platform/object/reflect.h"
#include "progression/LoadSplash.h"
#include "progression/LockingManagementAncient.h"
#include "progression/LockingManagementDesert.h"
#include "progression/LockingManagementJungle.h"
#include "progression/LockingManagementModren.h"
#include "progression/LockingManagementModrenNight.h"
#include "progression/LockingManagementMountain.h"
#include "progression/LoadSplash.h"

namespace hunt {

void registerProgressionTypes() {
    registerType<LoadSplash>("LoadSplash");
    registerType<LockingManagementModren>("LockingManagementModren");
    registerType<LockingManagementModrenNight>("LockingManagementModrenNight");
    registerType<LockingManagementAncient>("LockingManagementAncient");
    registerType<LockingManagementMountain>("LockingManagementMountain");
    registerType<LockingManagementDesert>("LockingManagementDesert");
    registerType<LockingManagementJungle>("LockingManagementJungle");
    registerType<LoadSplash>("LoadSplash");
}

}  // namespace hunt
