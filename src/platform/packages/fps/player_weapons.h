#pragma once
// The shooter package's weapon holder on the player: which weapon is carried
// first and which is in hand. Weapons are children of its object, in order.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class PlayerWeapons : public Behaviour {
public:
    static void reflect(Reflect<PlayerWeapons>& r);
    int firstWeapon = 0;    ///< index into weaponOrder the player starts with
    int currentWeapon = 0;  ///< index into weaponOrder in hand
    std::vector<Ref<GameObject>> weaponOrder;  ///< the weapon objects, in order
};

}  // namespace hunt
