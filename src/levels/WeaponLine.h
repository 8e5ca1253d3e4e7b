#pragma once
// The on-foot HUD's weapon line: the weapon in hand and its rounds ("Hunting
// Rifle  49 / 50", "... reloading", a blade or a bow by name alone), written on
// this object's text only when one of them changes. Each mode's panel carries
// its own, so the line shows only where a weapon can be used.
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class FPSWeapon;
class PlayerWeapons;

class WeaponLine : public Behaviour {
public:
    static void reflect(Reflect<WeaponLine>& r);

    Ref<PlayerWeapons> weapons;  ///< empty: the scene's first weapon holder

private:
    void onEnable() override;
    void update() override;
    void show();

    // What the text shows, so it is written only on a change.
    const FPSWeapon* m_shownWeapon = nullptr;
    int m_shownAmmo = -2;
    bool m_shownReloading = false;
};

}  // namespace hunt
