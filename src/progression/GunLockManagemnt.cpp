#include "progression/GunLockManagemnt.h"

#include <climits>

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

namespace {

constexpr int kPackageWeaponsAhead = 3;  // entries of the package's list before the selectable weapons
constexpr std::string_view kCarriedField = "haveWeapon";

/// Sets the shooter package's "carried" flag on the weapon; false when the weapon has none.
bool setCarried(GameObject& weapon, bool carried) {
    for (const auto& c : weapon.components()) {
        const FieldInfo* f = c->type().field(kCarriedField);
        if (f && f->type->kind == ValueKind::Bool) {
            *static_cast<bool*>(f->address(c.get())) = carried;
            return true;
        }
    }
    return false;
}

}  // namespace

void GunLockManagemnt::reflect(Reflect<GunLockManagemnt>& r) {
    r.field("weaponObje", &GunLockManagemnt::weaponObje);
    r.field("firstWeapon", &GunLockManagemnt::firstWeapon);
    r.field("currentWeapon", &GunLockManagemnt::currentWeapon);
}

void GunLockManagemnt::awake() {
    Log& log = engine().log();
    firstWeapon = engine().findFirst<PlayerWeapons>();
    currentWeapon = engine().store().getInt(keys::kCurrentWeapon);

    bool flagsMissing = false;
    for (size_t i = 0; i < weaponObje.size(); ++i)
        if (GameObject* w = weaponObje[i].get())
            flagsMissing |= !setCarried(*w, static_cast<int>(i) == currentWeapon);
    if (flagsMissing)
        log.engineWarning("{}: some weapons of weaponObje have no {} flag; they keep what they carry", gameObject().name,
                          kCarriedField);

    PlayerWeapons* weapons = firstWeapon.get();
    if (!weapons) {
        log.engineWarning("{}: no PlayerWeapons in the scene; the starting weapon is not set", gameObject().name);
        return;
    }
    // The stored number is the player's to edit: it must name one of this scene's weapons, checked
    // before any arithmetic on it (a number near the int limit would overflow the offset).
    const bool inList = currentWeapon >= 0 && currentWeapon <= INT_MAX - kPackageWeaponsAhead &&
                        (weaponObje.empty() || currentWeapon < static_cast<int>(weaponObje.size())) &&
                        (weapons->weaponOrder.empty() ||
                         currentWeapon + kPackageWeaponsAhead < static_cast<int>(weapons->weaponOrder.size()));
    if (!inList) {
        log.engineWarning("{}: stored weapon {} is not one of this scene's weapons; the starting weapon stays {}",
                          gameObject().name, currentWeapon, weapons->firstWeapon);
        return;
    }
    weapons->firstWeapon = currentWeapon + kPackageWeaponsAhead;
}

}  // namespace hunt
