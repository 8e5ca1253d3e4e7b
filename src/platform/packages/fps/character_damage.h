#pragma once
// Hit points of a character that the shooter package's weapons hurt (its
// non-player characters; the hunted animals carry one for the health bar).
#include "platform/object/component.h"

namespace hunt {

template <class T> class Reflect;

class CharacterDamage : public Behaviour {
public:
    static void reflect(Reflect<CharacterDamage>& r);

    float hitPoints = 100;
    /// s the body stays after death before it is removed.
    float removeBodyDelay = 10;

    bool isDead() const { return m_dead; }
    /// Takes `damage` hit points; at 0 or below the character dies once.
    void ApplyDamage(float damage);

private:
    bool m_dead = false;
};

}  // namespace hunt
