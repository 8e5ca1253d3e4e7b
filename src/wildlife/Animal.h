#pragma once
// What the deer and the dinosaur share: the fields their scenes and the weapon's hit step use,
// finding the player and the twenty waypoints at start, wandering between waypoints, the hit
// stage and its cap, and dying (the count and the coins once, removal 4.4 s later). Each animal
// keeps its own per-frame choice of what to do.
#include <string>
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class Animation;
class AudioClip;
class GameObject;
class NavMeshAgent;

class Animal : public Behaviour {
public:
    Ref<NavMeshAgent> agent;            // found at start on the animal's own object
    AudioClip* Attacksound = nullptr;   // the dinosaur's bite; the deer never plays it
    std::vector<Ref<GameObject>> Targets;  // Waypoint1..Waypoint20, filled at start
    Ref<GameObject> targetPosition;     // the waypoint it heads for
    Ref<GameObject> Player;             // the object tagged "Player", found at start
    float PlayerDistance = 0;           // m, refreshed every frame
    int timethink = 0;                  // frames left before a new waypoint; 0 re-plans at once
    int index = 0;                      // of targetPosition in Targets
    float distance = 0;                 // m to targetPosition, refreshed when heading there
    int BulletHit = 1;                  // hit stage: 1 unhurt; dead from the animal's dead stage on
    float fireCounter = 0;
    float fireDelay = 2.11f;            // set at start
    bool togle = true;                  // the death is still to be counted; set at start

    /// A hit through this operation: one stage up to the dead stage, and the log line "Got hit".
    void ApplyDamage();
    /// At or past its dead stage.
    bool dead() const { return BulletHit >= m_deadStage; }

protected:
    /// `type` names the animal in warnings; it dies at hit stage `deadStage`, paying `coins`.
    Animal(const char* type, int deadStage, int coins) : m_type(type), m_deadStage(deadStage), m_coins(coins) {}

    /// The fields both animals reflect, in the order their tables list them: those before the
    /// deer's `anim`, and those after.
    template <class T> static void reflectFirstFields(Reflect<T>& r);
    template <class T> static void reflectLastFields(Reflect<T>& r);

    void start() override;
    int deadStage() const { return m_deadStage; }

    /// A new waypoint in 200 to 399 frames; this frame gives no movement command.
    void rePlan();
    /// Counts the frames to the next re-plan and refreshes `distance`: the waypoint to head for
    /// this frame, or null (re-planned this frame, or a waypoint the scene lacks).
    GameObject* waypointThisFrame();
    /// Between waypoints at `walkSpeed` m/s, idling beside one until it is time to re-plan.
    void wander(float walkSpeed);
    /// Every frame while dead: the death clip, removal in 4.4 s, the count and the coins once.
    void death();

    virtual Animation* animation() const;
    void crossFade(const char* clip, float seconds);
    void setSpeed(float speed);
    void setDestination(GameObject& target);

private:
    const char* m_type;
    int m_deadStage;
    int m_coins;
};

}  // namespace hunt
