#pragma once
// Hit points of a character that the shooter package's weapons hurt (its
// non-player characters; the hunted animals carry one for the health bar).
// On an NPC every hit stamps the NPC's attacked time, and the first hit that
// takes it below 65 % of its hit points turns it on whoever hurt it.
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;

class CharacterDamage : public Behaviour {
public:
    static void reflect(Reflect<CharacterDamage>& r);

    float hitPoints = 100;
    /// s the body stays after death before it is removed.
    float removeBodyDelay = 10;
    /// The hit points it started with (taken at creation when not set); the 65 % turn is of these.
    float maximumHitPoints = 0;

    bool isDead() const { return m_dead; }
    /// Takes `damage` hit points from the player's weapons; at 0 or below the character dies once.
    void ApplyDamage(float damage);
    /// Takes `damage` hit points from `attacker`: an NPC's object, or nullptr for the player.
    void ApplyDamageFrom(float damage, GameObject* attacker);

private:
    void awake() override;
    void turnOnAttacker(GameObject* attacker);

    bool m_dead = false;
};

}  // namespace hunt
