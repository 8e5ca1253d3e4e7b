/*
 * Polls two integer keys every frame and shows the matching half of each locked/unlocked pair, so
 * a key changed while the menu is open takes effect without any notification.
 */
#include "progression/EnvLocking.h"

#include "platform/object/reflect.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"
#include "progression/LevelLocks.h"

namespace hunt {

void EnvLocking::reflect(Reflect<EnvLocking>& r) {
    r.field("JungleLocked", &EnvLocking::JungleLocked);
    r.field("JungleUnlocked", &EnvLocking::JungleUnlocked);
    r.field("MountLocked", &EnvLocking::MountLocked);
    r.field("MountUnlocked", &EnvLocking::MountUnlocked);
    r.field("setStringValue1", &EnvLocking::setStringValue1);
    r.field("setStringValue2", &EnvLocking::setStringValue2);
}

void EnvLocking::update() {
    const SettingsStore& store = engine().store();
    const bool jungle = store.getInt(setStringValue1) == 1;
    // Both halves follow one flag, so they are always set to opposite states: a stored 0 or 2
    // shows JungleLocked and hides JungleUnlocked.
    setActiveIfSet(JungleLocked, !jungle);
    setActiveIfSet(JungleUnlocked, jungle);
    const bool mountain = store.getInt(setStringValue2) == 1;
    setActiveIfSet(MountLocked, !mountain);
    setActiveIfSet(MountUnlocked, mountain);
}

}  // namespace hunt
