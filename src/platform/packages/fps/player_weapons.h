#pragma once
// The shooter package's weapon holder on the player: which weapon is carried
// first and which is in hand. Only the weapon in hand is active; the number keys
// pick the n-th carried weapon and the wheel steps through the carried ones.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class FPSWeapon;

class PlayerWeapons : public Behaviour {
public:
    static void reflect(Reflect<PlayerWeapons>& r);
    int firstWeapon = 0;    ///< index into weaponOrder the player starts with
    int currentWeapon = 0;  ///< index into weaponOrder in hand; -1 while nothing is carried
    std::vector<Ref<GameObject>> weaponOrder;  ///< the weapon objects, in order

    /// Brings entry `index` of weaponOrder to hand if it is carried; otherwise nothing changes.
    void SelectWeapon(int index);
    /// The next (`step` = 1) or previous (-1) carried weapon after the one in hand, wrapping round.
    void CycleWeapon(int step);
    /// The weapon in hand, or nullptr.
    FPSWeapon* weaponInHand() const;
    /// Whether entry `index` holds a weapon the player carries.
    bool carries(int index) const;

private:
    void start() override;
    void update() override;
    void showOnly(int index);
};

}  // namespace hunt
