/*
 * Narrows an entering collider down to the player, then walks the registry's list itself and gives
 * each matching ally a GoToPosition order. All work happens on entry, with nothing done per frame.
 */
#include "platform/packages/fps/npc_move_trigger.h"

#include "platform/object/game_object.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_player.h"
#include "platform/packages/fps/fps_walker.h"
#include "platform/packages/fps/npc_character.h"
#include "platform/packages/fps/npc_registry.h"
#include "platform/physics/collider.h"
#include "platform/runtime/engine_core.h"

namespace hunt {

void NPCMoveTrigger::reflect(Reflect<NPCMoveTrigger>& r) {
    r.field("movePosition", &NPCMoveTrigger::movePosition)
        .field("runToPosition", &NPCMoveTrigger::runToPosition)
        .field("once", &NPCMoveTrigger::once)
        .field("triggered", &NPCMoveTrigger::triggered);
}

void NPCMoveTrigger::onTriggerEnter(Collider* other) {
    if (!other) return;
    const FPSPlayer* player = FPSPlayer::find(core());
    // With an FPSPlayer in the scene only objects it owns count; without one, anything at or below
    // an FPSWalker does.
    if (player ? !player->owns(other->gameObject()) : !other->gameObject().getComponentInParent<FPSWalker>()) return;
    if (once && triggered > 0) return;
    NPCRegistry* registry = NPCRegistry::find(core());
    if (!registry) {
        core().log().engineWarning("{}: NPCMoveTrigger finds no \"NPC Manager\" with an NPCRegistry; no NPC is moved",
                                   gameObject().path());
        return;
    }
    // Counted only once a registry is found, so a `once` trigger that fails above stays armed. An
    // entry that moves no NPC still counts.
    ++triggered;
    const Vec3 to = movePosition ? movePosition->position() : transform().position();
    for (const Ref<NpcCharacter>& ref : registry->Npcs) {
        NpcCharacter* npc = ref.get();
        // Leaders are included here, whereas NPCRegistry::MoveFollowers takes only those with
        // followPlayer set.
        if (npc && npc->isActiveAndEnabled() && npc->factionNum == 1 && (npc->followPlayer || npc->leadPlayer))
            npc->GoToPosition(to, runToPosition);
    }
}

}  // namespace hunt
