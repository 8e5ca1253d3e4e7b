#pragma once
// The predator: wanders like the deer while the player is far, chases within 35 m, and within
// 10 m stands, turns to the player and bites every 2.11 s for 10 hit points. Once hit it chases
// from any distance; it dies at the fourth hit stage, paying 20 coins.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class AudioClip;
class GameObject;
class NavMeshAgent;

class DinoAi : public Behaviour {
public:
    static void reflect(Reflect<DinoAi>& r);

    Ref<NavMeshAgent> agent;            // found at start on the dinosaur's own object
    AudioClip* Attacksound = nullptr;   // the bite, played when "SoundOn" reads "True"
    std::vector<Ref<GameObject>> Targets;  // Waypoint1..Waypoint20, filled at start
    Ref<GameObject> targetPosition;
    Ref<GameObject> Player;
    float PlayerDistance = 0;
    int timethink = 0;
    int index = 0;
    float distance = 0;
    int BulletHit = 1;                  // hit stage: 1 unhurt, 2 and 3 wounded, 4 and above dead
    float fireCounter = 0;              // s since the last bite; grows every frame in every state
    float fireDelay = 2.11f;            // s between bites; set at start
    bool togle = true;

    /// A hit through this operation: one stage up to the cap of 4, and the log line "Got hit".
    void ApplyDamage();

private:
    void start() override;
    void update() override;

    void rePlan();
    void wander(float walkSpeed);
    void chase();
    void attack();
    void death(int coins);
    void crossFade(const char* clip, float seconds);
    void setSpeed(float speed);
    void setDestination(GameObject& target);

    bool m_reportedNoPlayer = false;
    bool m_reportedNoWaypoint = false;
};

}  // namespace hunt
