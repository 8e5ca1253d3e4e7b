#include "npc/NpcDeath.h"
#include "platform/packages/fps/fps_hooks.h"

namespace hunt {

void registerNpcTypes() { fps::setCharacterDeath(&npcDied); }

}  // namespace hunt
