/*
 * Plugs the death handler and the hint component into the shooter package and type registry.
 */
#include "npc/NpcDeath.h"
#include "npc/UseHint.h"
#include "platform/object/reflect.h"
#include "platform/packages/fps/fps_hooks.h"

namespace hunt {

void registerNpcTypes() {
    fps::setCharacterDeath(&npcDied);
    registerType<UseHint>("UseHint");
}

}  // namespace hunt
