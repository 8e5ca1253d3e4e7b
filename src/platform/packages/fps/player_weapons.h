#pragma once
// The shooter package's weapon holder on the player: which weapon is carried
// first and which is in hand. Only the weapon in hand is active; the number keys
// pick the n-th carried weapon, the next-weapon key steps to the next carried one
// and the wheel steps through them unless a third-person view uses it to zoom.
// The keys count only while the one holding the weapons takes input.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class FPSWeapon;
class Transform;

class PlayerWeapons : public Behaviour {
public:
    static void reflect(Reflect<PlayerWeapons>& r);
    int firstWeapon = 0;    ///< index into weaponOrder the player starts with
    int currentWeapon = 0;  ///< index into weaponOrder in hand; -1 while nothing is carried
    std::vector<Ref<GameObject>> weaponOrder;  ///< the weapon objects, in order
    std::string nextWeaponKey = "Q";           ///< steps to the next carried weapon (also the pad's left shoulder)

    // ---- state, written by the views and bodies that use the weapons ----
    /// The wheel switches weapons; a view that zooms on the wheel clears it while it is on.
    bool wheelSelects = true;
    /// Who carries the weapons now, when not the package's player (a third-person body while it
    /// is played): its input decides whether the keys count, and the wheel is its zoom.
    Ref<GameObject> wielder;
    /// The view the crosshair sits on while it is not the main camera (a third-person body's camera).
    Ref<Transform> aimView;
    /// Set while the view is not at the shooter's eyes (over the shoulder): shots leave from here
    /// towards the point the view's crosshair lies on. Empty: from the view itself.
    Ref<Transform> shotOrigin;

    /// Whoever holds the weapons takes input now.
    bool inHands();
    /// The one whose body the weapons' shots must not hit and whose view a shot kicks.
    GameObject* shooter();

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
    Ref<GameObject> m_player;
};

}  // namespace hunt
