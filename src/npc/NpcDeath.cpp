#include "npc/NpcDeath.h"

#include "core/currency.h"
#include "levels/GameMaster.h"
#include "platform/object/game_object.h"
#include "platform/packages/fps/character_damage.h"
#include "platform/audio/audio.h"
#include "platform/runtime/engine.h"
#include "wildlife/AI.h"

namespace hunt {

void npcDied(CharacterDamage& dying) {
    Engine& engine = dying.engine();
    if (AI* ai = dying.getComponent<AI>()) {
        if (ai->dieFx) engine.audio().playClipAtPoint(ai->dieFx, dying.transform().position());
        ai->Die();
    }
    if (dying.gameObject().tag() != "Flesh") return;
    // Outside a hunt (no level controller) there is no count to lower, but the bounty is still paid.
    if (GameMaster* master = engine.findFirst<GameMaster>()) master->totalEnemy -= 1;
    if (currency* wallet = currency::Instance.get()) wallet->increaseCoins(kNpcBounty);
    else engine.log().engineWarning("{}: no wallet in the scene; the {} coins for this kill are lost", dying.gameObject().name, kNpcBounty);
}

}  // namespace hunt
