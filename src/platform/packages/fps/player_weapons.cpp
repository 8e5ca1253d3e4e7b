#include "platform/packages/fps/player_weapons.h"

#include "platform/object/reflect.h"

namespace hunt {

void PlayerWeapons::reflect(Reflect<PlayerWeapons>& r) {
    r.field("firstWeapon", &PlayerWeapons::firstWeapon).field("currentWeapon", &PlayerWeapons::currentWeapon);
    r.field("weaponOrder", &PlayerWeapons::weaponOrder);
}

}  // namespace hunt
