#pragma once
// An NPC's weapon or bite. Each Fire() request makes one attack at the NPC's aim point
// (lastVisibleTargetPosition), no faster than fireRate: a ranged attack casts a ray from the
// NPC's eye (or its muzzle) towards the aim point, spread by up to `inaccuracy` degrees, and hurts
// the first thing it meets that is not the NPC itself; a melee attack hurts what stands at the aim
// point within meleeRange. The player loses hit points through FPSPlayer (also when the blow lands
// on the vehicle or character that is the player's body), other characters through their
// CharacterDamage, credited to this NPC.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"
#include "platform/physics/physics_types.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class GameObject;
class Transform;

class NPCAttack : public Behaviour {
public:
    static void reflect(Reflect<NPCAttack>& r);

    bool melee = false;          ///< bites or strikes instead of shooting
    float damage = 10;           ///< hit points per attack
    float fireRate = 0.5f;       ///< s between attacks; requests in between are ignored
    float range = 100;           ///< m a shot reaches
    float meleeRange = 3;        ///< m from the NPC's origin to the aim point a blow reaches
    float inaccuracy = 2;        ///< degrees of random spread of a shot
    Ref<Transform> muzzle;       ///< where shots leave; empty: the NPC's eye point
    AudioClip* fireSound = nullptr;
    LayerMask hitMask = kDefaultRaycastLayers;

    // ---- state ----
    float lastFireTime = -1000;  ///< game time of the last attack, s
    int attacks = 0;             ///< attacks made
    int hitsLanded = 0;          ///< attacks that hurt someone

    /// One attack at the aim point, if the fire rate allows.
    void Fire();

private:
    void hurt(GameObject& victim);

    std::vector<RaycastHit> m_hits;  // reused every shot
};

}  // namespace hunt
