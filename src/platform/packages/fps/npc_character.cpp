/*
 * Registers the NPC's settings, its state and two operations under string names, and supplies the
 * two position helpers that subclasses and other components build on. The base class keeps its
 * actions as empty virtuals, so what an order such as SpawnNPC really does comes from the derived
 * behaviour.
 */
#include "platform/packages/fps/npc_character.h"

#include "platform/audio/audio.h"
#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/waypoint_group.h"

namespace hunt {

void NpcCharacter::reflect(Reflect<NpcCharacter>& r) {
    r.field("factionNum", &NpcCharacter::factionNum)
        .field("huntPlayer", &NpcCharacter::huntPlayer)
        .field("eyeHeight", &NpcCharacter::eyeHeight)
        .field("sneakRangeMod", &NpcCharacter::sneakRangeMod)
        .field("ignoreFriendlyFire", &NpcCharacter::ignoreFriendlyFire)
        .field("standWatch", &NpcCharacter::standWatch)
        .field("walkOnPatrol", &NpcCharacter::walkOnPatrol)
        .field("followOnUse", &NpcCharacter::followOnUse)
        .field("waypointGroup", &NpcCharacter::waypointGroup)
        .field("firstWaypoint", &NpcCharacter::firstWaypoint)
        .field("moveToFx1", &NpcCharacter::moveToFx1)
        .field("moveToFx2", &NpcCharacter::moveToFx2)
        .field("leadPlayer", &NpcCharacter::leadPlayer)
        .field("followed", &NpcCharacter::followed)
        .field("target", &NpcCharacter::target)
        .field("TargetAIComponent", &NpcCharacter::TargetAIComponent)
        .field("targetEyeHeight", &NpcCharacter::targetEyeHeight)
        .field("lastVisibleTargetPosition", &NpcCharacter::lastVisibleTargetPosition)
        .field("heardPlayer", &NpcCharacter::heardPlayer)
        .field("playerAttacked", &NpcCharacter::playerAttacked)
        .field("attackedTime", &NpcCharacter::attackedTime)
        .field("damaged", &NpcCharacter::damaged)
        .field("spawned", &NpcCharacter::spawned)
        .field("followPlayer", &NpcCharacter::followPlayer)
        .field("attackTime", &NpcCharacter::attackTime);
    // Both are virtual, and a call through a pointer to a virtual member dispatches on the
    // object's real type, so these names reach the derived override.
    r.op("SpawnNPC", &NpcCharacter::SpawnNPC).op("CommandNPC", &NpcCharacter::CommandNPC);
}

// Measured from the origin, not from the eye, with height included: from (0,0,0) to (3,4,0) it
// gives 5.
float NpcCharacter::meleeDistance(Vec3 aim) const { return distance(transform().position(), aim); }

// A tilted NPC still has its eye straight above its origin: at height 2 the default eyeHeight of
// 0.4 gives 2.4.
Vec3 NpcCharacter::eyePoint() const { return transform().position() + Vec3(0, 1, 0) * eyeHeight; }

}  // namespace hunt
