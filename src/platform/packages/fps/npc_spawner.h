#pragma once
// Brings NPCs into the scene over time: copies of one template at the spawner's position (spread
// over spawnRadius), at most maxAlive at once and spawnCount in all, one every spawnDelay seconds.
// Each copy is marked as spawned, given the spawner's route (or sent hunting the player), set to
// run its route, and started.
#include <vector>

#include "platform/object/component.h"
#include "platform/object/ref.h"

namespace hunt {

template <class T> class Reflect;
class GameObject;
class NpcCharacter;
class WaypointGroup;

class NPCSpawner : public Behaviour {
public:
    static void reflect(Reflect<NPCSpawner>& r);

    Ref<GameObject> NPCTemplate;     ///< the NPC to copy
    int spawnCount = 3;              ///< copies in all; 0 or less: no limit
    int maxAlive = 2;                ///< copies alive at once
    float firstSpawnDelay = 0;       ///< s before the first copy
    float spawnDelay = 5;            ///< s between copies
    float spawnRadius = 0;           ///< m round the spawner the copies appear in
    bool huntPlayer = false;         ///< copies hunt the player instead of walking the route
    Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;

    // ---- state ----
    int spawnedCount = 0;
    std::vector<Ref<NpcCharacter>> alive;

    /// One copy now, if the limits allow; the copy, or nullptr.
    GameObject* SpawnOne();

private:
    void start() override;
    Task SpawnLoop();
    int aliveCount();

    bool m_warned = false;
};

}  // namespace hunt
