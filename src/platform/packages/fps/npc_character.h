#pragma once
// A non-player character as the shooter package's NPC components see it: its side, what it is
// after, what it heard and when it was last hurt. The registry, the damage component, the attack,
// the spawner, the move triggers and the use action read and write these fields; the game's NPC
// behaviour derives from this class and gives the operations their meaning.
#include "platform/math/math.h"
#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class Transform;
class WaypointGroup;

class NpcCharacter : public Behaviour {
public:
    static void reflect(Reflect<NpcCharacter>& r);

    // ---- settings ----
    int factionNum = 1;             ///< 1 allied to the player; 2 and 3 hostile to the player and to each other
    bool huntPlayer = false;        ///< hunts the player from the start, whatever it sees
    float eyeHeight = 0.4f;         ///< m above the origin it looks from
    float sneakRangeMod = 0.4f;     ///< range factor against a crouching player
    bool ignoreFriendlyFire = false;  ///< the player's hits never turn it on the player
    bool standWatch = false;        ///< guards its start position instead of patrolling
    bool walkOnPatrol = true;       ///< walks (not runs) between waypoints
    bool followOnUse = false;       ///< the player's use action toggles following
    Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;          ///< 1-based
    AudioClip* moveToFx1 = nullptr;  ///< voice lines when the registry sends followers somewhere
    AudioClip* moveToFx2 = nullptr;
    bool leadPlayer = false;        ///< leads the player: goes on along its route (once) only while he follows; move triggers send it on
    bool followed = false;          ///< the player follows it: kept by the registry while he is near a leader

    // ---- state ----
    Ref<Transform> target;               ///< the player, the player's lean point or another NPC
    Ref<NpcCharacter> TargetAIComponent;  ///< the target NPC, when the target is one
    float targetEyeHeight = 0;           ///< m above the target's origin it aims at
    Vec3 lastVisibleTargetPosition{0, 0, 0};  ///< where its attack fires
    bool heardPlayer = false;
    bool playerAttacked = false;         ///< the player has hurt it
    float attackedTime = -16;            ///< game time of the last hit taken, s
    bool damaged = false;                ///< it has already turned on an attacker
    bool spawned = false;                ///< a spawner created it and starts its behaviour
    bool followPlayer = false;
    float attackTime = -16;              ///< 2 s after its last shot, s

    /// Starts its behaviour (patrol, guard or hunt).
    virtual void SpawnNPC() {}
    /// Walks (or runs, with `runToPos`) to `position` and guards it there.
    virtual void GoToPosition(Vec3 position, bool runToPos) {
        (void)position;
        (void)runToPos;
    }
    /// The player used (interacted with) it.
    virtual void CommandNPC() {}
    /// Makes the player its target, aimed at the player's eye height.
    virtual void retargetPlayer() {}
    /// It was hit and lives on (a cry of pain).
    virtual void hurt() {}
    /// Plays `clip` on its voice, if it has one.
    virtual void say(AudioClip* clip) { (void)clip; }

    /// Whether the player's use action commands it: an ally who follows on use.
    bool commandable() const { return factionNum == 1 && followOnUse; }
    /// m from it to `aim` for a blow: the straight distance, unless the target is bulky.
    virtual float meleeDistance(Vec3 aim) const;
    /// Its eye point: the origin raised by eyeHeight along world up.
    Vec3 eyePoint() const;
    /// Whether side `a` fights side `b` (1 fights 2 and 3; 2 and 3 fight each other and 1).
    static bool hostile(int a, int b) { return a != b; }
};

}  // namespace hunt
