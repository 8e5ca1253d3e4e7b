#pragma once
// The prey: wanders between the scene's twenty waypoints, runs when the player comes near
// or after a first hit, and dies at the third hit stage, paying 50 coins. A per-frame state
// machine on the distance to the player and the hit stage.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class Animation;
class GameObject;
class NavMeshAgent;

class DeerAi : public Behaviour {
public:
    static void reflect(Reflect<DeerAi>& r);

    Ref<NavMeshAgent> agent;            // found at start on the deer's own object
    AudioClip* Attacksound = nullptr;   // shared with DinoAi; the deer never plays it
    std::vector<Ref<GameObject>> Targets;  // Waypoint1..Waypoint20, filled at start
    Ref<GameObject> targetPosition;     // the waypoint it heads for
    Ref<GameObject> Player;             // the object tagged "Player", found at start
    float PlayerDistance = 0;           // m, refreshed every frame
    int timethink = 0;                  // frames left before a new waypoint; 0 re-plans at once
    Ref<Animation> anim;                // plays the deer's clips
    int index = 0;                      // of targetPosition in Targets
    float distance = 0;                 // m to targetPosition, refreshed when heading there
    int BulletHit = 1;                  // hit stage: 1 unhurt, 2 wounded, 3 and above dead
    float fireCounter = 0;
    float fireDelay = 2.11f;            // set at start
    bool togle = true;                  // the death is still to be counted; set at start

    /// A hit through this operation: one stage up to the cap of 3, and the log line "Got hit".
    void ApplyDamage();

private:
    void start() override;
    void update() override;

    void rePlan();
    void headFor(const char* clip, float speed);
    void wander(float walkSpeed);
    void death(int coins);
    void crossFade(const char* clip, float seconds);
    void setSpeed(float speed);
    void setDestination(GameObject& target);

    bool m_reportedNoPlayer = false;
    bool m_reportedNoWaypoint = false;
};

}  // namespace hunt
