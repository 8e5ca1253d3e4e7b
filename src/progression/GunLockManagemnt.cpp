#include "progression/GunLockManagemnt.h"

#include <climits>

#include <fmt/format.h>

#include "core/StoreKeys.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/runtime/engine.h"
#include "platform/store/settings_store.h"

namespace hunt {

namespace {

constexpr int kPackageWeaponsAhead = 3;  // entries of the package's list before the selectable weapons
constexpr int kFirstAncientWeapon = 9;   // weapons 0-8 are modern, 9 on ancient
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

    // The picked weapon is carried, and with it every other owned weapon that suits the same hunt
    // (modern with modern, ancient with ancient), so the number keys and the wheel switch between
    // the weapons the player has bought.
    SettingsStore& store = engine().store();
    const bool pickedAncient = currentWeapon >= kFirstAncientWeapon;
    bool flagsMissing = false;
    for (size_t i = 0; i < weaponObje.size(); ++i) {
        GameObject* w = weaponObje[i].get();
        if (!w) continue;
        const int n = static_cast<int>(i);
        const bool owned = store.hasKey(fmt::format("{}{}", keys::kOwnedWeaponPrefix, n));
        const bool carried = n == currentWeapon || (owned && (n >= kFirstAncientWeapon) == pickedAncient);
        flagsMissing |= !setCarried(*w, carried);
    }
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
        // ... and stays carried, so the hunt does not open with another weapon in hand.
        const int start = weapons->firstWeapon - kPackageWeaponsAhead;
        if (start >= 0 && start < static_cast<int>(weaponObje.size()))
            if (GameObject* w = weaponObje[start].get()) setCarried(*w, true);
        return;
    }
    weapons->firstWeapon = currentWeapon + kPackageWeaponsAhead;
}

}  // namespace hunt
