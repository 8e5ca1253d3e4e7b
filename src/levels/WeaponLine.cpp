/*
 * Polls the weapon in hand every frame and rewrites the text only when the weapon, its ammo or its
 * reloading state differs from what was last written. onEnable() spoils the remembered ammo to
 * force one write.
 */
#include "levels/WeaponLine.h"

#include <string>

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_weapon.h"
#include "platform/packages/fps/player_weapons.h"
#include "platform/runtime/engine.h"
#include "platform/ui/ui.h"

namespace hunt {

void WeaponLine::reflect(Reflect<WeaponLine>& r) { r.field("weapons", &WeaponLine::weapons); }

void WeaponLine::onEnable() {
    // A panel coming back shows the weapon as it is now, not as it was when the panel went.
    m_shownAmmo = -2;
    show();
}

void WeaponLine::update() { show(); }

void WeaponLine::show() {
    Text* t = getComponent<Text>();
    if (!t) return;
    // While no holder is found, the search is repeated on each call, so one that appears later is
    // picked up.
    if (!weapons) weapons = engine().findFirst<PlayerWeapons>();
    const PlayerWeapons* holder = weapons.get();
    const FPSWeapon* weapon = holder ? holder->weaponInHand() : nullptr;
    // No weapon counts as -1, which differs from the starting -2, so an empty hand also gets one
    // write that clears the text.
    const int ammo = weapon ? weapon->ammo : -1;
    const bool reloading = weapon && weapon->reloading;
    if (weapon == m_shownWeapon && ammo == m_shownAmmo && reloading == m_shownReloading) return;
    m_shownWeapon = weapon;
    m_shownAmmo = ammo;
    m_shownReloading = reloading;
    if (!weapon) t->setFormatted("", {});
    else if (weapon->magazineSize <= 0) t->setFormatted(weapon->displayName, {});
    else if (reloading) t->setFormatted("{0}  reloading", {weapon->displayName});
    else t->setFormatted("{0}  {1} / {2}", {weapon->displayName, std::to_string(ammo), std::to_string(weapon->magazineSize)});
}

}  // namespace hunt
