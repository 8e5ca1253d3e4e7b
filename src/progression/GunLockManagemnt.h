#pragma once
// In a hunting scene: hands the weapon picked on the weapon screen to the shooter package's player.
// The package's own weapon list holds three entries ahead of the selectable weapons, so the
// player starts with entry "currentWeapon" + 3.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class PlayerWeapons;

class GunLockManagemnt : public Behaviour {
public:
    static void reflect(Reflect<GunLockManagemnt>& r);

    /// The scene's weapons by weapon number; the one picked is carried, and so is every other owned
    /// weapon of the same class (modern or ancient); the rest are not.
    std::vector<Ref<GameObject>> weaponObje;
    Ref<PlayerWeapons> firstWeapon;  // found in the scene at creation
    int currentWeapon = 0;           // the weapon picked, from the store

private:
    void awake() override;
};

}  // namespace hunt
