/*
 * Runs a timed task that copies a template NPC while the total and the number alive stay under
 * their limits. Each new copy has its own tasks stopped, receives the spawner's orders and is then
 * started through SpawnNPC. The `alive` list is cleaned whenever it is counted, so the destruction
 * of a copy frees a place for the next.
 */
#include "platform/packages/fps/npc_spawner.h"

#include <algorithm>

#include "platform/math/random.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/packages/fps/waypoint_group.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void NPCSpawner::reflect(Reflect<NPCSpawner>& r) {
    r.field("NPCTemplate", &NPCSpawner::NPCTemplate)
        .field("spawnCount", &NPCSpawner::spawnCount)
        .field("maxAlive", &NPCSpawner::maxAlive)
        .field("firstSpawnDelay", &NPCSpawner::firstSpawnDelay)
        .field("spawnDelay", &NPCSpawner::spawnDelay)
        .field("spawnRadius", &NPCSpawner::spawnRadius)
        .field("huntPlayer", &NPCSpawner::huntPlayer)
        .field("waypointGroup", &NPCSpawner::waypointGroup)
        .field("firstWaypoint", &NPCSpawner::firstWaypoint)
        .field("spawnedCount", &NPCSpawner::spawnedCount)
        .field("alive", &NPCSpawner::alive);
    r.task("SpawnLoop", &NPCSpawner::SpawnLoop);
}

// Without a template the loop is never started, and setting m_warned keeps a later direct SpawnOne
// call from repeating the message.
void NPCSpawner::start() {
    if (!NPCTemplate) {
        core().log().engineWarning("{}: NPCSpawner has no NPC template; it spawns nothing", gameObject().path());
        m_warned = true;
        return;
    }
    startTask(SpawnLoop());
}

// Counts copies whose object still exists; one that is dead or disabled but not yet destroyed
// still holds its place.
int NPCSpawner::aliveCount() {
    std::erase_if(alive, [](const Ref<NpcCharacter>& n) { return !n || n->gameObject().isDestroyed(); });
    return static_cast<int>(alive.size());
}

// A full house skips a turn without using up a copy. With the defaults, copies come at about 0 s
// and 5 s; if both still exist at 10 s, the third is tried again every 5 s. The task ends once
// spawnCount is reached.
Task NPCSpawner::SpawnLoop() {
    co_await wait(firstSpawnDelay);
    while (spawnCount <= 0 || spawnedCount < spawnCount) {
        if (aliveCount() < maxAlive) SpawnOne();
        co_await wait(spawnDelay);
    }
}

GameObject* NPCSpawner::SpawnOne() {
    GameObject* original = NPCTemplate.get();
    if (!original) {
        if (!m_warned) core().log().engineWarning("{}: NPCSpawner has no NPC template; it spawns nothing", gameObject().path());
        m_warned = true;
        return nullptr;
    }
    // The limits are tested here as well because SpawnOne is public and can be called outside the
    // loop.
    if ((spawnCount > 0 && spawnedCount >= spawnCount) || aliveCount() >= maxAlive) return nullptr;
    Vec3 at = transform().position();
    if (spawnRadius > 0) {
        Random& r = core().random();
        // The offsets are drawn separately, so copies land in a square with sides of twice
        // spawnRadius, at the spawner's own height.
        at += Vec3(r.range(-spawnRadius, spawnRadius), 0, r.range(-spawnRadius, spawnRadius));
    }
    GameObject* copy = core().instantiate(*original, at, transform().rotation());
    // Counted before the copy is examined, so a template without an NPC still uses up spawnCount.
    ++spawnedCount;
    NpcCharacter* npc = copy ? copy->getComponent<NpcCharacter>() : nullptr;
    if (!npc) {
        if (!m_warned) core().log().engineWarning("{}: NPCSpawner's template {} carries no NPC behaviour", gameObject().path(), original->name);
        m_warned = true;
        return copy;
    }
    // The copy started its own behaviour when it became active; it gets the spawner's instead.
    npc->stopAllTasks();
    npc->spawned = true;
    npc->huntPlayer = huntPlayer;
    npc->waypointGroup = waypointGroup;
    npc->firstWaypoint = firstWaypoint;
    // These two override whatever the template had, so that the copy runs its route instead of
    // guarding or walking.
    npc->standWatch = false;
    npc->walkOnPatrol = false;
    alive.emplace_back(npc);
    // Comes last so that the override finds the route and flags already set.
    npc->SpawnNPC();
    return copy;
}

}  // namespace hunt
