#pragma once
// The first-person shooter package's player: hit points 0–100 on the player object.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class FPSPlayer : public Behaviour {
public:
    static void reflect(Reflect<FPSPlayer>& r);
    float hitPoints = 100;     ///< 0..100; the hunt counts a player below 5.1 as dead
    float maximumHitPoints = 100;

    /// Removes `damage` hit points, not below 0.
    void ApplyDamage(float damage);
    /// Adds hit points, not above the maximum.
    void HealPlayer(float amount);
};

void registerFpsTypes();

}  // namespace hunt
