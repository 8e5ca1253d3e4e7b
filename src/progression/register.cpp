/*
 * Makes the progression components known to the platform's type registry, each under its class
 * name, so a further component here needs both its header above and a line in the function.
 */
#include "core/game_types.h"
#include "platform/object/reflect.h"
#include "progression/EnvLocking.h"
#include "progression/GunLockManagemnt.h"
#include "progression/LevelHandler.h"
#include "progression/LoadSplash.h"
#include "progression/Loading.h"
#include "progression/LoadingOverlay.h"
#include "progression/LockingManagementAncient.h"
#include "progression/LockingManagementDesert.h"
#include "progression/LockingManagementJungle.h"
#include "progression/LockingManagementModren.h"
#include "progression/LockingManagementModrenNight.h"
#include "progression/LockingManagementMountain.h"
#include "progression/MenuScreens.h"
#include "progression/WeaponSwitch.h"

namespace hunt {

// The strings repeat the class spellings exactly, for instance "LockingManagementModren" and
// "GunLockManagemnt". Lookups by name, such as WeaponSwitch makes for "Animator", compare strings
// like these, so a respelling on one side alone would stop the match without a compile error.
void registerProgressionTypes() {
    registerType<LoadSplash>("LoadSplash");
    registerType<Loading>("Loading");
    registerType<LoadingOverlay>("LoadingOverlay");
    registerType<MenuScreens>("MenuScreens");
    registerType<LockingManagementModren>("LockingManagementModren");
    registerType<LockingManagementModrenNight>("LockingManagementModrenNight");
    registerType<LockingManagementAncient>("LockingManagementAncient");
    registerType<LockingManagementDesert>("LockingManagementDesert");
    registerType<LockingManagementJungle>("LockingManagementJungle");
    registerType<LockingManagementMountain>("LockingManagementMountain");
    registerType<LevelHandler>("LevelHandler");
    registerType<EnvLocking>("EnvLocking");
    registerType<WeaponSwitch>("WeaponSwitch");
    registerType<GunLockManagemnt>("GunLockManagemnt");
}

}  // namespace hunt
